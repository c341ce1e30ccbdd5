// The main window's state without widgets: the one road of every date
// change, stepping and the typed entries, real time and animation on timers
// fired by hand, the view rules, documents with the conversion question,
// and the start and exit with "kx.ini" and "last.sky".

#include "app/MainWindowState.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "app/TimeSteps.h"
#include "app/ViewControls.h"
#include "foundation/Errors.h"
#include "foundation/FileBytes.h"
#include "foundation/IniFile.h"
#include "model/SpacecraftFile.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/support/CalendarDate.h"
#include "tests/support/ManualTimer.h"
#include "tests/support/ScriptedPrompter.h"

namespace kestrane {
namespace {

using testing::Date;
using testing::DocumentOf;
using testing::TManualTimer;
using testing::TSceneValues;
using testing::TScriptedPrompter;
using testing::TTempFolder;

struct TCountingListener : TMainWindowListener {
    void DateShown() override { ++Dates; }
    void TimeEntriesReset() override { ++EntryResets; }
    void TimeSettingsChanged() override { ++TimeSettings; }
    void ViewChanged() override { ++Views; }
    void ControlsChanged() override { ++Controls; }
    void PlacementChanged() override { ++Placements; }
    int Dates = 0, EntryResets = 0, TimeSettings = 0, Views = 0, Controls = 0, Placements = 0;
};

// A plugged secondary window that records what the state gives it and adds
// its own part to saved documents.
struct TRecordingWindow : TSceneWindow {
    void ApplyDocument(const TDocument& document, TDocumentVersion version) override {
        Applied = document;
        AppliedVersion = version;
    }
    void CollectDocument(TDocument& document) const override { document.Window.MonitorBody = MonitorBody; }
    void SceneChanged(const TSolarSystem&) override { ++Refreshes; }
    void ApplySettings(const TSettings& settings) override { SettingsTable = settings.Table; }
    void CollectSettings(TSettings& settings) const override { settings.MonitorLeft = 77; }
    TDocument Applied;
    TDocumentVersion AppliedVersion = TDocumentVersion::Unknown;
    std::string MonitorBody = "Io (J I)";
    std::string SettingsTable;
    int Refreshes = 0;
};

std::unique_ptr<TAsteroid> Ceres() {
    return std::make_unique<TAsteroid>("Ceres", testing::CeresLikeElements(), 0x008080);
}

class MainWindowStateTest : public ::testing::Test {
protected:
    MainWindowStateTest() : MainWindowStateTest(true) {}
    explicit MainWindowStateTest(bool programFolderWritable)
        : program("program"),
          user("user"),
          state(engine, TProgramFolders(program.Prefix(), user.Prefix(), programFolderWritable), prompter, animation,
                realTime, [this] { return clock; }) {
        state.SetListener(&listener);
    }

    // A scene of the fixtures, in manual mode (their window block asks for real time).
    static TSceneValues Values() {
        TSceneValues values;
        values.Window.RealTime = false;
        return values;
    }

    std::string Shown() const { return DateTimeText(state.CurrentDate()); }
    void WriteDocument(const std::string& file, const TSceneValues& values, TDocumentVersion version) {
        WriteFileAtomically(file, DocumentOf(values, version));
    }

