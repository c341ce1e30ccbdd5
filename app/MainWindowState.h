#pragma once
// The main window's state and rules, without widgets: the current date and
// the one road every date change takes (ShowDate), stepping, the typed date,
// time and step, real time and animation, the view and object settings that
// the pages change, the document commands with their name proposals and the
// conversion question, and the start and exit of the program with "kx.ini"
// and "last.sky".
//
// The widgets make one call here per user action and redraw from the state
// when the listener tells them what changed. Timers and questions come in
// through interfaces, so every rule runs in a test without a clock or a
// person.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Document.h"
#include "app/OtherObjects.h"
#include "app/ProgramFolders.h"
#include "app/SceneWindow.h"
#include "app/Settings.h"
#include "app/Timer.h"
#include "engine/SolarSystem.h"
#include "foundation/IniFile.h"
#include "foundation/Prompter.h"
#include "windows/SpacecraftChoice.h"

namespace kestrane {

// Added to the name of a file of the program that could not be read when
// it is set aside ("last.sky.unreadable").
inline constexpr const char* UnreadableFileSuffix = ".unreadable";

// Interval of the animation timer and of the real-time timer, milliseconds.
inline constexpr int AnimationIntervalMs = 200;
inline constexpr int RealTimeIntervalMs = 60000;

enum class TAnimation { Stopped, Running, Paused };

// What the widgets show again after a change. Every call may come in any
// number; each names the smallest part that needs a redraw.
class TMainWindowListener {
public:
    virtual ~TMainWindowListener() = default;
    // ShowDate ran: the date and time fields, the JD label, the caption, the
    // gating of "&Other objects" and the picture.
    virtual void DateShown() {}
    // A typed date, time or step was taken or rejected: the entry fields and
    // the step text show the state's values again.
    virtual void TimeEntriesReset() {}
    // TimeStep, TimeUnit, RealTime, the animation mode or "reverse" changed.
    virtual void TimeSettingsChanged() {}
    // A view or object setting changed: the picture, and the View page's
    // controls that show it (the centre, the zoom, the rotation).
    virtual void ViewChanged() {}
    // Anything the pages show may have changed (after a document, "All",
    // "None", a colour): every control from the engine and the state.
    virtual void ControlsChanged() {}
    // The named minor bodies changed: the list of "&Other objects" again,
    // with its last entry chosen (after "Add") or its first.
    virtual void MinorBodiesChanged(bool /*chooseLast*/) {}
    // The main window's place and page (from "kx.ini" or a 1.0 document).
    virtual void PlacementChanged() {}
    virtual void DocumentNameChanged() {}
    // The scene became changed since it was opened or saved, or stopped being so.
    virtual void ModifiedChanged() {}
};

class TModifiedTracker;

// The start date and document of the command line `orrery [JD] [DOCUMENT]`.
struct TStartArguments {
    std::optional<Extended> JD;  // a first argument that reads as a Julian Date of the scene range
    std::string Document;        // the other arguments joined by single spaces, trimmed; may be empty
};
// The first argument is the start Julian Date when it reads as a number
// (with the given decimal separator) from 990924.5 to 3912515.5; otherwise
// it is the first word of the document name.
TStartArguments ParseStartArguments(const std::vector<std::string>& args, char decimalSeparator = '.');

// True when the command line opens the main window: no argument is an
// option ("--..."); otherwise the program runs without windows.
bool IsWindowCommandLine(const std::vector<std::string>& args);

// A window's client size, pixels.
struct TClientSize {
    int Width;
    int Height;
    friend bool operator==(const TClientSize&, const TClientSize&) = default;
};

// The question after reading an older document: "This file was written by
// version 1.5 of Kestrane." CR LF "Convert the file to the current file format?".
std::string ConversionQuestion(TDocumentVersion version);

// The message when the date leaves the minor bodies' years: the names of the
// named minor bodies after ":" and a carriage return, when there are any.
std::string MinorBodyMessage(const TSolarSystem& engine);

// The folder and file name that the Open and Save dialogs propose.
struct TFileProposal {
    std::string Folder;
    std::string Name;  // empty: no name
};

// True for a name whose extension is exactly ".sky" (compared with case):
// the only dropped files that are loaded.
bool IsDroppedDocument(std::string_view fileName);

class TMainWindowState {
public:
    TMainWindowState(TSolarSystem& engine, TProgramFolders folders, TPrompter& prompter, TTimer& animationTimer,
                     TTimer& realTimeTimer, std::function<TDateRec()> now = {});
    ~TMainWindowState();
    TMainWindowState(const TMainWindowState&) = delete;
    TMainWindowState& operator=(const TMainWindowState&) = delete;

