#include "app/MainWindowState.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "app/TimeSteps.h"
#include "app/ViewControls.h"
#include "foundation/Errors.h"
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

bool FileExists(const std::string& name) {
    std::error_code error;
    return std::filesystem::exists(name, error);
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

TClientSize SquareClientSize(TClientSize client, int panelWidth) {
    if (client.Height + panelWidth < client.Width) return {client.Height + panelWidth, client.Height};
    return {client.Width, client.Width - panelWidth};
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
    ShowDate(Engine_.Date());
    try {
        ReadSettingsFile();
    } catch (const std::exception& e) {
        Prompter_.Error(e.what());
    }

    const TStartArguments start = ParseStartArguments(args, DecimalSeparator_);
    TLoadStatus status = TLoadStatus::Loaded;
    if (!start.Document.empty()) {
        status = LoadDocument(start.Document);
    } else if (const std::string last = Folders_.ReadFile(LastSceneFileName); FileExists(last)) {
        status = LoadDocument(last);
    }
    // The first start has no last scene: the engine's own scene stays.

    // A start document that cannot be opened leaves the start date unapplied.
    if (start.JD && status != TLoadStatus::CannotOpen) {
        Engine_.SetDate(JDToDateRec(0, *start.JD));
        ShowDate(Engine_.Date());
        Listener_->ControlsChanged();
    }
}

void TMainWindowState::ReadSettingsFile() {
    const TIniFile ini(Folders_.ReadFile(SettingsFileName));
    Settings_ = ReadSettings(ini, Folders_.ProgramPath(), Settings_);
    SetMotion(Settings_.ApplyDeltaT, Settings_.PerturbedMinorBodies);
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

void TMainWindowState::WriteSettingsFile() {
    Settings_.ApplyDeltaT = Engine_.ApplyDeltaT();
    Settings_.PerturbedMinorBodies = Engine_.PerturbedMinorBodies();
    for (const TSceneWindow* window : Windows_) window->CollectSettings(Settings_);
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
    std::string file;
    try {
        file = Folders_.WriteFile(LastSceneFileName);
    } catch (const std::exception& e) {
        Prompter_.Error(e.what());
        return;
    }
    WriteDocument(file);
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
    if (step && std::isfinite(*step)) TimeStep_ = *step;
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
    ShowDate(Now_());
}

// --- animation -------------------------------------------------------------

void TMainWindowState::StartAnimation() {
    LeaveRealTime();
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
    Reverse_ = down;
    Listener_->TimeSettingsChanged();
}

void TMainWindowState::AnimationTick() {
    if (Animation_ != TAnimation::Running) return;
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

// --- the secondary dialogs ------------------------------------------------

TSpacecraftFolders TMainWindowState::SpacecraftFolders() const {
    return Folders_.SpacecraftFolders();
}

void TMainWindowState::BodiesChanged() {
    Listener_->ViewChanged();
    NotifySceneChanged();
}

// --- documents -------------------------------------------------------------

void TMainWindowState::CollectDocument() {
    Document_.Window.RealTime = RealTime_;
    Document_.Window.TimeStep = TimeStep_;
    Document_.Window.TimeUnit = TimeUnit_;
    for (const TSceneWindow* window : Windows_) window->CollectDocument(Document_);
}

bool TMainWindowState::WriteDocument(const std::string& name) {
    try {
        CollectDocument();
    } catch (const Exception&) {
        // The description's transfer file could not be written.
        Prompter_.Error(CreateErrorText(name));
        return false;
    }
    const std::string error = kestrane::SaveDocument(name, Engine_, Document_);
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
    if (block.HasGeometry) {
        Settings_.MainLeft = block.Main.Left;
        Settings_.MainTop = block.Main.Top;
        Settings_.MainWidth = block.Main.Width;
        Settings_.MainHeight = block.Main.Height;
        Settings_.MonitorLeft = block.MonitorLeft;
        Settings_.MonitorTop = block.MonitorTop;
        Settings_.DescriptionLeft = block.Description.Left;
        Settings_.DescriptionTop = block.Description.Top;
        Settings_.DescriptionWidth = block.Description.Width;
        Settings_.DescriptionHeight = block.Description.Height;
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

TLoadStatus TMainWindowState::ReportReadError(const std::string& name) {
    Prompter_.Error(ReadErrorText(name));
    // The values read before the damage are in force; the date shown
    // follows the engine's.
    ShowDate(Engine_.Date());
    Listener_->ControlsChanged();
    return TLoadStatus::ReadError;
}

TLoadStatus TMainWindowState::LoadDocument(const std::string& name) {
    // The document read starts from the values in force, so a damaged file
    // leaves what it did not reach as it was. Should a window fail to give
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
    switch (result.Status) {
        case TLoadStatus::CannotOpen: Prompter_.Error(result.Error); return result.Status;
        case TLoadStatus::NotRecognised:
            // Only the spacecraft list was emptied.
            Engine_.Recalculate();
            BodiesChanged();
            Prompter_.Error(result.Error);
            return result.Status;
        case TLoadStatus::ReadError: ApplyWindowBlock(result); return ReportReadError(name);
        case TLoadStatus::Loaded: break;
    }
    if (!ApplyWindowBlock(result)) return ReportReadError(name);
    ShowDate(Engine_.Date());
    DocumentName_ = name;
    Listener_->DocumentNameChanged();
    Listener_->ControlsChanged();
    if (result.Version != TDocumentVersion::V17 && Prompter_.Confirm(ConversionQuestion(result.Version))) {
        WriteDocument(name);
    }
    return result.Status;
}

void TMainWindowState::OpenDocument(const std::string& name) {
    LoadDocument(name);
    DocumentName_ = name;
    Listener_->DocumentNameChanged();
    Listener_->ControlsChanged();
}

bool TMainWindowState::SaveDocument(const std::string& name) {
    if (!WriteDocument(name)) return false;
    DocumentName_ = name;
    Listener_->DocumentNameChanged();
    return true;
}

void TMainWindowState::LoadTemplate() {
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

}  // namespace kestrane