    TSolarSystem engine;
    TTempFolder program;
    TTempFolder user;
    TScriptedPrompter prompter;
    TManualTimer animation;
    TManualTimer realTime;
    TDateRec clock = Date(2010, 6, 1, 12, 30);
    TCountingListener listener;
    TMainWindowState state;
};

// --- the date ----------------------------------------------------------------

TEST_F(MainWindowStateTest, ShowDateTakesDatesOfTheSceneRangeOnlyAndShowsAllTheSame) {
    state.ShowDate(Date(2003, 1, 5, 9, 5));
    EXPECT_EQ(Shown(), "2003/01/05  09:05");
    EXPECT_EQ(DateTimeText(engine.Date()), "2003/01/05  09:05");

    const int shownBefore = listener.Dates;
    for (const Extended jd : {LowestSceneJD - 1, HighestSceneJD + 1}) {
        state.ShowDate(JDToDateRec(0, jd));
        EXPECT_EQ(Shown(), "2003/01/05  09:05");
        EXPECT_EQ(DateTimeText(engine.Date()), "2003/01/05  09:05");
    }
    // The fields are shown again although the date was refused.
    EXPECT_EQ(listener.Dates, shownBefore + 2);
    state.ShowDate(JDToDateRec(0, LowestSceneJD));
    EXPECT_EQ(DateRecToJD(state.CurrentDate()), LowestSceneJD);
    EXPECT_TRUE(prompter.Informed.empty());
}

TEST_F(MainWindowStateTest, TheDateTextsOfTheTimePageAndTheCaption) {
    state.ShowDate(Date(2003, 1, 5, 9, 5));
    EXPECT_EQ(state.DateFieldText(), "2003/01/05");
    EXPECT_EQ(state.TimeFieldText(), "09:05");
    EXPECT_EQ(state.JDText(), "JD 2452644.878");
    EXPECT_EQ(state.Caption(), "Kestrane   2003 January 5   09:05 UT");
    state.SetDecimalSeparator(',');
    EXPECT_EQ(state.JDText(), "JD 2452644,878");
}

// --- stepping and entries ----------------------------------------------------

TEST_F(MainWindowStateTest, TheArrowsStepByTheTypedStepInItsUnit) {
    struct TCase {
        const char* StepEntry;
        int Unit;
        TDateRec From;
        bool Forward;
        const char* Expected;
        const char* StepText;
    };
    const TCase cases[] = {
        {"1", DayUnit, Date(2003, 1, 5, 9, 5), true, "2003/01/06  09:05", "1 day(s)"},
        {"1", DayUnit, Date(2003, 1, 5, 9, 5), false, "2003/01/04  09:05", "1 day(s)"},
        {"1", SiderealYearUnit, Date(2000, 1, 1), true, "2000/12/31  06:09", "1 sid. year(s)"},
        {"0.5", HourUnit, Date(2003, 1, 5, 9, 5), true, "2003/01/05  09:35", "0.5 hour(s)"},
        {"90", MinuteUnit, Date(2003, 1, 5, 23, 0), true, "2003/01/06  00:30", "90 minute(s)"},
        {"-2", DayUnit, Date(2003, 1, 5, 9, 5), true, "2003/01/03  09:05", "-2 day(s)"},
    };
    for (const TCase& c : cases) {
        state.ChooseUnit(c.Unit);
        state.ShowDate(c.From);
        state.EditStepEntry(c.StepEntry);
        c.Forward ? state.ArrowForward() : state.ArrowBackward();
        EXPECT_EQ(Shown(), c.Expected) << c.StepEntry << " " << c.Unit;
        EXPECT_EQ(state.StepText(), c.StepText);
    }
}

TEST_F(MainWindowStateTest, AStepEntryThatIsNoNumberKeepsThePreviousStep) {
    state.EditStepEntry("3");
    state.TakeStep();
    state.EditStepEntry("abc");
    state.ShowDate(Date(2003, 1, 5, 9, 5));
    const int resets = listener.EntryResets;
    state.ArrowForward();
    EXPECT_EQ(state.TimeStep(), 3);
    EXPECT_EQ(state.StepEntry(), "3");  // the entry shows the step again
    EXPECT_GT(listener.EntryResets, resets);
    EXPECT_EQ(Shown(), "2003/01/08  09:05");

    // A number too large for a real number is no step either.
    state.EditStepEntry("1e99999");
    state.TakeStep();
    EXPECT_EQ(state.TimeStep(), 3);
    state.SetDecimalSeparator(',');
    state.EditStepEntry("0,25");
    state.TakeStep();
    EXPECT_EQ(state.TimeStep(), 0.25L);
    EXPECT_EQ(state.StepEntry(), "0,25");
}

TEST_F(MainWindowStateTest, AStepThatWouldLeaveTheRangeIsNotTaken) {
    const TDateRec nearTop = JDToDateRec(0, HighestSceneJD - 0.5L);
    state.ShowDate(nearTop);
    state.ArrowForward();
    EXPECT_EQ(state.CurrentDate(), nearTop);
    EXPECT_FALSE(state.StepForward());

    const TDateRec nearBottom = JDToDateRec(0, LowestSceneJD + 0.5L);
    state.ShowDate(nearBottom);
    state.ArrowBackward();
    EXPECT_EQ(state.CurrentDate(), nearBottom);
    // A negative step crossing the other bound is refused the same way.
    state.EditStepEntry("-1");
    state.ArrowForward();
    EXPECT_EQ(state.CurrentDate(), nearBottom);
}

TEST_F(MainWindowStateTest, AUnitCodeWithoutAUnitStepsNothing) {
    const std::string file = program.File("unit5.sky");
    TSceneValues values = Values();
    values.Window.RealTime = false;
    values.Window.TimeUnit = 5;
    values.Window.TimeStep = 2;
    WriteDocument(file, values, TDocumentVersion::V17);
    state.LoadDocument(file);
    EXPECT_EQ(state.StepText(), "2");
    const TDateRec before = state.CurrentDate();
    state.ArrowForward();
    EXPECT_EQ(DateTimeText(state.CurrentDate()), DateTimeText(before));
}

TEST_F(MainWindowStateTest, ZeroAndNowAndTheTypedDateAndTime) {
    state.ShowDate(Date(2003, 1, 5, 9, 5));
    state.ZeroTime();
    EXPECT_EQ(Shown(), "2003/01/05  00:00");
    state.ShowNow();
    EXPECT_EQ(Shown(), "2010/06/01  12:30");

    state.ShowDate(Date(2003, 1, 5, 9, 5));
    state.EnterDate("2004/2/29");
    EXPECT_EQ(Shown(), "2004/02/29  09:05");  // the time stays
    state.EnterTime("17:45");
    EXPECT_EQ(Shown(), "2004/02/29  17:45");  // the date stays

    // Texts that do not parse, or dates outside the range, are refused
    // silently; the fields show the current date again.
    for (const char* text : {"abc", "2004/13/40", "6001/1/1", ""}) {
        const int resets = listener.EntryResets;
        const int dates = listener.Dates;
        state.EnterDate(text);
        EXPECT_EQ(Shown(), "2004/02/29  17:45") << text;
        EXPECT_EQ(listener.EntryResets + listener.Dates, resets + dates + 1) << text;
    }
    state.EnterDate("-2001/1/1");  // parses, but lies before the scene range
    EXPECT_EQ(Shown(), "2004/02/29  17:45");
    state.EnterTime("25:99");
    EXPECT_EQ(Shown(), "2004/02/29  17:45");
    EXPECT_TRUE(prompter.Informed.empty());
    EXPECT_TRUE(prompter.Errors.empty());
}

// --- real time ---------------------------------------------------------------

TEST_F(MainWindowStateTest, RealTimeShowsThePresentAtOnceAndEveryMinute) {
    state.ShowDate(Date(2003, 1, 5, 9, 5));
    state.SetRealTime(true);
    EXPECT_EQ(Shown(), "2010/06/01  12:30");
    EXPECT_TRUE(realTime.Active());
    EXPECT_TRUE(realTime.Repeating);
    EXPECT_EQ(realTime.IntervalMs, RealTimeIntervalMs);

    clock = Date(2010, 6, 1, 12, 31);
    realTime.Fire();
    EXPECT_EQ(Shown(), "2010/06/01  12:31");

    // The unit buttons and the step entry leave it on; an arrow ends it.
    state.ChooseUnit(HourUnit);
    state.TakeStep();
    EXPECT_TRUE(state.RealTime());
    state.ArrowForward();
    EXPECT_FALSE(state.RealTime());
    EXPECT_FALSE(realTime.Active());
    EXPECT_EQ(Shown(), "2010/06/01  13:31");

    for (auto leave : {&TMainWindowState::ShowNow, &TMainWindowState::ZeroTime}) {
        state.SetRealTime(true);
        (state.*leave)();
        EXPECT_FALSE(state.RealTime());
    }
}

// --- animation ---------------------------------------------------------------

TEST_F(MainWindowStateTest, TheFirstTickShowsMidnightPlusOneStepAndStopReturns) {
    state.ShowDate(Date(2003, 1, 5, 9, 5));
    state.StartAnimation();
    EXPECT_EQ(state.Animation(), TAnimation::Running);
    EXPECT_EQ(Shown(), "2003/01/05  00:00");  // midnight, not shown yet
    EXPECT_EQ(DateTimeText(engine.Date()), "2003/01/05  09:05");
    EXPECT_TRUE(animation.Active());
    EXPECT_FALSE(animation.Repeating);
    EXPECT_EQ(animation.IntervalMs, AnimationIntervalMs);

    animation.Fire();
    EXPECT_EQ(Shown(), "2003/01/06  00:00");
    // The next tick waits for the picture of this one, and counts its
    // interval from the tick before.
    EXPECT_FALSE(animation.Active());
    state.FramePainted();
    EXPECT_TRUE(animation.Active());
    EXPECT_TRUE(animation.AfterLastTick);
    EXPECT_EQ(animation.IntervalMs, AnimationIntervalMs);
    // A paint that no tick asked for arms nothing more.
    const int starts = animation.Starts;
    state.FramePainted();
    EXPECT_EQ(animation.Starts, starts);

    animation.Fire();
    EXPECT_EQ(Shown(), "2003/01/07  00:00");
    state.StopAnimation();
    EXPECT_EQ(state.Animation(), TAnimation::Stopped);
    EXPECT_EQ(Shown(), "2003/01/05  09:05");
    EXPECT_FALSE(animation.Active());
    state.FramePainted();
    EXPECT_FALSE(animation.Active());
}

TEST_F(MainWindowStateTest, ReverseStepsBackAndWaitFreezesTheDate) {
    state.ShowDate(Date(2003, 1, 5, 9, 5));
    state.StartAnimation();
    state.SetReverse(true);
    animation.Fire();
    EXPECT_EQ(Shown(), "2003/01/04  00:00");
    state.FramePainted();

    state.PauseAnimation(true);
    EXPECT_EQ(state.Animation(), TAnimation::Paused);
    EXPECT_FALSE(animation.Fire());
    EXPECT_EQ(Shown(), "2003/01/04  00:00");
    state.PauseAnimation(false);
    EXPECT_TRUE(animation.Fire());
    EXPECT_EQ(Shown(), "2003/01/03  00:00");

    state.StopAnimation();
    EXPECT_FALSE(state.Reverse());  // stop releases "reverse"
}

TEST_F(MainWindowStateTest, EveryAnimationTickLeavesRealTime) {
    state.ShowDate(Date(2003, 1, 5, 9, 5));
    state.StartAnimation();
    state.SetRealTime(true);  // "R" during an animation jumps to the present
    EXPECT_EQ(Shown(), "2010/06/01  12:30");
    animation.Fire();
    EXPECT_FALSE(state.RealTime());
    EXPECT_EQ(Shown(), "2010/06/02  12:30");
}

// --- the minor-body message --------------------------------------------------

TEST_F(MainWindowStateTest, LeavingTheMinorBodyYearsNamesTheBodiesOnce) {
    engine.AsteroidsList.Add(Ceres());
    engine.AsteroidsList.Add(std::make_unique<TAsteroid>("Vesta", testing::CeresLikeElements(), 0x008080));
    state.ShowDate(Date(2050, 12, 31, 12, 0));
    EXPECT_TRUE(engine.CanShowObjects());
    state.ArrowForward();
    ASSERT_EQ(prompter.Informed.size(), 1u);
    EXPECT_EQ(prompter.Informed[0],
              "One or more objects can not be shown for the selected date due to uncertainties in the calculation "
              "of the position(s):\rCeres, Vesta.");
    state.ArrowForward();
    EXPECT_EQ(prompter.Informed.size(), 1u);  // not again while outside
    state.ShowDate(Date(2000, 1, 1));
    state.ShowDate(Date(1949, 12, 31));
    EXPECT_EQ(prompter.Informed.size(), 2u);
}

TEST_F(MainWindowStateTest, WithOnlyTheAllBodiesListTheMessageHasNoNames) {
    ASSERT_TRUE(engine.AsteroidsFullList.Add(testing::CeresLikeElements()));
    state.ShowDate(Date(2050, 12, 31, 12, 0));
    state.ArrowForward();
    ASSERT_EQ(prompter.Informed.size(), 1u);
    EXPECT_TRUE(prompter.Informed[0].ends_with("calculation of the position(s)."));

    // Without minor bodies nothing is said.
    TSolarSystem empty;
    TManualTimer a, r;
    TScriptedPrompter quiet;
    TMainWindowState other(empty, TProgramFolders(program.Prefix(), "", true), quiet, a, r);
    other.ShowDate(Date(2050, 12, 31));
    other.ShowDate(Date(2051, 1, 1));
    EXPECT_TRUE(quiet.Informed.empty());
}

// --- the View and Objects pages ---------------------------------------------

TEST_F(MainWindowStateTest, ShowBodyCentresAndZoomsToTheExactHalfWidthWhereTheEngineTakesIt) {
    TRecordingWindow monitor;
    state.Plug(monitor);
    // A half width made from a zoom position lands on that position, although
    // ln(e^(p/15)) may fall a hair short of p/15.
    for (int p = DimPositionMin; p <= DimPositionMax; ++p) {
        state.ShowBody(SunCenter, DimOfPosition(p));
        ASSERT_EQ(state.DimPosition(), p);
    }
    struct TCase {
        int Body;
        Extended Dim;
        Extended EngineDim;
        int Position;
    };
    const TCase cases[] = {
        {5, 0.0154L, 0.0154L, PositionOfDim(0.0154L)},                    // a satellite: its planet centred
        {SunCenter, 140, DimOfPosition(DimPositionMax), DimPositionMax},  // beyond the engine's range
        {SunCenter, 0.0005L, DimOfPosition(DimPositionMin), DimPositionMin},
    };
    for (const TCase& c : cases) {
        const int refreshes = monitor.Refreshes;
        state.ShowBody(c.Body, c.Dim);
        EXPECT_EQ(engine.CenterObject(), c.Body);
        EXPECT_EQ(engine.Dim(), c.EngineDim) << static_cast<double>(c.Dim);
        EXPECT_EQ(state.DimPosition(), c.Position);
        EXPECT_EQ(monitor.Refreshes, refreshes + 1);
    }
    state.Unplug(monitor);
}

TEST_F(MainWindowStateTest, ZoomKeysMoveTheScaleOnePositionWithinItsEnds) {
    engine.SetDim(2.0L);
    EXPECT_EQ(state.DimPosition(), 97);
    state.ZoomOut();
    EXPECT_EQ(state.DimPosition(), 98);
    EXPECT_NEAR(engine.Dim(), 2.063, 1e-3);
    state.ZoomIn();
    state.ZoomIn();
    EXPECT_EQ(state.DimPosition(), 96);

    state.SetDimPosition(1);
    const Extended smallest = engine.Dim();
    state.ZoomIn();
    EXPECT_EQ(engine.Dim(), smallest);
    state.SetDimPosition(150);
    const Extended largest = engine.Dim();
    state.ZoomOut();
    EXPECT_EQ(engine.Dim(), largest);
}

TEST_F(MainWindowStateTest, RotationKeysWorkOnlyInThe3DView) {
    engine.SetRotX(179);
    state.SetPlane(TPlane::XY);
    state.NudgeRotX(+1);
    EXPECT_NEAR(engine.RotX(), 179, 1e-9);
    state.SetPlane(TPlane::D3);
    state.NudgeRotX(+1);
    EXPECT_NEAR(engine.RotX(), 180, 1e-9);
    state.NudgeRotX(+1);
    EXPECT_NEAR(engine.RotX(), 180, 1e-9);
    state.SetRotZ(-180);
    state.NudgeRotZ(-1);
    EXPECT_NEAR(engine.RotZ(), -180, 1e-9);
    state.NudgeRotZ(+1);
    EXPECT_NEAR(engine.RotZ(), -179, 1e-9);
}

TEST_F(MainWindowStateTest, CentreEntriesAndAllOrNone) {
    TRecordingWindow monitor;
    state.Plug(monitor);
    state.SetCenterEntry(3);
    EXPECT_EQ(engine.CenterObject(), 0);
    EXPECT_EQ(monitor.Refreshes, 1);  // the monitor follows the centre
    state.SetCenterEntry(0);
    EXPECT_EQ(engine.CenterObject(), SunCenter);

    state.ShowAllBodies(false);
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(engine.Planet(i)->Visible);
    EXPECT_FALSE(engine.ShowSatellites);
    EXPECT_FALSE(engine.ShowSpacecrafts);
    state.ShowAllBodies(true);
    EXPECT_TRUE(engine.Planet(8)->Visible && engine.ShowSatellites && engine.ShowSpacecrafts);
    state.Unplug(monitor);
}

// --- documents ---------------------------------------------------------------

TEST_F(MainWindowStateTest, ADocumentBringsItsTimeSettingsAndATropicalYearUnit) {
    const std::string file = program.File("tropical.sky");
    TSceneValues values = Values();
    values.Window.RealTime = false;
    values.Window.TimeUnit = 10 + 256;  // the window keeps the low byte
    values.Window.TimeStep = 2;
    WriteDocument(file, values, TDocumentVersion::V17);
    EXPECT_EQ(state.LoadDocument(file), TLoadStatus::Loaded);
    EXPECT_EQ(state.TimeUnit(), 10);
    EXPECT_EQ(state.StepText(), "2 trop. year(s)");
    EXPECT_EQ(state.StepEntry(), "2");
    EXPECT_EQ(state.DocumentName(), file);
    EXPECT_EQ(DateRecToJD(state.CurrentDate()), values.JD);
    EXPECT_TRUE(prompter.Asked.empty());  // a current document is not offered for conversion

    state.ShowDate(Date(2000, 1, 1));
    state.ArrowForward();
    EXPECT_NEAR(DateRecToJD(state.CurrentDate()), DateRecToJD(Date(2000, 1, 1)) + 2 * 365.24219879L, 1.0 / 86400);
    state.ChooseUnit(DayUnit);
    EXPECT_EQ(state.StepText(), "2 day(s)");
}

TEST_F(MainWindowStateTest, AnOlderDocumentIsConvertedOnlyWhenTheAnswerIsYes) {
    for (const bool yes : {false, true}) {
        const std::string file = program.File(yes ? "yes.sky" : "no.sky");
        WriteDocument(file, Values(), TDocumentVersion::V15);
        const std::vector<std::uint8_t> before = ReadFileBytes(file);
        prompter.AnswerNext(yes);
        EXPECT_EQ(state.LoadDocument(file), TLoadStatus::Loaded);
        ASSERT_FALSE(prompter.Asked.empty());
        EXPECT_EQ(prompter.Asked.back(),
                  "This file was written by version 1.5 of Kestrane.\r\nConvert the file to the current file format?");
        const std::vector<std::uint8_t> after = ReadFileBytes(file);
        if (yes) {
            EXPECT_EQ(DetectVersion(after), TDocumentVersion::V17);
        } else {
            EXPECT_EQ(after, before);
        }
    }
    EXPECT_TRUE(prompter.Unexpected.empty());
    EXPECT_EQ(ConversionQuestion(TDocumentVersion::V10).substr(0, 50),
              "This file was written by version 1.0 or 1.1 of Kes");
}

TEST_F(MainWindowStateTest, WhatNoWindowTakesGoesBackOutUnchanged) {
    const std::string file = program.File("scene.sky");
    TSceneValues values = Values();
    values.Window.RealTime = false;
    WriteDocument(file, values, TDocumentVersion::V17);
    state.LoadDocument(file);
    const std::string copy = program.File("copy.sky");
    ASSERT_TRUE(state.SaveDocument(copy));
    TSolarSystem other;
    const TLoadResult again = LoadDocument(copy, other, program.Prefix());
    ASSERT_EQ(again.Status, TLoadStatus::Loaded);
    EXPECT_EQ(again.Document.Description, values.Description);
    EXPECT_EQ(again.Document.Window.MonitorBody, "Mars");
    EXPECT_TRUE(again.Document.Window.ShowAllObjects);
    EXPECT_EQ(again.Document.Window.TimeStep, values.Window.TimeStep);
    EXPECT_EQ(state.DocumentName(), copy);
}

TEST_F(MainWindowStateTest, PluggedWindowsTakeAndGiveTheirPartOfADocument) {
    TRecordingWindow monitor;
    state.Plug(monitor);
    const std::string file = program.File("v16.sky");
    WriteDocument(file, Values(), TDocumentVersion::V16);
    prompter.AnswerNext(false);
    state.LoadDocument(file);
    EXPECT_EQ(monitor.AppliedVersion, TDocumentVersion::V16);
    EXPECT_EQ(monitor.Applied.Window.Table, "Comets.db");
    EXPECT_GE(monitor.Refreshes, 1);

    const std::string saved = program.File("saved.sky");
    state.SaveDocument(saved);
    TSolarSystem other;
    EXPECT_EQ(LoadDocument(saved, other, program.Prefix()).Document.Window.MonitorBody, "Io (J I)");
    state.Unplug(monitor);
}

// A window whose transfer file fails (the description's "~tmp.rtf").
struct TFailingWindow : TSceneWindow {
    void ApplyDocument(const TDocument&, TDocumentVersion) override {
        if (FailApply) throw Exception("Could not create file ~tmp.rtf.");
    }
    void CollectDocument(TDocument&) const override {
        if (FailCollect) throw Exception("Could not create file ~tmp.rtf.");
    }
    bool FailApply = false;
    bool FailCollect = false;
};

TEST_F(MainWindowStateTest, AWindowThatCannotTakeOrGiveItsPartFailsTheReadOrTheSave) {
    TFailingWindow window;
    state.Plug(window);
    const std::string file = program.File("scene.sky");
    WriteDocument(file, Values(), TDocumentVersion::V17);

    window.FailApply = true;
    EXPECT_EQ(state.LoadDocument(file), TLoadStatus::ReadError);
    EXPECT_EQ(prompter.Errors, std::vector<std::string>{"Error reading file " + file + "."});
    EXPECT_EQ(state.DocumentName(), "");
    EXPECT_EQ(DateRecToJD(state.CurrentDate()), Values().JD);  // the engine block was read

    window.FailApply = false;
    window.FailCollect = true;
    const std::string copy = program.File("copy.sky");
    EXPECT_FALSE(state.SaveDocument(copy));
    EXPECT_EQ(prompter.Errors.back(), "Could not create file " + copy + ".");
    EXPECT_FALSE(std::filesystem::exists(copy));
    // Loading still works: the part the window gave last stands in.
    EXPECT_EQ(state.LoadDocument(file), TLoadStatus::Loaded);
    state.Unplug(window);
}

TEST_F(MainWindowStateTest, FailedLoadsAndSavesAreReported) {
    state.ShowDate(Date(2003, 1, 5, 9, 5));
    const std::string missing = program.File("missing.sky");
    EXPECT_EQ(state.LoadDocument(missing), TLoadStatus::CannotOpen);
    ASSERT_EQ(prompter.Errors.size(), 1u);
    EXPECT_EQ(Shown(), "2003/01/05  09:05");
    EXPECT_EQ(state.DocumentName(), "");
    // Open takes the name even after a failed read.
    state.OpenDocument(missing);
    EXPECT_EQ(state.DocumentName(), missing);

    const std::string damaged = program.File("damaged.sky");
    std::vector<std::uint8_t> bytes = DocumentOf(Values(), TDocumentVersion::V17);
    bytes.resize(bytes.size() / 2);
    WriteFileAtomically(damaged, bytes);
    EXPECT_EQ(state.LoadDocument(damaged), TLoadStatus::ReadError);
    EXPECT_EQ(prompter.Errors.back(), "Error reading file " + damaged + ".");
    EXPECT_EQ(state.DocumentName(), missing);
    // The date read before the damage is in force and shown.
    EXPECT_EQ(DateRecToJD(state.CurrentDate()), Values().JD);

    const std::string unwritable = program.File("no/such/folder/x.sky");
    EXPECT_FALSE(state.SaveDocument(unwritable));
    EXPECT_EQ(prompter.Errors.back(), "Could not create file " + unwritable + ".");
    EXPECT_EQ(state.DocumentName(), missing);
}

TEST_F(MainWindowStateTest, TheTemplateNeverBecomesTheCurrentDocument) {
    WriteDocument(program.File("template.sky"), Values(), TDocumentVersion::V17);
    state.LoadTemplate();
    EXPECT_EQ(DateRecToJD(state.CurrentDate()), Values().JD);
    EXPECT_EQ(state.DocumentName(), program.File("last.sky"));
    EXPECT_EQ(state.DocumentProposal().Name, "");
    EXPECT_EQ(state.DocumentProposal().Folder, program.Path.string());

    state.OpenDocument(program.File("Notes/My Scene.SKY"));
    EXPECT_EQ(state.DocumentProposal().Name, "My Scene.SKY");
    EXPECT_EQ(state.DocumentProposal().Folder, program.File("Notes"));
    state.OpenDocument(program.File("LAST.SKY"));
    EXPECT_EQ(state.DocumentProposal().Name, "");
}

TEST_F(MainWindowStateTest, OnlyDroppedFilesEndingExactlyInSkyAreLoaded) {
    const std::string lower = program.File("scene.sky");
    const std::string upper = program.File("scene.SKY");
    WriteDocument(lower, Values(), TDocumentVersion::V17);
    WriteDocument(upper, Values(), TDocumentVersion::V17);
    EXPECT_FALSE(state.DropFile(upper));
    EXPECT_EQ(state.DocumentName(), "");
    EXPECT_TRUE(state.DropFile(lower));
    EXPECT_EQ(state.DocumentName(), lower);

    EXPECT_TRUE(IsDroppedDocument("/a.b/scene.sky"));
    EXPECT_FALSE(IsDroppedDocument("/a.sky/scene"));
    EXPECT_FALSE(IsDroppedDocument("scene.sky.bak"));
}

TEST_F(MainWindowStateTest, SpacecraftFilesAreSoughtWhereTheProgramWritesFirst) {
    EXPECT_EQ(state.SpacecraftFolders(), TSpacecraftFolders{program.Prefix()});
    TSolarSystem other;
    TManualTimer a, r;
    TMainWindowState installed(other, TProgramFolders(program.Prefix(), user.Prefix(), false), prompter, a, r);
    EXPECT_EQ(installed.SpacecraftFolders(), (TSpacecraftFolders{user.Prefix(), program.Prefix()}));
}

// --- start and exit ----------------------------------------------------------

TEST(StartArguments, TheFirstArgumentIsAStartDateOnlyWhenItIsInRange) {
    struct TCase {
        std::vector<std::string> Args;
        std::optional<Extended> JD;
        const char* Document;
    };
    const TCase cases[] = {
        {{}, std::nullopt, ""},
        {{"2451545", "my", "scene.sky"}, 2451545.0L, "my scene.sky"},
        {{"12", "my", "scene.sky"}, std::nullopt, "12 my scene.sky"},
        {{"990924.5"}, 990924.5L, ""},
        {{"3912515.5", " x.sky "}, 3912515.5L, "x.sky"},
        {{"3912516", "x.sky"}, std::nullopt, "3912516 x.sky"},
        {{"abc"}, std::nullopt, "abc"},
        {{"  ", ""}, std::nullopt, ""},
    };
    for (const TCase& c : cases) {
        const TStartArguments start = ParseStartArguments(c.Args);
        EXPECT_EQ(start.JD, c.JD) << ::testing::PrintToString(c.Args);
        EXPECT_EQ(start.Document, c.Document) << ::testing::PrintToString(c.Args);
    }
    EXPECT_EQ(ParseStartArguments({"2451545,5"}, ',').JD, 2451545.5L);
    EXPECT_FALSE(ParseStartArguments({"2451545,5"}, '.').JD);
}

TEST(StartArguments, OptionsRunTheProgramWithoutWindows) {
    EXPECT_TRUE(IsWindowCommandLine({}));
    EXPECT_TRUE(IsWindowCommandLine({"2451545", "my scene.sky"}));
    EXPECT_FALSE(IsWindowCommandLine({"--help"}));
    EXPECT_FALSE(IsWindowCommandLine({"scene.sky", "--render", "x.png"}));
}

TEST_F(MainWindowStateTest, AFirstStartAndExitWriteTheSettingsAndTheLastScene) {
    state.Start({});
    EXPECT_TRUE(prompter.Errors.empty());  // no last scene yet: nothing to report
    EXPECT_EQ(state.Settings().Page, 1);
    EXPECT_EQ(state.Settings().DatabasePath, program.Prefix());
    state.ShowDate(Date(2003, 1, 5, 9, 5));
    state.SetPlacement(10, 20, 800, 644, 2);
    state.Exit();
    EXPECT_TRUE(prompter.Errors.empty());

    const TIniFile ini(program.File("kx.ini"));
    EXPECT_EQ(ini.ReadInteger("MainForm", "Width", 0), 800);
    EXPECT_EQ(ini.ReadInteger("MainForm", "Page", 0), 2);
    TSolarSystem next;
    ASSERT_EQ(LoadDocument(program.File("last.sky"), next, program.Prefix()).Status, TLoadStatus::Loaded);
    EXPECT_EQ(DateTimeText(next.Date()), "2003/01/05  09:05");

    // The next start reads them back.
    TSolarSystem engine2;
    TManualTimer a, r;
    TScriptedPrompter p;
    TMainWindowState second(engine2, TProgramFolders(program.Prefix(), "", true), p, a, r);
    second.Start({});
    EXPECT_EQ(second.Settings().MainWidth, 800);
    EXPECT_EQ(DateTimeText(second.CurrentDate()), "2003/01/05  09:05");
    EXPECT_EQ(second.DocumentName(), program.File("last.sky"));
}

TEST_F(MainWindowStateTest, AStartDateAppliesToTheStartDocument) {
    const std::string file = program.File("my scene.sky");
    WriteDocument(file, Values(), TDocumentVersion::V17);
    state.Start({"2451545", file.substr(0, file.size() - 10), "scene.sky"});
    EXPECT_EQ(state.DocumentName(), file);
    EXPECT_EQ(DateRecToJD(state.CurrentDate()), 2451545.0L);
    EXPECT_EQ(engine.CenterObject(), Values().CenterObject);

    // A start document that cannot be opened leaves the date unapplied.
    const TDateRec before = state.CurrentDate();
    state.Start({"2451000", program.File("missing.sky")});
    EXPECT_EQ(prompter.Errors.size(), 1u);
    EXPECT_EQ(state.CurrentDate(), before);
}

TEST_F(MainWindowStateTest, SettingsThatCannotBeWrittenAreReportedAndTheLastSceneIsSavedAllTheSame) {
    std::filesystem::create_directory(program.File("kx.ini"));
    state.Start({});
    prompter.Errors.clear();
    state.ShowDate(Date(2003, 1, 5, 9, 5));
    state.Exit();
    ASSERT_EQ(prompter.Errors.size(), 1u);
    EXPECT_NE(prompter.Errors[0].find("kx.ini"), std::string::npos);
    TSolarSystem next;
    ASSERT_EQ(LoadDocument(program.File("last.sky"), next, program.Prefix()).Status, TLoadStatus::Loaded);
    EXPECT_EQ(DateTimeText(next.Date()), "2003/01/05  09:05");
}

TEST_F(MainWindowStateTest, PluggedWindowsTakeTheirSettingsAtStartAndGiveThemAtExit) {
    TRecordingWindow monitor;
    state.Plug(monitor);
    state.Start({});
    EXPECT_EQ(monitor.SettingsTable, "MPC (10000).db");
    state.Exit();
    EXPECT_EQ(TIniFile(program.File("kx.ini")).ReadInteger("MonitorForm", "Left", 0), 77);
    state.Unplug(monitor);
}

class ReadOnlyProgramFolder : public MainWindowStateTest {
protected:
    ReadOnlyProgramFolder() : MainWindowStateTest(false) {}
};

TEST_F(ReadOnlyProgramFolder, FilesGoToTheUserFolderAndAreReadFromThereFirst) {
    // The installed program folder holds a last scene of its own.
    WriteDocument(program.File("last.sky"), Values(), TDocumentVersion::V17);
    state.Start({});
    EXPECT_EQ(DateRecToJD(state.CurrentDate()), Values().JD);
    state.ShowDate(Date(2003, 1, 5, 9, 5));
    state.Exit();
    EXPECT_TRUE(prompter.Errors.empty());
    EXPECT_TRUE(std::filesystem::exists(user.File("kx.ini")));
    EXPECT_TRUE(std::filesystem::exists(user.File("last.sky")));
    EXPECT_FALSE(std::filesystem::exists(program.File("kx.ini")));

    TSolarSystem engine2;
    TManualTimer a, r;
    TScriptedPrompter p;
    TMainWindowState second(engine2, TProgramFolders(program.Prefix(), user.Prefix(), false), p, a, r);
    second.Start({});
    EXPECT_EQ(DateTimeText(second.CurrentDate()), "2003/01/05  09:05");
}

TEST_F(ReadOnlyProgramFolder, DocumentsFindSpacecraftInTheFoldersOfTheSpacecraftDialog) {
    // One spacecraft that came with the program, one the user made.
    const TSpacecraftFileData data = testing::ProbeSpacecraft();
    WriteSpacecraftFile(program.File("shipped.spc"), data);
    std::filesystem::create_directories(user.Path);
    WriteSpacecraftFile(user.File("made.spc"), data);
    TSceneValues values = Values();
    values.Spacecraft = {"made.spc", "shipped.spc"};
    WriteDocument(program.File("scene.sky"), values, TDocumentVersion::V17);
    EXPECT_EQ(state.LoadDocument(program.File("scene.sky")), TLoadStatus::Loaded);
    ASSERT_EQ(engine.SpacecraftsList.Count(), 2u);
    EXPECT_EQ(std::filesystem::path(engine.SpacecraftsList[0].FileName), user.Path / "made.spc");
    EXPECT_EQ(std::filesystem::path(engine.SpacecraftsList[1].FileName), program.Path / "shipped.spc");
}

}  // namespace
}  // namespace kestrane
