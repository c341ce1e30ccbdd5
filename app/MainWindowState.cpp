/*
 * Keeps the main window's date, time stepping, animation, settings and document, and turns user
 * commands into changes of the engine and reports to a listener. Dates are shown through ShowDate,
 * which moves the engine first and then tells the listener and the plugged windows. Reports leave
 * through listener_, which points at the tracker of unsaved changes; code whose reports must not
 * count as edits holds a TQuiet on that tracker. Loading lets the engine and then the windows take
 * a document before its date is shown, and saving first collects their values back into document_.
 * Screens, listener and windows need to be set before Start, and Exit must run before destruction,
 * because the destructor saves nothing.
 */
#include "app/MainWindowState.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "app/ModifiedTracker.h"
#include "app/ScreenFit.h"
#include "app/TimeSteps.h"
#include "app/ViewControls.h"
#include "foundation/Errors.h"
#include "foundation/FileBytes.h"
#include "foundation/IniFile.h"
#include "foundation/NumberText.h"
#include "foundation/Text.h"

namespace kestrane {

namespace {

std::string_view TrimmedBlanks(std::string_view text) {
    // Control characters such as tabs and line ends count as blanks too. The cast matters where
    // char is signed: a UTF-8 byte of 0x80 or more would be negative there and be trimmed off the
    // name.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // The result is a view into the caller's text, so it must be copied before that text goes
    // away.
    return text;
}

}  // namespace

// With "2452644.5 my scene.sky" the first argument is taken as the date and the document becomes
// "my scene.sky". With "2003 map.sky" the number lies outside the scene range, so it stays part of
// the name: "2003 map.sky". Joining the rest with spaces lets a name with single spaces work
// without quotes.
TStartArguments ParseStartArguments(const std::vector<std::string>& args, char decimalSeparator) {
    TStartArguments start;
    std::size_t first = 0;
    if (!args.empty()) {
        const std::optional<Extended> jd = ParseReal(args[0], decimalSeparator);
        if (jd && IsSceneJD(*jd)) {
            start.JD = *jd;
            first = 1;
        }
    }
    std::string joined;
    for (std::size_t i = first; i < args.size(); ++i) {
        if (i > first) joined += ' ';
        joined += args[i];
    }
    start.Document = std::string(TrimmedBlanks(joined));
    return start;
}

// An empty argument list has no option in it, so a plain start opens the window.
bool IsWindowCommandLine(const std::vector<std::string>& args) {
    return std::none_of(args.begin(), args.end(), [](const std::string& arg) { return arg.starts_with("--"); });
}

// V10 stands for two written versions, so its text is spelled out here instead of coming from
// VersionText.
std::string ConversionQuestion(TDocumentVersion version) {
    const std::string written = version == TDocumentVersion::V10 ? "1.0 or 1.1" : VersionText(version);
    return "This file was written by version " + written +
           " of Kestrane.\r\nConvert the file to the current file format?";
}

std::string MinorBodyMessage(const TSolarSystem& engine) {
    std::string text =
        "One or more objects can not be shown for the selected date due to uncertainties in the calculation of the "
        "position(s)";
    // Only the named bodies are listed. With Ceres and Vesta the text ends "position(s):\rCeres,
    // Vesta."; with an empty list it ends "position(s)."
    const TOEObjectList& named = engine.AsteroidsList;
    if (named.Count() > 0) {
        text += ":\r";
        for (std::size_t i = 0; i < named.Count(); ++i) {
            if (i > 0) text += ", ";
            text += named[i].Name;
        }
    }
    return text + ".";
}

// The last dot of the last path part decides: "a.b.sky" passes, while "a.sky.bak" and "a.SKY" do
// not.
bool IsDroppedDocument(std::string_view fileName) {
    const std::size_t slash = fileName.find_last_of('/');
    const std::string_view base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = base.find_last_of('.');
    return dot != std::string_view::npos && base.substr(dot) == ".sky";
}

// --- construction ----------------------------------------------------------

TMainWindowState::TMainWindowState(TSolarSystem& engine, TProgramFolders folders, TPrompter& prompter,
                                   TTimer& animationTimer, TTimer& realTimeTimer, std::function<TDateRec()> now)
    : engine_(engine),
      folders_(std::move(folders)),
      prompter_(prompter),
      animationTimer_(animationTimer),
      realTimeTimer_(realTimeTimer),
      now_(now ? std::move(now) : [] { return CurrentUT(); }),
      tracker_(std::make_unique<TModifiedTracker>(noListener_)),
      listener_(tracker_.get()),
      currentDate_(engine.Date()),
      settings_(DefaultSettings(folders_.WritePath())) {
    // The callbacks capture this, so they hold only as long as the object does; the destructor
    // takes them back.
    animationTimer_.OnTick = [this] { AnimationTick(); };
    realTimeTimer_.OnTick = [this] { RealTimeTick(); };
}

// The timers belong to the caller and must outlive this object. They are stopped and their
// callbacks cleared here, so a timer that lives on cannot call into a destroyed state.
TMainWindowState::~TMainWindowState() {
    animationTimer_.Stop();
    realTimeTimer_.Stop();
    animationTimer_.OnTick = nullptr;
    realTimeTimer_.OnTick = nullptr;
}

// Null switches to the built-in listener that does nothing. Only the tracker's target changes:
// listener_ keeps pointing at the tracker, so it is never null and reports pass through the
// tracker with or without widgets.
void TMainWindowState::SetListener(TMainWindowListener* listener) {
    tracker_->SetTarget(listener ? *listener : noListener_);
}

// Plugging the same window twice has no effect, so it is not notified twice. The pointer is not
// owned, and the order of plugging is the order in which windows are called.
void TMainWindowState::Plug(TSceneWindow& window) {
    if (std::find(windows_.begin(), windows_.end(), &window) == windows_.end()) windows_.push_back(&window);
}

void TMainWindowState::Unplug(TSceneWindow& window) {
    std::erase(windows_, &window);
}

void TMainWindowState::NotifySceneChanged() {
    // A window must not plug or unplug any window from inside SceneChanged: that would change the
    // vector while this loop walks it.
    for (TSceneWindow* window : windows_) window->SceneChanged(engine_);
}

// --- start and exit --------------------------------------------------------

void TMainWindowState::Start(const std::vector<std::string>& args) {
    // The scene the window starts on is unchanged, however it came about.
    const TModifiedTracker::TQuiet quiet(*tracker_);
    // The date is shown before any file is read, so the fields have content even when the steps
    // below fail.
    ShowDate(engine_.Date());
    try {
        ReadSettingsFile();
    } catch (const std::exception& e) {
        // The error is reported and swallowed here, so that a settings problem does not keep the
        // scene from loading.
        prompter_.Error(e.what());
    }

    const TStartArguments start = ParseStartArguments(args, decimalSeparator_);
    bool startDocumentLoaded = false;
    if (!start.Document.empty()) {
        // A named document that cannot be read leaves the last scene on
        // screen, not the engine's own one that the exit would save over it.
        startDocumentLoaded = LoadDocument(start.Document) == TLoadStatus::Loaded;
        // The result is not kept: startDocumentLoaded stays false, so a start date given with the
        // failed document is not applied to the last scene.
        if (!startDocumentLoaded) LoadLastScene();
    } else {
        startDocumentLoaded = LoadLastScene();
    }

    // A start date belongs to the start document.
    if (start.JD && startDocumentLoaded) {
        // The engine takes the date first and ShowDate then gets what the engine holds, so the
        // engine and currentDate_ agree.
        engine_.SetDate(JDToDateRec(0, *start.JD));
        ShowDate(engine_.Date());
        listener_->ControlsChanged();
    }
}

bool TMainWindowState::LoadLastScene() {
    const std::string last = folders_.ReadFile(LastSceneFileName);
    // symlink_status does not follow links, so a link whose target is gone counts as present and
    // goes on to the load and its error handling. The error_code form keeps a failed query from
    // throwing.
    std::error_code missing;
    // The first start has no last scene: the engine's own scene stays.
    if (!std::filesystem::exists(std::filesystem::symlink_status(last, missing))) return false;
    TDocumentVersion version = TDocumentVersion::Unknown;
    std::string error;
    // ApplyDocumentFile is called instead of LoadDocument because it returns the error without
    // showing it. The user then gets one message that also says where the file went.
    if (ApplyDocumentFile(last, version, error) == TLoadStatus::Loaded) {
        OfferConversion(last, version);
        return true;
    }
    // The exit would save the scene on screen over the file: it is kept.
    const std::string kept = KeepUnreadableFile(last, LastSceneFileName, keepLastScene_);
    prompter_.Error(kept.empty() ? error : error + "\n" + kept);
    return false;
}

// There are three outcomes. A file that is not the one written at exit is left alone and the
// result is empty; a file that was moved gives a sentence with its new place; a failed move sets
// keepAtExit and gives a sentence saying so. The flag is never reset here, so it holds until the
// program ends.
std::string TMainWindowState::KeepUnreadableFile(const std::string& file, std::string_view name, bool& keepAtExit) {
    // A file that the exit does not write (the installed program's own,
    // beside a user folder) stays where it is.
    if (std::filesystem::path(file) != std::filesystem::path(folders_.WrittenFile(name))) return {};
    try {
        const std::filesystem::path aside = SetFileAside(file, UnreadableFileSuffix);
        return "The file was kept as " + aside.string() + ".";
    } catch (const Exception& e) {
        keepAtExit = true;
        return "It could not be set aside (" + std::string(e.what()) + ") and is not replaced when the program ends.";
    }
}

TIniFile TMainWindowState::SettingsProfile() const {
    try {
        return TIniFile(SettingsFileRead());
    } catch (const Exception&) {
        return TIniFile(std::string());
    }
}

void TMainWindowState::ReadSettingsFile() {
    const std::string file = folders_.ReadFile(SettingsFileName);
    // The optional lets the profile be built inside the try block and built again in the handler,
    // while staying in scope for the reading below.
    std::optional<TIniFile> ini;
    try {
        ini.emplace(file);
    } catch (const Exception& e) {
        // A file that is no profile (one too large to read) is kept for the
        // user, and the start goes on with the defaults.
        const std::string kept = KeepUnreadableFile(file, SettingsFileName, keepSettingsFile_);
        prompter_.Error(std::string(e.what()) + "\n" + (kept.empty() ? "" : kept + "\n") +
                        "The program starts with the default settings.");
        ini.emplace(std::string());
    }
    // The places are fitted to screens_, so SetScreens must have been called before Start for the
    // fit to know the real screen areas.
    settings_ = FitSettingsOnScreens(ReadSettings(*ini, folders_.ProgramPath(), settings_), screens_);
    // The values read reach the engine through the same setters that the user's choices use. Both
    // run before the windows get settings_, so the windows see the number of years already
    // clamped.
    SetMotion(settings_.ApplyDeltaT, settings_.PerturbedMinorBodies);
    SetOldElements(settings_.DimOldElements, settings_.OldElementsYears);
    for (TSceneWindow* window : windows_) window->ApplySettings(settings_);
    listener_->PlacementChanged();
}

void TMainWindowState::SetMotion(bool applyDeltaT, bool perturbedMinorBodies) {
    settings_.ApplyDeltaT = applyDeltaT;
    settings_.PerturbedMinorBodies = perturbedMinorBodies;
    // The comparison is with the engine, not with settings_: ReadSettingsFile has already stored
    // the new values there, and comparing with those would always find no change.
    if (engine_.ApplyDeltaT() == applyDeltaT && engine_.PerturbedMinorBodies() == perturbedMinorBodies) return;
    engine_.SetApplyDeltaT(applyDeltaT);
    engine_.SetPerturbedMinorBodies(perturbedMinorBodies);
    // The date is unchanged but is given to the engine again, so that the positions follow the new
    // motion settings and the windows are notified.
    ShowDate(currentDate_);
    listener_->ControlsChanged();
}

void TMainWindowState::SetOldElements(bool dim, int years) {
    settings_.DimOldElements = dim;
    settings_.OldElementsYears = std::clamp(years, 1, MaxOldElementsYears);
    // The engine takes 0 as "no dimming", while settings_ remembers the years. With dim off and 10
    // years, 10 is stored and the engine gets 0; with dim on and 0 years, both get 1.
    const int shown = dim ? settings_.OldElementsYears : 0;
    if (engine_.DimElementsOlderThanYears == shown) return;
    engine_.DimElementsOlderThanYears = shown;
    listener_->ViewChanged();
    listener_->ControlsChanged();
}

void TMainWindowState::WriteSettingsFile() {
    // The engine holds the values in force, so they are copied back before writing. The windows
    // then add their own parts.
    settings_.ApplyDeltaT = engine_.ApplyDeltaT();
    settings_.PerturbedMinorBodies = engine_.PerturbedMinorBodies();
    for (const TSceneWindow* window : windows_) window->CollectSettings(settings_);
    // The values in memory are up to date by now, but the file is not opened: it could be neither
    // read nor set aside at the start, and writing would destroy it.
    if (keepSettingsFile_) return;
    TIniFile ini(folders_.WriteFile(SettingsFileName));
    WriteSettings(ini, settings_, engine_.BgColor, engine_.GridColor);
}

void TMainWindowState::Exit() {
    // With the timers stopped first, no tick can move the date while files are written or an error
    // message is on screen.
    animationTimer_.Stop();
    realTimeTimer_.Stop();
    // The last scene is saved even when the settings cannot be written:
    // losing the window places is better than losing the scene.
    try {
        WriteSettingsFile();
    } catch (const std::exception& e) {
        prompter_.Error(e.what());
    }
    // An unreadable last scene that could not be set aside is not replaced
    // by a scene that did not come from it.
    if (keepLastScene_) return;
    std::string file;
    // Finding the path can fail on its own, before there is a name to save to, so it has its own
    // handler.
    try {
        file = folders_.WriteFile(LastSceneFileName);
    } catch (const std::exception& e) {
        prompter_.Error(e.what());
        return;
    }
    // The last scene is no more open to others than the document it came from.
    WriteDocument(file, scenePermissions_);
}

void TMainWindowState::SetPlacement(int left, int top, int width, int height, int page) {
    settings_.MainLeft = left;
    settings_.MainTop = top;
    settings_.MainWidth = width;
    settings_.MainHeight = height;
    settings_.Page = page;
}

// --- the date --------------------------------------------------------------

void TMainWindowState::ShowDate(const TDateRec& date) {
    // A date outside the scene range is dropped, but the rest still runs with the old date. That
    // is how a rejected entry gets its field reset.
    if (IsSceneJD(DateRecToJD(date))) currentDate_ = date;
    // This has to be read before SetDate. The message appears only when the date goes from one
    // where the objects can be shown to one where they cannot, so further steps beyond that limit
    // do not repeat it.
    const bool couldShowObjects = engine_.CanShowObjects();
    engine_.SetDate(currentDate_);
    listener_->DateShown();
    // Without minor bodies in either list there is nothing to miss, and no message is shown.
    const bool hasMinorBodies = engine_.AsteroidsList.Count() > 0 || engine_.AsteroidsFullList.Count() > 0;
    if (couldShowObjects && !engine_.CanShowObjects() && hasMinorBodies) prompter_.Inform(MinorBodyMessage(engine_));
    NotifySceneChanged();
}

bool TMainWindowState::StepForward() {
    // SteppedDate gives no value when the step cannot be taken; returning before ShowDate then
    // leaves the date and the listener untouched.
    const std::optional<TDateRec> next = SteppedDate(currentDate_, timeStep_, timeUnit_, true);
    if (!next) return false;
    ShowDate(*next);
    return true;
}

bool TMainWindowState::StepBackward() {
    const std::optional<TDateRec> next = SteppedDate(currentDate_, timeStep_, timeUnit_, false);
    if (!next) return false;
    ShowDate(*next);
    return true;
}

// Showing the date again matters to the animation. At the end of the scene range the tick still
// reports a date, and the painting that follows arms the next tick, so the animation can still be
// reversed from there.
void TMainWindowState::ShowStepped(bool forward) {
    // A step that is not taken still shows the current date again.
    if (!(forward ? StepForward() : StepBackward())) ShowDate(currentDate_);
}

std::string TMainWindowState::DateFieldText() const {
    return DateText(currentDate_);
}

std::string TMainWindowState::TimeFieldText() const {
    return TimeText(currentDate_);
}

std::string TMainWindowState::JDText() const {
    // Eleven characters are seven digits, the separator and three decimals, as in "2452644.878".
    return "JD " + FormatFixed(DateRecToJD(currentDate_), 11, 3, decimalSeparator_);
}

std::string TMainWindowState::Caption() const {
    return "Kestrane   " + FormatDateRec(currentDate_, CaptionFormat) + " UT";
}

// --- the Time page ---------------------------------------------------------

std::string TMainWindowState::StepText() const {
    // The qualification is needed: inside the class the plain name finds this member, which hides
    // the free function.
    return kestrane::StepText(timeStep_, timeUnit_, decimalSeparator_);
}

// With a step of 2 and "abc" typed, the step stays 2 and the entry shows 2 again. A number that
// IsMeaningfulTimeStep refuses is treated the same way. The entry is rewritten in either case, so
// it ends up showing the step in force.
void TMainWindowState::TakeStep() {
    const std::optional<Extended> step = ParseReal(stepEntry_, decimalSeparator_);
    if (step && IsMeaningfulTimeStep(*step)) timeStep_ = *step;
    stepEntry_ = FormatGeneral(timeStep_, decimalSeparator_, 15);
    listener_->TimeEntriesReset();
}

void TMainWindowState::ArrowForward() {
    // Real time goes off first, or its next tick would replace the date stepped to. TakeStep then
    // picks up a step that was typed but not yet confirmed, before it is used. The animation ticks
    // come through here as well, so a step typed while it runs counts from the next tick.
    LeaveRealTime();
    TakeStep();
    ShowStepped(true);
}

void TMainWindowState::ArrowBackward() {
    LeaveRealTime();
    TakeStep();
    ShowStepped(false);
}

void TMainWindowState::ShowNow() {
    LeaveRealTime();
    TakeStep();
    ShowDate(now_());
}

void TMainWindowState::ZeroTime() {
    LeaveRealTime();
    // Only the clock fields are cleared in the copy; the day stays.
    TDateRec midnight = currentDate_;
    midnight.Hour = midnight.Minute = midnight.Second = 0;
    ShowDate(midnight);
}

void TMainWindowState::EnterDate(std::string_view text) {
    LeaveRealTime();
    // Parsing works on a copy, so a text that fails halfway cannot leave currentDate_ partly
    // changed. A date that parses but lies outside the scene range is turned down by ShowDate.
    TDateRec date = currentDate_;
    try {
        ParseDate(text, date);
    } catch (const Exception&) {
        listener_->TimeEntriesReset();
        return;
    }
    ShowDate(date);
}

void TMainWindowState::EnterTime(std::string_view text) {
    LeaveRealTime();
    // The copy supplies the day for the typed time and, as in EnterDate, protects the current date
    // from a failed parse.
    TDateRec date = currentDate_;
    try {
        ParseTime(text, date);
    } catch (const Exception&) {
        listener_->TimeEntriesReset();
        return;
    }
    ShowDate(date);
}

void TMainWindowState::ChooseUnit(int unit) {
    // A number still in the entry is taken before the unit changes, so the report below shows both
    // together. The unit code is not checked here and must fit in one byte.
    TakeStep();
    timeUnit_ = static_cast<std::uint8_t>(unit);
    listener_->TimeSettingsChanged();
}

void TMainWindowState::SetRealTime(bool on) {
    const bool changed = realTime_ != on;
    realTime_ = on;
    if (!on) {
        realTimeTimer_.Stop();
    } else if (!realTimeTimer_.Active()) {
        realTimeTimer_.StartRepeating(RealTimeIntervalMs);
    }
    // LeaveRealTime calls this method before many commands; reporting only a real change keeps
    // those calls silent while real time is off.
    if (changed) listener_->TimeSettingsChanged();
    // The present moment is shown at once, since the first tick comes a full minute later.
    if (on) ShowDate(now_());
}

void TMainWindowState::RealTimeTick() {
    const TModifiedTracker::TQuiet quiet(*tracker_);
    // ShowDate is called directly because ShowNow would switch real time off.
    ShowDate(now_());
}

// --- animation -------------------------------------------------------------

void TMainWindowState::StartAnimation() {
    // This comes before the quiet scope, so switching real time off is still reported as an
    // ordinary change of the time settings.
    LeaveRealTime();
    // An animation shows dates and comes back; it changes no scene.
    const TModifiedTracker::TQuiet quiet(*tracker_);
    // A second start while running or paused must not reach the next line: it would replace the
    // date to return to with one from the animation.
    if (animation_ != TAnimation::Stopped) return;
    animationStart_ = currentDate_;
    // Not shown: the first tick shows midnight plus one step.
    currentDate_.Hour = currentDate_.Minute = currentDate_.Second = 0;
    animation_ = TAnimation::Running;
    awaitingFrame_ = false;
    ArmAnimationTick();
    listener_->TimeSettingsChanged();
}

void TMainWindowState::StopAnimation() {
    const TModifiedTracker::TQuiet quiet(*tracker_);
    animationTimer_.Stop();
    if (animation_ == TAnimation::Stopped) return;
    // The state is reset before the start date is shown, so the painting caused by ShowDate does
    // not arm another tick.
    animation_ = TAnimation::Stopped;
    reverse_ = false;
    awaitingFrame_ = false;
    listener_->TimeSettingsChanged();
    ShowDate(animationStart_);
}

void TMainWindowState::PauseAnimation(bool down) {
    LeaveRealTime();
    const TModifiedTracker::TQuiet quiet(*tracker_);
    if (animation_ == TAnimation::Stopped) return;
    if (down) {
        animation_ = TAnimation::Paused;
        animationTimer_.Stop();
        // The picture of the last tick may be painted after the pause. With the flag cleared, that
        // painting cannot arm a tick, not even after the animation was resumed, when
        // ArmAnimationTick has already done so.
        awaitingFrame_ = false;
    } else if (animation_ == TAnimation::Paused) {
        animation_ = TAnimation::Running;
        ArmAnimationTick();
    }
    listener_->TimeSettingsChanged();
}

void TMainWindowState::SetReverse(bool down) {
    const TModifiedTracker::TQuiet quiet(*tracker_);
    // The direction is read at the next tick. It can be set while no animation runs, and
    // StopAnimation clears it.
    reverse_ = down;
    listener_->TimeSettingsChanged();
}

void TMainWindowState::AnimationTick() {
    // A tick that arrives after a pause or stop is ignored.
    if (animation_ != TAnimation::Running) return;
    const TModifiedTracker::TQuiet quiet(*tracker_);
    // Set before stepping, because the picture may be painted while the arrow call is still
    // running. FramePainted would otherwise ignore that painting and no further tick would be
    // armed.
    awaitingFrame_ = true;
    if (reverse_) {
        ArrowBackward();
    } else {
        ArrowForward();
    }
}

void TMainWindowState::FramePainted() {
    // Paintings that no tick asked for, such as after a resize, are ignored, and clearing the flag
    // lets one tick arm only one successor. For a tick at 0 ms whose picture is ready at 80 ms,
    // the next one comes at 200 ms, not at 280.
    if (animation_ != TAnimation::Running || !awaitingFrame_) return;
    awaitingFrame_ = false;
    // The painting time counts toward the interval: the steps keep their
    // rate while a frame is quicker than one interval.
    animationTimer_.StartOnceAfterLastTick(AnimationIntervalMs);
}

void TMainWindowState::ArmAnimationTick() {
    // Start and resume wait a full interval from now, as there is no recent tick to count from;
    // FramePainted counts from the last tick instead.
    animationTimer_.StartOnce(AnimationIntervalMs);
}

// --- the View and Objects pages --------------------------------------------

void TMainWindowState::SetGridMode(int mode) {
    engine_.GridMode = mode;
    listener_->ViewChanged();
}

void TMainWindowState::SetPlane(TPlane plane) {
    engine_.SetPlane(plane);
    listener_->ViewChanged();
}

// One method serves the engine's on/off fields: the caller names the field by a pointer to member,
// which must not be null.
void TMainWindowState::SetSwitch(bool TSolarSystem::*flag, bool on) {
    engine_.*flag = on;
    listener_->ViewChanged();
}

void TMainWindowState::SetCenterEntry(int entry) {
    SetCenterObject(CenterEntryBody(entry));
}

void TMainWindowState::SetCenterObject(int body) {
    engine_.SetCenterObject(body);
    listener_->ViewChanged();
    // The plugged windows are told as well, unlike after a change of zoom or rotation, which
    // reports only to the listener.
    NotifySceneChanged();
}

int TMainWindowState::DimPosition() const {
    // The engine's value need not match a position of the scale, for example after ShowBody set an
    // exact one, so the computed position is limited to the range of the track bar.
    return std::clamp(PositionOfDim(engine_.Dim()), DimPositionMin, DimPositionMax);
}

void TMainWindowState::SetDimPosition(int position) {
    engine_.SetDim(DimOfPosition(std::clamp(position, DimPositionMin, DimPositionMax)));
    listener_->ViewChanged();
}

void TMainWindowState::ShowBody(int body, Extended dim) {
    engine_.SetCenterObject(body);
    // As the track bar moved there, then the exact value where the engine takes it.
    engine_.SetDim(DimOfPosition(std::clamp(PositionOfDim(dim), DimPositionMin, DimPositionMax)));
    // The call above has already left a zoom from the scale, which remains in force when the
    // engine does not take this exact value.
    engine_.SetDim(dim);
    listener_->ViewChanged();
    NotifySceneChanged();
}

void TMainWindowState::ZoomIn() {
    const int position = DimPosition();
    // Lower positions are closer in. At the end of the scale nothing is set or reported.
    if (position > DimPositionMin) SetDimPosition(position - 1);
}

void TMainWindowState::ZoomOut() {
    const int position = DimPosition();
    if (position < DimPositionMax) SetDimPosition(position + 1);
}

void TMainWindowState::PanPicture(double across, double down) {
    engine_.PanByFraction(across, down);
    // The quiet scope covers the report, so the picture is redrawn but the scene does not count as
    // changed.
    TModifiedTracker::TQuiet quiet(*tracker_);
    listener_->ViewChanged();
}

void TMainWindowState::ZoomAround(int steps, double across, double down) {
    const int position = DimPosition();
    // Steps beyond the end are cut off: from position 3, five steps in give -2, which becomes 1.
    // At position 1 a further step in ends below without a report. There is no quiet scope here,
    // so zooming counts as an edit, unlike panning.
    const int target = std::clamp(position - steps, DimPositionMin, DimPositionMax);
    if (steps == 0 || target == position) return;
    engine_.SetDimAround(DimOfPosition(target), across, down);
    listener_->ViewChanged();
}

void TMainWindowState::ResetView() {
    // A view that is not panned needs no redraw, so nothing is reported.
    if (!engine_.View().IsPanned()) return;
    engine_.SetPan(0, 0);
    TModifiedTracker::TQuiet quiet(*tracker_);
    listener_->ViewChanged();
}

void TMainWindowState::SetRotX(int degrees) {
    engine_.SetRotX(std::clamp(degrees, RotXMin, RotXMax));
    listener_->ViewChanged();
}

void TMainWindowState::SetRotZ(int degrees) {
    engine_.SetRotZ(std::clamp(degrees, RotZMin, RotZMax));
    listener_->ViewChanged();
}

void TMainWindowState::NudgeRotX(int delta) {
    if (engine_.Plane() != TPlane::D3) return;
    // The engine's angle is brought into the track bar's range before the step is added, but the
    // sum is not. A nudge past the end is therefore dropped as a whole by the next line, not
    // shortened to the limit.
    const int position = std::clamp(RotPosition(engine_.RotX()), RotXMin, RotXMax) + delta;
    if (position >= RotXMin && position <= RotXMax) SetRotX(position);
}

void TMainWindowState::NudgeRotZ(int delta) {
    if (engine_.Plane() != TPlane::D3) return;
    // The same rule as in NudgeRotX: a step that would pass either limit does nothing.
    const int position = std::clamp(RotPosition(engine_.RotZ()), RotZMin, RotZMax) + delta;
    if (position >= RotZMin && position <= RotZMax) SetRotZ(position);
}

void TMainWindowState::SetViewColor(TColor TSolarSystem::*field, TColor color) {
    engine_.*field = color;
    listener_->ControlsChanged();
}

void TMainWindowState::SetObjectColor(int slot, TColor color) {
    engine_.SetObjectColor(slot, color);
    listener_->ControlsChanged();
}

void TMainWindowState::SetPlanetVisible(int planet, bool on) {
    // A number without a planet changes nothing, though the report still goes out.
    if (TPlanet* p = engine_.Planet(planet)) p->Visible = on;
    listener_->ViewChanged();
}

void TMainWindowState::ShowAllBodies(bool on) {
    // Relies on the engine having a planet for each number below PlanetCount. The fields are
    // written directly, so the whole change makes one report at the end.
    for (int planet = 0; planet < PlanetCount; ++planet) engine_.Planet(planet)->Visible = on;
    engine_.ShowSatellites = on;
    engine_.ShowSpacecrafts = on;
    listener_->ControlsChanged();
}

// --- "&Other objects" -------------------------------------------------------

void TMainWindowState::RemoveMinorBody(std::string_view name) {
    otherObjects_.Remove(name);
    // False chooses the first entry of the list. The list is refreshed before the picture and the
    // windows.
    listener_->MinorBodiesChanged(false);
    BodiesChanged();
}

void TMainWindowState::ClearMinorBodies() {
    otherObjects_.Clear();
    listener_->MinorBodiesChanged(false);
    BodiesChanged();
}

void TMainWindowState::MinorBodiesAdded() {
    // The bodies are already in the engine when this is called; only the reports are left to make.
    listener_->MinorBodiesChanged(true);
    BodiesChanged();
}

// --- the secondary dialogs ------------------------------------------------

TSpacecraftFolders TMainWindowState::SpacecraftFolders() const {
    return folders_.SpacecraftFolders();
}

void TMainWindowState::BodiesChanged() {
    listener_->ViewChanged();
    NotifySceneChanged();
}

bool TMainWindowState::HasTrack(const std::string& body) const {
    // Both sides are lowered, so "ceres" finds a track stored as "Ceres".
    const std::string wanted = LowerCase(body);
    return std::ranges::any_of(engine_.Tracks, [&](const TTrack& track) { return LowerCase(track.Body) == wanted; });
}

bool TMainWindowState::ToggleTrack(const std::string& body) {
    if (!engine_.CanTrack(body)) return false;
    if (HasTrack(body)) {
        const std::string wanted = LowerCase(body);
        // Erases each track whose name matches, not just the first, so that HasTrack is false
        // afterwards even if a document brought duplicates.
        std::erase_if(engine_.Tracks, [&](const TTrack& track) { return LowerCase(track.Body) == wanted; });
    } else {
        TTrack track;
        track.Body = body;
        // The step is derived from the half span a new track starts with, so a different span
        // would have to be set before this line.
        track.Step = DefaultTrackStep(track.HalfSpan);
        engine_.Tracks.push_back(track);
    }
    BodiesChanged();
    return true;
}

// --- documents -------------------------------------------------------------

void TMainWindowState::CollectDocument() {
    // The step in force is stored, not the text of the entry: a number typed but not taken is not
    // saved.
    document_.Window.RealTime = realTime_;
    document_.Window.TimeStep = timeStep_;
    document_.Window.TimeUnit = timeUnit_;
    // A window may throw here, and the values set before it then stay in document_. Callers decide
    // whether that stops their work.
    for (const TSceneWindow* window : windows_) window->CollectDocument(document_);
}

bool TMainWindowState::WriteDocument(const std::string& name, unsigned permissionMask) {
    try {
        CollectDocument();
    } catch (const Exception&) {
        // The description's transfer file could not be written.
        prompter_.Error(CreateErrorText(name));
        return false;
    }
    // An empty text means success. This method leaves the document name and the modified state
    // alone, so the exit and a conversion can write files without side effects on either.
    const std::string error = kestrane::SaveDocument(name, engine_, document_, MaxDocumentBytes, permissionMask);
    if (error.empty()) return true;
    prompter_.Error(error);
    return false;
}

bool TMainWindowState::ApplyWindowBlock(const TLoadResult& result) {
    // The block is taken over first, because the windows are later handed document_ with its
    // places corrected below.
    document_ = result.Document;
    const TWindowBlock& block = document_.Window;
    // For a document with real time on, this shows the present moment and so moves the engine off
    // the stored date; the caller then shows the engine's date, which is the present. A version
    // 1.0 document leaves real time as it is.
    if (result.Version != TDocumentVersion::V10) SetRealTime(block.RealTime);
    timeStep_ = block.TimeStep;
    // Keeps the low byte only: 259 becomes 3.
    timeUnit_ = static_cast<std::uint8_t>(block.TimeUnit & 0xFF);
    stepEntry_ = FormatGeneral(timeStep_, decimalSeparator_, 15);
    listener_->TimeSettingsChanged();
    if (document_.Window.HasGeometry) {
        // The places of a version 1.0 document, fitted to the screens, for
        // the main window here and for the secondary windows in the block.
        TWindowBlock& w = document_.Window;
        settings_.MainLeft = w.Main.Left;
        settings_.MainTop = w.Main.Top;
        settings_.MainWidth = w.Main.Width;
        settings_.MainHeight = w.Main.Height;
        settings_.MonitorLeft = w.MonitorLeft;
        settings_.MonitorTop = w.MonitorTop;
        settings_.DescriptionLeft = w.Description.Left;
        settings_.DescriptionTop = w.Description.Top;
        settings_.DescriptionWidth = w.Description.Width;
        settings_.DescriptionHeight = w.Description.Height;
        settings_ = FitSettingsOnScreens(settings_, screens_);
        // The fitted places go back into the block before the loop below, so the windows never
        // receive places that have not been fitted.
        w.Main = {settings_.MainLeft, settings_.MainTop, settings_.MainWidth, settings_.MainHeight};
        w.MonitorLeft = settings_.MonitorLeft;
        w.MonitorTop = settings_.MonitorTop;
        w.Description = {settings_.DescriptionLeft, settings_.DescriptionTop, settings_.DescriptionWidth,
                         settings_.DescriptionHeight};
        listener_->PlacementChanged();
    }
    try {
        for (TSceneWindow* window : windows_) window->ApplyDocument(document_, result.Version);
    } catch (const std::bad_alloc&) {
        // Running out of memory says nothing about the document, so it is passed on and not turned
        // into a read error.
        throw;
    } catch (const std::exception&) {
        // Windows earlier in the list have already taken their part by now; the caller shows the
        // engine's date again to bring the display in line.
        return false;
    }
    return true;
}

TLoadStatus TMainWindowState::ApplyDocumentFile(const std::string& name, TDocumentVersion& version,
                                                std::string& error) {
    // The document read starts from the values in force, so a value the
    // reader refuses leaves the one in force. Should a window fail to give
    // its part, the values it gave last stand in.
    try {
        CollectDocument();
    } catch (const Exception&) {
    }
    // document_ goes in as the source of the starting values, which is why it was collected just
    // before.
    const TLoadResult result = kestrane::LoadDocument(name, engine_, SpacecraftFolders(), document_);
    // What the reader left out on the way (spacecraft files beyond their bound).
    if (!result.Notices.empty()) {
        // The notices are joined into one message, one per line, and shown even if the load
        // failed.
        std::string notices;
        for (const std::string& notice : result.Notices) notices += (notices.empty() ? "" : "\n") + notice;
        prompter_.Inform(notices);
    }
    version = result.Version;
    if (result.Status != TLoadStatus::Loaded) {
        // Nothing of the scene has changed.
        error = result.Error;
        return result.Status;
    }
    if (!ApplyWindowBlock(result)) {
        // The engine took the scene; the date shown follows it.
        ShowDate(engine_.Date());
        listener_->ControlsChanged();
        error = ReadErrorText(name);
        return TLoadStatus::ReadError;
    }
    ShowDate(engine_.Date());
    documentName_ = name;
    std::error_code unknown;
    // A 0644 file gives 0700 | 0044 = 0744, and a 0600 file loaded later narrows that to 0700. The
    // mask is only ever combined with "and", so a more open document cannot widen it again. If the
    // permissions cannot be read, it stays as it was.
    const auto permissions = std::filesystem::status(name, unknown).permissions();
    // What the document allows others; the owner keeps reading and writing.
    if (!unknown) scenePermissions_ &= 0700u | (static_cast<unsigned>(permissions) & 0077u);
    listener_->DocumentNameChanged();
    listener_->ControlsChanged();
    return TLoadStatus::Loaded;
}

void TMainWindowState::OfferConversion(const std::string& name, TDocumentVersion version) {
    // The current format asks nothing. A failed rewrite is reported by WriteDocument, and the
    // document still counts as loaded.
    if (version != TDocumentVersion::V17 && prompter_.Confirm(ConversionQuestion(version))) WriteDocument(name);
}

TLoadStatus TMainWindowState::LoadDocument(const std::string& name) {
    // What a document brings is no change of it; a document that could not
    // be read changed nothing, so the scene stays as changed as it was.
    const bool wasModified = tracker_->Modified();
    TDocumentVersion version = TDocumentVersion::Unknown;
    std::string error;
    TLoadStatus status = TLoadStatus::Loaded;
    {
        // The scope ends before the modified state is set explicitly below and before the user is
        // asked anything.
        const TModifiedTracker::TQuiet quiet(*tracker_);
        status = ApplyDocumentFile(name, version, error);
    }
    if (status != TLoadStatus::Loaded) {
        tracker_->SetModified(wasModified);
        prompter_.Error(error);
        return status;
    }
    tracker_->SetModified(false);
    OfferConversion(name, version);
    return status;
}

void TMainWindowState::OpenDocument(const std::string& name) {
    // The scene read is unchanged; LoadDocument says whether it was read.
    const TModifiedTracker::TQuiet quiet(*tracker_);
    LoadDocument(name);
    documentName_ = name;
    listener_->DocumentNameChanged();
    listener_->ControlsChanged();
}

bool TMainWindowState::SaveDocument(const std::string& name) {
    // The name and the unchanged state are taken only after a successful write, so a failed save
    // leaves the scene marked as changed under its old name.
    if (!WriteDocument(name)) return false;
    documentName_ = name;
    tracker_->SetModified(false);
    listener_->DocumentNameChanged();
    return true;
}

// Taking the path of the last scene as the name makes DocumentProposal return no name, and so the
// title becomes "Untitled" and Save has to ask for one.
void TMainWindowState::LoadTemplate() {
    const TModifiedTracker::TQuiet quiet(*tracker_);
    LoadDocument(folders_.ReadFile(TemplateFileName));
    // The template never becomes the current document: the next Save proposes no name.
    documentName_ = folders_.WrittenFile(LastSceneFileName);
    listener_->DocumentNameChanged();
    listener_->ControlsChanged();
}

bool TMainWindowState::DropFile(const std::string& name) {
    if (!IsDroppedDocument(name)) return false;
    // The result tells whether the name was accepted, not whether the load worked; LoadDocument
    // reports a failure itself.
    LoadDocument(name);
    return true;
}

TFileProposal TMainWindowState::DocumentProposal() const {
    const std::filesystem::path path(documentName_);
    TFileProposal proposal;
    proposal.Folder = path.parent_path().string();
    const std::string name = path.filename().string();
    // "/home/u/a.sky" gives the folder "/home/u" and the name "a.sky", while "/home/u/LAST.SKY"
    // gives the folder alone. DocumentTitle and HasDocumentFile build on this empty name.
    if (LowerCase(name) != LastSceneFileName) proposal.Name = name;
    return proposal;
}

// --- unsaved changes -------------------------------------------------------

bool TMainWindowState::Modified() const {
    return tracker_->Modified();
}

void TMainWindowState::WithoutEdits(const std::function<void()>& action) {
    // The scope also ends when the action throws, so later edits count again.
    const TModifiedTracker::TQuiet quiet(*tracker_);
    action();
}

void TMainWindowState::MarkModified() {
    tracker_->SetModified(true);
}

std::string TMainWindowState::DocumentTitle() const {
    const std::string name = DocumentProposal().Name;
    return name.empty() ? "Untitled" : name;
}

bool TMainWindowState::MayReplaceScene(const std::function<std::optional<std::string>()>& chooseName) {
    if (!Modified()) return true;
    switch (prompter_.AskSaveChanges("Save changes to " + DocumentTitle() + "?")) {
        case TSaveChoice::Discard: return true;
        case TSaveChoice::Cancel: return false;
        case TSaveChoice::Save: break;
    }
    // Without a document file and without a chooser, or when the chooser is cancelled, the name
    // stays empty and the answer is no: the changed scene is kept.
    std::optional<std::string> name;
    if (HasDocumentFile()) {
        name = documentName_;
    } else if (chooseName) {
        name = chooseName();
    }
    // A failed write also answers no, after WriteDocument has reported it.
    return name && SaveDocument(*name);
}

void TMainWindowState::NewScene() {
    // The template comes first because loading it sets its own date, which the present moment then
    // replaces. The quiet scope keeps that new date from marking the fresh scene as changed.
    LoadTemplate();
    {
        const TModifiedTracker::TQuiet quiet(*tracker_);
        ShowDate(now_());
    }
}

std::string TMainWindowState::WindowCaption() const {
    return Caption() + " - " + DocumentTitle() + (Modified() ? " *" : "");
}

}  // namespace kestrane