    void SetListener(TMainWindowListener* listener);
    // Plugs a secondary window in (see SceneWindow.h); it must outlive the
    // state or be unplugged first.
    void Plug(TSceneWindow& window);
    void Unplug(TSceneWindow& window);

    // The user's decimal separator for the step value and the start JD.
    void SetDecimalSeparator(char separator) { decimalSeparator_ = separator; }
    char DecimalSeparator() const { return decimalSeparator_; }

    TSolarSystem& Engine() { return engine_; }
    const TSolarSystem& Engine() const { return engine_; }
    const TProgramFolders& Folders() const { return folders_; }

    // --- start and exit ----------------------------------------------------
    // The window's creation: shows the engine's date, reads "kx.ini", loads
    // the start document (the command line's, else "last.sky") and applies a
    // start Julian Date to it. Each step reports its own error and the next
    // one runs all the same; a missing "last.sky" is no error. A named
    // document that cannot be read falls back to "last.sky"; a "last.sky"
    // that cannot be read is renamed with UnreadableFileSuffix (and a number
    // when such a file exists) and the one message says where it went.
    void Start(const std::vector<std::string>& args);
    // The window's end: writes "kx.ini", then saves the scene as "last.sky",
    // even when the settings could not be written; but never over a
    // "last.sky" that could not be read nor set aside.
    void Exit();
    // The available areas of the screens, which window places from "kx.ini"
    // and from version 1.0 documents are fitted to (app/ScreenFit.h).
    void SetScreens(std::vector<TWindowRect> screens) { screens_ = std::move(screens); }
    // The main window's place and page, collected before Exit.
    void SetPlacement(int left, int top, int width, int height, int page);
    const TSettings& Settings() const { return settings_; }
    TSettings& Settings() { return settings_; }
    // The settings file read at start and written at exit.
    std::string SettingsFileRead() const { return folders_.ReadFile(SettingsFileName); }
    std::string SettingsFileWritten() const { return folders_.WrittenFile(SettingsFileName); }
    // The settings file for the few keys that windows read themselves; an
    // empty profile when it cannot be read (Start reports that once).
    TIniFile SettingsProfile() const;

    // --- the date ----------------------------------------------------------
    const TDateRec& CurrentDate() const { return currentDate_; }
    // Makes `date` current when its Julian Date lies in the scene range
    // (else the current date stays), gives it to the engine and tells the
    // listener; shows the minor-body message when the date leaves their years.
    void ShowDate(const TDateRec& date);
    // The motion settings ("Motion" in kx.ini, written back at exit): whether
    // the theories get TT (Delta T applied) and whether the chosen minor bodies
    // feel the planets' pull. Recomputes and shows the scene when they change.
    void SetMotion(bool applyDeltaT, bool perturbedMinorBodies);
    // Whether named minor bodies whose elements are more than `years` (1 ..
    // MaxOldElementsYears) years from the date are drawn dimmer ("Elements"
    // in kx.ini); redraws the picture when it changes.
    void SetOldElements(bool dim, int years);
    // One step forward or back; false (and nothing changes) when the step
    // would leave the scene range.
    bool StepForward();
    bool StepBackward();

    // Texts of the current date: "2003/01/05", "09:05", "JD 2452644.878" and
    // the caption "Kestrane   2003 January 5   09:05 UT".
    std::string DateFieldText() const;
    std::string TimeFieldText() const;
    std::string JDText() const;
    std::string Caption() const;

    // --- the Time page -----------------------------------------------------
    Extended TimeStep() const { return timeStep_; }
    int TimeUnit() const { return timeUnit_; }
    bool RealTime() const { return realTime_; }
    // "2 trop. year(s)".
    std::string StepText() const;
    // The text of the step entry as typed (ETimeValue); taken by TakeStep.
    const std::string& StepEntry() const { return stepEntry_; }
    void EditStepEntry(std::string text) { stepEntry_ = std::move(text); }
    // The step entry: a text that reads as a number becomes TimeStep; then
    // the entry shows TimeStep again. Nothing is reported.
    void TakeStep();

    // The arrows of SBDateUpDown, "N", "Z".
    void ArrowForward();
    void ArrowBackward();
    void ShowNow();
    void ZeroTime();
    // The date and time entries; a text that does not parse is rejected
    // silently and the field shows the current value again.
    void EnterDate(std::string_view text);
    void EnterTime(std::string_view text);
    // "Y", "D", "H", "M": unit codes 9, 3, 1, 0.
    void ChooseUnit(int unit);
    void SetRealTime(bool on);

