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
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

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

bool IsWindowCommandLine(const std::vector<std::string>& args) {
    return std::none_of(args.begin(), args.end(), [](const std::string& arg) { return arg.starts_with("--"); });
}

std::string ConversionQuestion(TDocumentVersion version) {
    const std::string written = version == TDocumentVersion::V10 ? "1.0 or 1.1" : VersionText(version);
    return "This file was written by version " + written +
           " of Kestrane.\r\nConvert the file to the current file format?";
}

std::string MinorBodyMessage(const TSolarSystem& engine) {
    std::string text =
        "One or more objects can not be shown for the selected date due to uncertainties in the calculation of the "
        "position(s)";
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

bool IsDroppedDocument(std::string_view fileName) {
    const std::size_t slash = fileName.find_last_of('/');
    const std::string_view base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = base.find_last_of('.');
    return dot != std::string_view::npos && base.substr(dot) == ".sky";
}

// --- construction ----------------------------------------------------------

TMainWindowState::TMainWindowState(TSolarSystem& engine, TProgramFolders folders, TPrompter& prompter,
                                   TTimer& animationTimer, TTimer& realTimeTimer, std::function<TDateRec()> now)
    : Engine_(engine),
      Folders_(std::move(folders)),
      Prompter_(prompter),
      AnimationTimer_(animationTimer),
      RealTimeTimer_(realTimeTimer),
      Now_(now ? std::move(now) : [] { return CurrentUT(); }),
      Tracker_(std::make_unique<TModifiedTracker>(NoListener_)),
      Listener_(Tracker_.get()),
      CurrentDate_(engine.Date()),
      Settings_(DefaultSettings(Folders_.WritePath())) {
    AnimationTimer_.OnTick = [this] { AnimationTick(); };
    RealTimeTimer_.OnTick = [this] { RealTimeTick(); };
}

TMainWindowState::~TMainWindowState() {
    AnimationTimer_.Stop();
    RealTimeTimer_.Stop();
    AnimationTimer_.OnTick = nullptr;
    RealTimeTimer_.OnTick = nullptr;
}

void TMainWindowState::SetListener(TMainWindowListener* listener) {
    Tracker_->SetTarget(listener ? *listener : NoListener_);
}

void TMainWindowState::Plug(TSceneWindow& window) {
    if (std::find(Windows_.begin(), Windows_.end(), &window) == Windows_.end()) Windows_.push_back(&window);
}

void TMainWindowState::Unplug(TSceneWindow& window) {
    std::erase(Windows_, &window);
}

void TMainWindowState::NotifySceneChanged() {
    for (TSceneWindow* window : Windows_) window->SceneChanged(Engine_);
}

// --- start and exit --------------------------------------------------------

void TMainWindowState::Start(const std::vector<std::string>& args) {
    // The scene the window starts on is unchanged, however it came about.
    const TModifiedTracker::TQuiet quiet(*Tracker_);
    ShowDate(Engine_.Date());
    try {
        ReadSettingsFile();
    } catch (const std::exception& e) {
        Prompter_.Error(e.what());
    }

    const TStartArguments start = ParseStartArguments(args, DecimalSeparator_);
    bool startDocumentLoaded = false;
    if (!start.Document.empty()) {
        // A named document that cannot be read leaves the last scene on
        // screen, not the engine's own one that the exit would save over it.
        startDocumentLoaded = LoadDocument(start.Document) == TLoadStatus::Loaded;
        if (!startDocumentLoaded) LoadLastScene();
    } else {
        startDocumentLoaded = LoadLastScene();
    }

    // A start date belongs to the start document.
    if (start.JD && startDocumentLoaded) {
        Engine_.SetDate(JDToDateRec(0, *start.JD));
        ShowDate(Engine_.Date());
        Listener_->ControlsChanged();
    }
}

bool TMainWindowState::LoadLastScene() {
    const std::string last = Folders_.ReadFile(LastSceneFileName);
    std::error_code missing;
    // The first start has no last scene: the engine's own scene stays.
    if (!std::filesystem::exists(std::filesystem::symlink_status(last, missing))) return false;
    TDocumentVersion version = TDocumentVersion::Unknown;
    std::string error;
    if (ApplyDocumentFile(last, version, error) == TLoadStatus::Loaded) {
        OfferConversion(last, version);
        return true;
    }
    // The exit would save the scene on screen over the file: it is kept.
    const std::string kept = KeepUnreadableFile(last, LastSceneFileName, KeepLastScene_);
    Prompter_.Error(kept.empty() ? error : error + "\n" + kept);
    return false;
}

std::string TMainWindowState::KeepUnreadableFile(const std::string& file, std::string_view name, bool& keepAtExit) {
    // A file that the exit does not write (the installed program's own,
    // beside a user folder) stays where it is.
    if (std::filesystem::path(file) != std::filesystem::path(Folders_.WrittenFile(name))) return {};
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
    const std::string file = Folders_.ReadFile(SettingsFileName);
    std::optional<TIniFile> ini;
    try {
        ini.emplace(file);
    } catch (const Exception& e) {
        // A file that is no profile (one too large to read) is kept for the
        // user, and the start goes on with the defaults.
        const std::string kept = KeepUnreadableFile(file, SettingsFileName, KeepSettingsFile_);
        Prompter_.Error(std::string(e.what()) + "\n" + (kept.empty() ? "" : kept + "\n") +
                        "The program starts with the default settings.");
        ini.emplace(std::string());
    }
    Settings_ = FitSettingsOnScreens(ReadSettings(*ini, Folders_.ProgramPath(), Settings_), Screens_);
    SetMotion(Settings_.ApplyDeltaT, Settings_.PerturbedMinorBodies);
    SetOldElements(Settings_.DimOldElements, Settings_.OldElementsYears);
    for (TSceneWindow* window : Windows_) window->ApplySettings(Settings_);
    Listener_->PlacementChanged();
}

void TMainWindowState::SetMotion(bool applyDeltaT, bool perturbedMinorBodies) {
    Settings_.ApplyDeltaT = applyDeltaT;
    Settings_.PerturbedMinorBodies = perturbedMinorBodies;
    if (Engine_.ApplyDeltaT() == applyDeltaT && Engine_.PerturbedMinorBodies() == perturbedMinorBodies) return;
    Engine_.SetApplyDeltaT(applyDeltaT);
    Engine_.SetPerturbedMinorBodies(perturbedMinorBodies);
    ShowDate(CurrentDate_);
    Listener_->ControlsChanged();
}

void TMainWindowState::SetOldElements(bool dim, int years) {
    Settings_.DimOldElements = dim;
    Settings_.OldElementsYears = std::clamp(years, 1, MaxOldElementsYears);
    const int shown = dim ? Settings_.OldElementsYears : 0;
    if (Engine_.DimElementsOlderThanYears == shown) return;
    Engine_.DimElementsOlderThanYears = shown;
    Listener_->ViewChanged();
    Listener_->ControlsChanged();
}

void TMainWindowState::WriteSettingsFile() {
    Settings_.ApplyDeltaT = Engine_.ApplyDeltaT();
    Settings_.PerturbedMinorBodies = Engine_.PerturbedMinorBodies();
    for (const TSceneWindow* window : Windows_) window->CollectSettings(Settings_);
    if (KeepSettingsFile_) return;
    TIniFile ini(Folders_.WriteFile(SettingsFileName));
    WriteSettings(ini, Settings_, Engine_.BgColor, Engine_.GridColor);
}

void TMainWindowState::Exit() {
    AnimationTimer_.Stop();
    RealTimeTimer_.Stop();
    // The last scene is saved even when the settings cannot be written:
    // losing the window places is better than losing the scene.
    try {
        WriteSettingsFile();
    } catch (const std::exception& e) {
        Prompter_.Error(e.what());
    }
    // An unreadable last scene that could not be set aside is not replaced
    // by a scene that did not come from it.
    if (KeepLastScene_) return;
    std::string file;
    try {
        file = Folders_.WriteFile(LastSceneFileName);
    } catch (const std::exception& e) {
        Prompter_.Error(e.what());
        return;
    }
    // The last scene is no more open to others than the document it came from.
    WriteDocument(file, ScenePermissions_);
}

void TMainWindowState::SetPlacement(int left, int top, int width, int height, int page) {
    Settings_.MainLeft = left;
    Settings_.MainTop = top;
    Settings_.MainWidth = width;
    Settings_.MainHeight = height;
    Settings_.Page = page;
}

// --- the date --------------------------------------------------------------

void TMainWindowState::ShowDate(const TDateRec& date) {
    if (IsSceneJD(DateRecToJD(date))) CurrentDate_ = date;
    const bool couldShowObjects = Engine_.CanShowObjects();
    Engine_.SetDate(CurrentDate_);
    Listener_->DateShown();
    const bool hasMinorBodies = Engine_.AsteroidsList.Count() > 0 || Engine_.AsteroidsFullList.Count() > 0;
    if (couldShowObjects && !Engine_.CanShowObjects() && hasMinorBodies) Prompter_.Inform(MinorBodyMessage(Engine_));
    NotifySceneChanged();
}

bool TMainWindowState::StepForward() {
    const std::optional<TDateRec> next = SteppedDate(CurrentDate_, TimeStep_, TimeUnit_, true);
    if (!next) return false;
    ShowDate(*next);
    return true;
}

bool TMainWindowState::StepBackward() {
    const std::optional<TDateRec> next = SteppedDate(CurrentDate_, TimeStep_, TimeUnit_, false);
    if (!next) return false;
    ShowDate(*next);
    return true;
}

void TMainWindowState::ShowStepped(bool forward) {
    // A step that is not taken still shows the current date again.
    if (!(forward ? StepForward() : StepBackward())) ShowDate(CurrentDate_);
}

std::string TMainWindowState::DateFieldText() const {
    return DateText(CurrentDate_);
}

std::string TMainWindowState::TimeFieldText() const {
    return TimeText(CurrentDate_);
}

std::string TMainWindowState::JDText() const {
    return "JD " + FormatFixed(DateRecToJD(CurrentDate_), 11, 3, DecimalSeparator_);
}

std::string TMainWindowState::Caption() const {
    return "Kestrane   " + FormatDateRec(CurrentDate_, CaptionFormat) + " UT";
}

// --- the Time page ---------------------------------------------------------

std::string TMainWindowState::StepText() const {
    return kestrane::StepText(TimeStep_, TimeUnit_, DecimalSeparator_);
}

void TMainWindowState::TakeStep() {
    const std::optional<Extended> step = ParseReal(StepEntry_, DecimalSeparator_);
    if (step && IsMeaningfulTimeStep(*step)) TimeStep_ = *step;
    StepEntry_ = FormatGeneral(TimeStep_, DecimalSeparator_, 15);
    Listener_->TimeEntriesReset();
}

void TMainWindowState::ArrowForward() {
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
    ShowDate(Now_());
}

void TMainWindowState::ZeroTime() {
    LeaveRealTime();
    TDateRec midnight = CurrentDate_;
    midnight.Hour = midnight.Minute = midnight.Second = 0;
    ShowDate(midnight);
}

void TMainWindowState::EnterDate(std::string_view text) {
    LeaveRealTime();
    TDateRec date = CurrentDate_;
    try {
        ParseDate(text, date);
    } catch (const Exception&) {
        Listener_->TimeEntriesReset();
        return;
    }
    ShowDate(date);
}

void TMainWindowState::EnterTime(std::string_view text) {
    LeaveRealTime();
    TDateRec date = CurrentDate_;
    try {
        ParseTime(text, date);
    } catch (const Exception&) {
        Listener_->TimeEntriesReset();
        return;
    }
    ShowDate(date);
}

void TMainWindowState::ChooseUnit(int unit) {
    TakeStep();
    TimeUnit_ = static_cast<std::uint8_t>(unit);
    Listener_->TimeSettingsChanged();
}

void TMainWindowState::SetRealTime(bool on) {
    const bool changed = RealTime_ != on;
    RealTime_ = on;
    if (!on) {
        RealTimeTimer_.Stop();
    } else if (!RealTimeTimer_.Active()) {
        RealTimeTimer_.StartRepeating(RealTimeIntervalMs);
    }
    if (changed) Listener_->TimeSettingsChanged();
    if (on) ShowDate(Now_());
}

void TMainWindowState::RealTimeTick() {
    const TModifiedTracker::TQuiet quiet(*Tracker_);
    ShowDate(Now_());
}

// --- animation -------------------------------------------------------------

void TMainWindowState::StartAnimation() {
    LeaveRealTime();
    // An animation shows dates and comes back; it changes no scene.
    const TModifiedTracker::TQuiet quiet(*Tracker_);
    if (Animation_ != TAnimation::Stopped) return;
    AnimationStart_ = CurrentDate_;
    // Not shown: the first tick shows midnight plus one step.
    CurrentDate_.Hour = CurrentDate_.Minute = CurrentDate_.Second = 0;
    Animation_ = TAnimation::Running;
    AwaitingFrame_ = false;
    ArmAnimationTick();
    Listener_->TimeSettingsChanged();
}

void TMainWindowState::StopAnimation() {
    const TModifiedTracker::TQuiet quiet(*Tracker_);
    AnimationTimer_.Stop();
    if (Animation_ == TAnimation::Stopped) return;
    Animation_ = TAnimation::Stopped;
    Reverse_ = false;
    AwaitingFrame_ = false;
    Listener_->TimeSettingsChanged();
    ShowDate(AnimationStart_);
}

void TMainWindowState::PauseAnimation(bool down) {
    LeaveRealTime();
    const TModifiedTracker::TQuiet quiet(*Tracker_);
    if (Animation_ == TAnimation::Stopped) return;
    if (down) {
        Animation_ = TAnimation::Paused;
        AnimationTimer_.Stop();
        AwaitingFrame_ = false;
    } else if (Animation_ == TAnimation::Paused) {
        Animation_ = TAnimation::Running;
        ArmAnimationTick();
    }
    Listener_->TimeSettingsChanged();
}

void TMainWindowState::SetReverse(bool down) {
    const TModifiedTracker::TQuiet quiet(*Tracker_);
    Reverse_ = down;
    Listener_->TimeSettingsChanged();
}

void TMainWindowState::AnimationTick() {
    if (Animation_ != TAnimation::Running) return;
    const TModifiedTracker::TQuiet quiet(*Tracker_);
    AwaitingFrame_ = true;
    if (Reverse_) {
        ArrowBackward();
    } else {
        ArrowForward();
    }
}

void TMainWindowState::FramePainted() {
    if (Animation_ != TAnimation::Running || !AwaitingFrame_) return;
    AwaitingFrame_ = false;
    // The painting time counts toward the interval: the steps keep their
    // rate while a frame is quicker than one interval.
    AnimationTimer_.StartOnceAfterLastTick(AnimationIntervalMs);
}

void TMainWindowState::ArmAnimationTick() {
    AnimationTimer_.StartOnce(AnimationIntervalMs);
}

// --- the View and Objects pages --------------------------------------------

void TMainWindowState::SetGridMode(int mode) {
    Engine_.GridMode = mode;
    Listener_->ViewChanged();
}

void TMainWindowState::SetPlane(TPlane plane) {
    Engine_.SetPlane(plane);
    Listener_->ViewChanged();
}

void TMainWindowState::SetSwitch(bool TSolarSystem::*flag, bool on) {
    Engine_.*flag = on;
    Listener_->ViewChanged();
}

void TMainWindowState::SetCenterEntry(int entry) {
    SetCenterObject(CenterEntryBody(entry));
}

void TMainWindowState::SetCenterObject(int body) {
    Engine_.SetCenterObject(body);
    Listener_->ViewChanged();
    NotifySceneChanged();
}

int TMainWindowState::DimPosition() const {
    return std::clamp(PositionOfDim(Engine_.Dim()), DimPositionMin, DimPositionMax);
}

void TMainWindowState::SetDimPosition(int position) {
    Engine_.SetDim(DimOfPosition(std::clamp(position, DimPositionMin, DimPositionMax)));
    Listener_->ViewChanged();
}

void TMainWindowState::ShowBody(int body, Extended dim) {
    Engine_.SetCenterObject(body);
    // As the track bar moved there, then the exact value where the engine takes it.
    Engine_.SetDim(DimOfPosition(std::clamp(PositionOfDim(dim), DimPositionMin, DimPositionMax)));
    Engine_.SetDim(dim);
    Listener_->ViewChanged();
    NotifySceneChanged();
}

void TMainWindowState::ZoomIn() {
    const int position = DimPosition();
    if (position > DimPositionMin) SetDimPosition(position - 1);
}

void TMainWindowState::ZoomOut() {
    const int position = DimPosition();
    if (position < DimPositionMax) SetDimPosition(position + 1);
}

void TMainWindowState::PanPicture(double across, double down) {
    Engine_.PanByFraction(across, down);
    TModifiedTracker::TQuiet quiet(*Tracker_);
    Listener_->ViewChanged();
}

void TMainWindowState::ZoomAround(int steps, double across, double down) {
    const int position = DimPosition();
    const int target = std::clamp(position - steps, DimPositionMin, DimPositionMax);
    if (steps == 0 || target == position) return;
    Engine_.SetDimAround(DimOfPosition(target), across, down);
    Listener_->ViewChanged();
}

void TMainWindowState::ResetView() {
    if (!Engine_.View().IsPanned()) return;
    Engine_.SetPan(0, 0);
    TModifiedTracker::TQuiet quiet(*Tracker_);
    Listener_->ViewChanged();
}

void TMainWindowState::SetRotX(int degrees) {
    Engine_.SetRotX(std::clamp(degrees, RotXMin, RotXMax));
    Listener_->ViewChanged();
}

void TMainWindowState::SetRotZ(int degrees) {
    Engine_.SetRotZ(std::clamp(degrees, RotZMin, RotZMax));
    Listener_->ViewChanged();
}

void TMainWindowState::NudgeRotX(int delta) {
    if (Engine_.Plane() != TPlane::D3) return;
    const int position = std::clamp(RotPosition(Engine_.RotX()), RotXMin, RotXMax) + delta;
    if (position >= RotXMin && position <= RotXMax) SetRotX(position);
}

void TMainWindowState::NudgeRotZ(int delta) {
    if (Engine_.Plane() != TPlane::D3) return;
    const int position = std::clamp(RotPosition(Engine_.RotZ()), RotZMin, RotZMax) + delta;
    if (position >= RotZMin && position <= RotZMax) SetRotZ(position);
}

void TMainWindowState::SetViewColor(TColor TSolarSystem::*field, TColor color) {
    Engine_.*field = color;
    Listener_->ControlsChanged();
}

void TMainWindowState::SetObjectColor(int slot, TColor color) {
    Engine_.SetObjectColor(slot, color);
    Listener_->ControlsChanged();
}

void TMainWindowState::SetPlanetVisible(int planet, bool on) {
    if (TPlanet* p = Engine_.Planet(planet)) p->Visible = on;
    Listener_->ViewChanged();
}

void TMainWindowState::ShowAllBodies(bool on) {
    for (int planet = 0; planet < PlanetCount; ++planet) Engine_.Planet(planet)->Visible = on;
    Engine_.ShowSatellites = on;
    Engine_.ShowSpacecrafts = on;
    Listener_->ControlsChanged();
}

// --- "&Other objects" -------------------------------------------------------

void TMainWindowState::RemoveMinorBody(std::string_view name) {
    OtherObjects_.Remove(name);
    Listener_->MinorBodiesChanged(false);
    BodiesChanged();
}

void TMainWindowState::ClearMinorBodies() {
    OtherObjects_.Clear();
    Listener_->MinorBodiesChanged(false);
    BodiesChanged();
}

void TMainWindowState::MinorBodiesAdded() {
    Listener_->MinorBodiesChanged(true);
    BodiesChanged();
}

// --- the secondary dialogs ------------------------------------------------

TSpacecraftFolders TMainWindowState::SpacecraftFolders() const {
    return Folders_.SpacecraftFolders();
}

void TMainWindowState::BodiesChanged() {
    Listener_->ViewChanged();
    NotifySceneChanged();
}

bool TMainWindowState::HasTrack(const std::string& body) const {
    const std::string wanted = LowerCase(body);
    return std::ranges::any_of(Engine_.Tracks, [&](const TTrack& track) { return LowerCase(track.Body) == wanted; });
}

bool TMainWindowState::ToggleTrack(const std::string& body) {
    if (!Engine_.CanTrack(body)) return false;
    if (HasTrack(body)) {
        const std::string wanted = LowerCase(body);
        std::erase_if(Engine_.Tracks, [&](const TTrack& track) { return LowerCase(track.Body) == wanted; });
    } else {
        TTrack track;
        track.Body = body;
        track.Step = DefaultTrackStep(track.HalfSpan);
        Engine_.Tracks.push_back(track);
    }
    BodiesChanged();
    return true;
}

// --- documents -------------------------------------------------------------

void TMainWindowState::CollectDocument() {
    Document_.Window.RealTime = RealTime_;
    Document_.Window.TimeStep = TimeStep_;
    Document_.Window.TimeUnit = TimeUnit_;
    for (const TSceneWindow* window : Windows_) window->CollectDocument(Document_);
}

bool TMainWindowState::WriteDocument(const std::string& name, unsigned permissionMask) {
    try {
        CollectDocument();
    } catch (const Exception&) {
        // The description's transfer file could not be written.
        Prompter_.Error(CreateErrorText(name));
        return false;
    }
    const std::string error = kestrane::SaveDocument(name, Engine_, Document_, MaxDocumentBytes, permissionMask);
    if (error.empty()) return true;
    Prompter_.Error(error);
    return false;
}

bool TMainWindowState::ApplyWindowBlock(const TLoadResult& result) {
    Document_ = result.Document;
    const TWindowBlock& block = Document_.Window;
    if (result.Version != TDocumentVersion::V10) SetRealTime(block.RealTime);
    TimeStep_ = block.TimeStep;
    TimeUnit_ = static_cast<std::uint8_t>(block.TimeUnit & 0xFF);
    StepEntry_ = FormatGeneral(TimeStep_, DecimalSeparator_, 15);
    Listener_->TimeSettingsChanged();
    if (Document_.Window.HasGeometry) {
        // The places of a version 1.0 document, fitted to the screens, for
        // the main window here and for the secondary windows in the block.
        TWindowBlock& w = Document_.Window;
        Settings_.MainLeft = w.Main.Left;
        Settings_.MainTop = w.Main.Top;
        Settings_.MainWidth = w.Main.Width;
        Settings_.MainHeight = w.Main.Height;
        Settings_.MonitorLeft = w.MonitorLeft;
        Settings_.MonitorTop = w.MonitorTop;
        Settings_.DescriptionLeft = w.Description.Left;
        Settings_.DescriptionTop = w.Description.Top;
        Settings_.DescriptionWidth = w.Description.Width;
        Settings_.DescriptionHeight = w.Description.Height;
        Settings_ = FitSettingsOnScreens(Settings_, Screens_);
        w.Main = {Settings_.MainLeft, Settings_.MainTop, Settings_.MainWidth, Settings_.MainHeight};
        w.MonitorLeft = Settings_.MonitorLeft;
        w.MonitorTop = Settings_.MonitorTop;
        w.Description = {Settings_.DescriptionLeft, Settings_.DescriptionTop, Settings_.DescriptionWidth,
                         Settings_.DescriptionHeight};
        Listener_->PlacementChanged();
    }
    try {
        for (TSceneWindow* window : Windows_) window->ApplyDocument(Document_, result.Version);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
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
    const TLoadResult result = kestrane::LoadDocument(name, Engine_, SpacecraftFolders(), Document_);
    // What the reader left out on the way (spacecraft files beyond their bound).
    if (!result.Notices.empty()) {
        std::string notices;
        for (const std::string& notice : result.Notices) notices += (notices.empty() ? "" : "\n") + notice;
        Prompter_.Inform(notices);
    }
    version = result.Version;
    if (result.Status != TLoadStatus::Loaded) {
        // Nothing of the scene has changed.
        error = result.Error;
        return result.Status;
    }
    if (!ApplyWindowBlock(result)) {
        // The engine took the scene; the date shown follows it.
        ShowDate(Engine_.Date());
        Listener_->ControlsChanged();
        error = ReadErrorText(name);
        return TLoadStatus::ReadError;
    }
    ShowDate(Engine_.Date());
    DocumentName_ = name;
    std::error_code unknown;
    const auto permissions = std::filesystem::status(name, unknown).permissions();
    // What the document allows others; the owner keeps reading and writing.
    if (!unknown) ScenePermissions_ &= 0700u | (static_cast<unsigned>(permissions) & 0077u);
    Listener_->DocumentNameChanged();
    Listener_->ControlsChanged();
    return TLoadStatus::Loaded;
}

void TMainWindowState::OfferConversion(const std::string& name, TDocumentVersion version) {
    if (version != TDocumentVersion::V17 && Prompter_.Confirm(ConversionQuestion(version))) WriteDocument(name);
}

TLoadStatus TMainWindowState::LoadDocument(const std::string& name) {
    // What a document brings is no change of it; a document that could not
    // be read changed nothing, so the scene stays as changed as it was.
    const bool wasModified = Tracker_->Modified();
    TDocumentVersion version = TDocumentVersion::Unknown;
    std::string error;
    TLoadStatus status = TLoadStatus::Loaded;
    {
        const TModifiedTracker::TQuiet quiet(*Tracker_);
        status = ApplyDocumentFile(name, version, error);
    }
    if (status != TLoadStatus::Loaded) {
        Tracker_->SetModified(wasModified);
        Prompter_.Error(error);
        return status;
    }
    Tracker_->SetModified(false);
    OfferConversion(name, version);
    return status;
}

void TMainWindowState::OpenDocument(const std::string& name) {
    // The scene read is unchanged; LoadDocument says whether it was read.
    const TModifiedTracker::TQuiet quiet(*Tracker_);
    LoadDocument(name);
    DocumentName_ = name;
    Listener_->DocumentNameChanged();
    Listener_->ControlsChanged();
}

bool TMainWindowState::SaveDocument(const std::string& name) {
    if (!WriteDocument(name)) return false;
    DocumentName_ = name;
    Tracker_->SetModified(false);
    Listener_->DocumentNameChanged();
    return true;
}

void TMainWindowState::LoadTemplate() {
    const TModifiedTracker::TQuiet quiet(*Tracker_);
    LoadDocument(Folders_.ReadFile(TemplateFileName));
    // The template never becomes the current document: the next Save proposes no name.
    DocumentName_ = Folders_.WrittenFile(LastSceneFileName);
    Listener_->DocumentNameChanged();
    Listener_->ControlsChanged();
}

bool TMainWindowState::DropFile(const std::string& name) {
    if (!IsDroppedDocument(name)) return false;
    LoadDocument(name);
    return true;
}

TFileProposal TMainWindowState::DocumentProposal() const {
    const std::filesystem::path path(DocumentName_);
    TFileProposal proposal;
    proposal.Folder = path.parent_path().string();
    const std::string name = path.filename().string();
    if (LowerCase(name) != LastSceneFileName) proposal.Name = name;
    return proposal;
}

// --- unsaved changes -------------------------------------------------------

bool TMainWindowState::Modified() const {
    return Tracker_->Modified();
}

void TMainWindowState::WithoutEdits(const std::function<void()>& action) {
    const TModifiedTracker::TQuiet quiet(*Tracker_);
    action();
}

void TMainWindowState::MarkModified() {
    Tracker_->SetModified(true);
}

std::string TMainWindowState::DocumentTitle() const {
    const std::string name = DocumentProposal().Name;
    return name.empty() ? "Untitled" : name;
}

bool TMainWindowState::MayReplaceScene(const std::function<std::optional<std::string>()>& chooseName) {
    if (!Modified()) return true;
    switch (Prompter_.AskSaveChanges("Save changes to " + DocumentTitle() + "?")) {
        case TSaveChoice::Discard: return true;
        case TSaveChoice::Cancel: return false;
        case TSaveChoice::Save: break;
    }
    std::optional<std::string> name;
    if (HasDocumentFile()) {
        name = DocumentName_;
    } else if (chooseName) {
        name = chooseName();
    }
    return name && SaveDocument(*name);
}

void TMainWindowState::NewScene() {
    LoadTemplate();
    {
        const TModifiedTracker::TQuiet quiet(*Tracker_);
        ShowDate(Now_());
    }
}

std::string TMainWindowState::WindowCaption() const {
    return Caption() + " - " + DocumentTitle() + (Modified() ? " *" : "");
}

}  // namespace kestrane