    // --- animation ---------------------------------------------------------
    TAnimation Animation() const { return animation_; }
    bool Reverse() const { return reverse_; }
    const TDateRec& AnimationStart() const { return animationStart_; }
    void StartAnimation();
    void StopAnimation();
    // "wait": down stops the ticks, up lets them run again.
    void PauseAnimation(bool down);
    void SetReverse(bool down);
    // The next animation tick is armed only after the picture of the last one
    // was painted, so a slow frame never queues ticks; it comes one interval
    // after the last tick began, so the steps keep their rate.
    void FramePainted();

    // --- the View and Objects pages -----------------------------------------
    void SetGridMode(int mode);
    void SetPlane(TPlane plane);
    void SetSwitch(bool TSolarSystem::*flag, bool on);
    // Entry of the centre list; SetCenterObject takes a body number.
    void SetCenterEntry(int entry);
    void SetCenterObject(int body);
    // TBDim's position (1..150) and the keys that move it by one.
    int DimPosition() const;
    void SetDimPosition(int position);
    void ZoomIn();
    void ZoomOut();
    // The monitor's "Show": centres on `body` and zooms to a half width of
    // `dim` AU: the zoom scale goes to the position of `dim` (guarded against
    // rounding), then the engine takes `dim` itself when it lies in its range.
    void ShowBody(int body, Extended dim);
    // The mouse in the picture, in fractions of the picture's width from its
    // left and of its height from its top. A drag pans a plane view by the
    // fractions moved; the wheel zooms one step of the zoom scale (steps > 0
    // in, < 0 out, at its ends nothing) around a point of the picture, which
    // keeps its place. "Reset view" shows the centre object in the middle
    // again. The pan is the session's view, which documents do not keep: it
    // changes the picture, not the scene.
    void PanPicture(double across, double down);
    void ZoomAround(int steps, double across, double down);
    void ResetView();
    // TBRotX and TBRotZ in degrees; the keys move them by one only in 3D.
    void SetRotX(int degrees);
    void SetRotZ(int degrees);
    void NudgeRotX(int delta);
    void NudgeRotZ(int delta);

    // The colour fields of the engine (GridColor, BgColor, AxesColor,
    // PerpendicularColor, SunColor) and the colour table's slots.
    void SetViewColor(TColor TSolarSystem::*field, TColor color);
    void SetObjectColor(int slot, TColor color);
    // Planet 0..8.
    void SetPlanetVisible(int planet, bool on);
    // "All" and "None": the nine planets, the satellites and the spacecraft.
    void ShowAllBodies(bool on);

    // --- "&Other objects" ---------------------------------------------------
    // Its rules: the caption, the button states, adding through the name rule.
    TOtherObjects& OtherObjects() { return otherObjects_; }
    const TOtherObjects& OtherObjects() const { return otherObjects_; }
    // "Rem." (and "Remove" on the picture) and "Clear": the list, the
    // monitor and the picture follow.
    void RemoveMinorBody(std::string_view name);
    void ClearMinorBodies();
    // After "Add" in the selection window (whether or not bodies came): the
    // list again with its last entry chosen, the monitor and the picture.
    void MinorBodiesAdded();

    // --- the secondary dialogs -----------------------------------------------
    // The folders whose ".spc" files the spacecraft dialog offers and reads
    // (windows/DialogSteps.h) and documents load: the user's data folder
    // first when the program writes there, then the program folder.
    TSpacecraftFolders SpacecraftFolders() const;
    // A dialog changed the bodies (lines, satellites, spacecraft): the
    // picture is redrawn and the monitor refreshed.
    void BodiesChanged();
    // The picture's "Track" on a body (its name in any letter case): whether
    // it has a track, and the toggle that gives it one (the default span
    // either side of the date) or takes its tracks away, then redraws like
    // BodiesChanged. False, and nothing changed, for a body no track can follow.
    bool HasTrack(const std::string& body) const;
    bool ToggleTrack(const std::string& body);

    // --- documents ---------------------------------------------------------
    const std::string& DocumentName() const { return documentName_; }
    // What a document keeps besides the engine, as last loaded and collected.
    const TDocument& Document() const { return document_; }
    // Reads a document of any version and applies it; after an older one
    // asks whether to convert it (Yes rewrites it as version 1.7). Errors are
    // reported through the prompter.
    TLoadStatus LoadDocument(const std::string& name);
    // ActOpen after the dialog: load, take the name, refresh everything.
    void OpenDocument(const std::string& name);
    // ActSave after the dialog; false (reported) when it could not be written.
    bool SaveDocument(const std::string& name);
    // ActLoadTemplate: "template.sky", which never becomes the current document.
    void LoadTemplate();
    // A file dropped on the window: loaded when IsDroppedDocument.
    bool DropFile(const std::string& name);
    // The proposal of the Open and Save dialogs: the folder of DocumentName
    // and its name part, unless that is "last.sky" (in any case).
    TFileProposal DocumentProposal() const;

    // --- unsaved changes -----------------------------------------------------
    // The scene changed (date, view, bodies, colours, time settings) since it
    // was opened or saved; animation and real-time ticks are no changes.
    bool Modified() const;
    // The scene was edited where no report says so (the description's text).
    void MarkModified();
    // Runs `action` with its reports counting as no edits (the controls
    // showing the state again and giving its values back to it).
    void WithoutEdits(const std::function<void()>& action);
    // The name the caption and the questions give the document: its file
    // name, or "Untitled" for the session's scene ("last.sky") and none.
    std::string DocumentTitle() const;
    // True when the document has a name of its own that Save writes to.
    bool HasDocumentFile() const { return !DocumentProposal().Name.empty(); }
    // Before the scene is replaced (New, Open, Load template, a drop) or the
    // program ends: true when it may go. A changed scene asks "Save changes
    // to X?": Save writes it (to its file, or to the name `chooseName` gives
    // for an untitled one; no name or a failed write keeps the scene),
    // Discard lets it go, Cancel keeps it.
    bool MayReplaceScene(const std::function<std::optional<std::string>()>& chooseName);
    // ActNew: the template scene at the present moment, untitled and unchanged.
    void NewScene();
    // The window caption with the document: "Kestrane   2003 January 5
    // 09:05 UT - scene.sky", and " *" after it while the scene is changed.
    std::string WindowCaption() const;

    // --- timers ------------------------------------------------------------
    void AnimationTick();
    void RealTimeTick();

private:
    void LeaveRealTime() { SetRealTime(false); }
    void ShowStepped(bool forward);
    // False when a plugged window could not take its part (its transfer
    // file failed): the document then counts as not read.
    bool ApplyWindowBlock(const TLoadResult& result);
    // Reads a document and applies it when whole; on failure the scene is
    // unchanged and `error` holds the message, which is not shown yet.
    TLoadStatus ApplyDocumentFile(const std::string& name, TDocumentVersion& version, std::string& error);
    // After an older document: asks whether to rewrite it as version 1.7.
    void OfferConversion(const std::string& name, TDocumentVersion version);
    // The start without a readable start document: "last.sky" when there is
    // one; one that cannot be read is set aside and the user told where.
    // True when it was loaded.
    bool LoadLastScene();
    // Sets an unreadable file of the program (`name`, read from `file`)
    // aside; the sentence that says where. When it cannot be set aside,
    // keepAtExit becomes true: the exit must not write over it.
    std::string KeepUnreadableFile(const std::string& file, std::string_view name, bool& keepAtExit);
    // Raises the plugged windows' errors (the description's transfer file).
    void CollectDocument();
    // CollectDocument, then the save; false (reported) when either fails.
    bool WriteDocument(const std::string& name, unsigned permissionMask = 07777);
    void ReadSettingsFile();
    void WriteSettingsFile();
    void NotifySceneChanged();
    void ArmAnimationTick();

    TSolarSystem& engine_;
    TProgramFolders folders_;
    TPrompter& prompter_;
    TTimer& animationTimer_;
    TTimer& realTimeTimer_;
    std::function<TDateRec()> now_;
    TMainWindowListener noListener_;
    // Every report goes through the tracker of unsaved changes.
    std::unique_ptr<TModifiedTracker> tracker_;
    TMainWindowListener* listener_;
    std::vector<TSceneWindow*> windows_;
    TOtherObjects otherObjects_{engine_, prompter_};
    char decimalSeparator_ = '.';
    std::vector<TWindowRect> screens_;

    TDateRec currentDate_;
    TDateRec animationStart_;
    Extended timeStep_ = 1;
    std::uint8_t timeUnit_ = 3;
    std::string stepEntry_ = "1";
    bool realTime_ = false;
    TAnimation animation_ = TAnimation::Stopped;
    bool reverse_ = false;
    bool awaitingFrame_ = false;

    std::string documentName_;
    TDocument document_;
    // The last scene or the settings file could not be read nor set aside:
    // the exit leaves it.
    bool keepLastScene_ = false;
    bool keepSettingsFile_ = false;
    // The permission bits for others that every document of this run
    // allowed: the last scene is saved with no more than these.
    unsigned scenePermissions_ = 07777;
    TSettings settings_;
};

}  // namespace kestrane
