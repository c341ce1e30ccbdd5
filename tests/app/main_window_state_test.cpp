// The main window's state without widgets: the one road of every date
// change, stepping and the typed entries, real time and animation on timers
// fired by hand, the minor-body message and the view rules.

#include "app/MainWindowState.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/TimeSteps.h"
#include "app/ViewControls.h"
#include "foundation/Errors.h"
#include "tests/app/MainWindowStateFixture.h"

namespace kestrane {
namespace {

using testing::Ceres;
using testing::Date;
using testing::MainWindowStateTest;
using testing::TManualTimer;
using testing::TRecordingWindow;
using testing::TSceneValues;
using testing::TScriptedPrompter;

// --- the date ----------------------------------------------------------------

TEST_F(MainWindowStateTest, ShowDateTakesDatesOfTheSceneRangeOnlyAndShowsAllTheSame) {
    // A valid date has to reach both the state and the engine. The test reads both, because the
    // fields could show the new date while the picture stayed on the old one.
    state.ShowDate(Date(2003, 1, 5, 9, 5));
    EXPECT_EQ(Shown(), "2003/01/05  09:05");
    EXPECT_EQ(DateTimeText(engine.Date()), "2003/01/05  09:05");

    // The count is taken after the accepted date, so the two refusals in the loop must add exactly
    // two date reports.
    const int shownBefore = listener.Dates;
    for (const Extended jd : {LowestSceneJD - 1, HighestSceneJD + 1}) {
        state.ShowDate(JDToDateRec(0, jd));
        EXPECT_EQ(Shown(), "2003/01/05  09:05");
        EXPECT_EQ(DateTimeText(engine.Date()), "2003/01/05  09:05");
    }
    // The fields are shown again although the date was refused.
    EXPECT_EQ(listener.Dates, shownBefore + 2);
    // The bound itself belongs to the range: one day below LowestSceneJD was refused above, the
    // bound is taken. None of the three calls may have opened a message, so a refusal is silent.
    state.ShowDate(JDToDateRec(0, LowestSceneJD));
    EXPECT_EQ(DateRecToJD(state.CurrentDate()), LowestSceneJD);
    EXPECT_TRUE(prompter.Informed.empty());
}

TEST_F(MainWindowStateTest, TheDateTextsOfTheTimePageAndTheCaption) {
    // 2003 January 5 begins at JD 2452644.5. The 545 minutes to 09:05 are 0.378 of a day, which
    // gives the 2452644.878 expected below.
    state.ShowDate(Date(2003, 1, 5, 9, 5));
    EXPECT_EQ(state.DateFieldText(), "2003/01/05");
    EXPECT_EQ(state.TimeFieldText(), "09:05");
    EXPECT_EQ(state.JDText(), "JD 2452644.878");
    EXPECT_EQ(state.Caption(), "Kestrane   2003 January 5   09:05 UT");
    // The separator applies to the next text asked for; the date need not be shown again.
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
    // A sidereal year is about 365.256 days. From midnight on 2000 January 1, 365 days lead to
    // December 31 of that leap year, and the remaining 0.256 day is the 06:09. The 90 minutes
    // cross midnight, and a negative step makes the forward arrow go back.
    const TCase cases[] = {
        {"1", DayUnit, Date(2003, 1, 5, 9, 5), true, "2003/01/06  09:05", "1 day(s)"},
        {"1", DayUnit, Date(2003, 1, 5, 9, 5), false, "2003/01/04  09:05", "1 day(s)"},
        {"1", SiderealYearUnit, Date(2000, 1, 1), true, "2000/12/31  06:09", "1 sid. year(s)"},
        {"0.5", HourUnit, Date(2003, 1, 5, 9, 5), true, "2003/01/05  09:35", "0.5 hour(s)"},
        {"90", MinuteUnit, Date(2003, 1, 5, 23, 0), true, "2003/01/06  00:30", "90 minute(s)"},
        {"-2", DayUnit, Date(2003, 1, 5, 9, 5), true, "2003/01/03  09:05", "-2 day(s)"},
    };
    for (const TCase& c : cases) {
        // Unit and step carry over from one case to the next, so each case sets both, and the
        // start date as well, before it presses an arrow.
        state.ChooseUnit(c.Unit);
        state.ShowDate(c.From);
        state.EditStepEntry(c.StepEntry);
        // Typing alone does not change the step. The arrow takes the typed entry first and then
        // moves the date, so no TakeStep is needed here.
        c.Forward ? state.ArrowForward() : state.ArrowBackward();
        EXPECT_EQ(Shown(), c.Expected) << c.StepEntry << " " << c.Unit;
        EXPECT_EQ(state.StepText(), c.StepText);
    }
}

TEST_F(MainWindowStateTest, AStepEntryThatIsNoNumberKeepsThePreviousStep) {
    // TakeStep makes 3 the step in force. It differs from the initial 1, so the checks below can
    // tell a kept step from one set back to its default.
    state.EditStepEntry("3");
    state.TakeStep();
    state.EditStepEntry("abc");
    state.ShowDate(Date(2003, 1, 5, 9, 5));
    // Counted just before the arrow, so the increase checked below comes from the arrow refusing
    // "abc".
    const int resets = listener.EntryResets;
    state.ArrowForward();
    // The arrow still moves the date, with the step kept from before: January 5 plus 3 days is
    // January 8.
    EXPECT_EQ(state.TimeStep(), 3);
    EXPECT_EQ(state.StepEntry(), "3");  // the entry shows the step again
    EXPECT_GT(listener.EntryResets, resets);
    EXPECT_EQ(Shown(), "2003/01/08  09:05");

    // A number too large for a real number is no step either, nor one that a
    // document could not bring back (beyond every scene date in minutes).
    for (const char* entry : {"1e99999", "1e300", "-1e11", "nan", "inf"}) {
        // 1e300 is finite and -1e11 is an ordinary number, so a check for overflow alone would let
        // both pass. The negative one shows that the limit holds for the size of the step,
        // whatever its sign.
        state.EditStepEntry(entry);
        state.TakeStep();
        EXPECT_EQ(state.TimeStep(), 3) << entry;
    }
    // The separator governs both directions: "0,25" is read as a quarter and written back with the
    // comma. A quarter has an exact binary form, so it can be compared for equality.
    state.SetDecimalSeparator(',');
    state.EditStepEntry("0,25");
    state.TakeStep();
    EXPECT_EQ(state.TimeStep(), 0.25L);
    EXPECT_EQ(state.StepEntry(), "0,25");
}

TEST_F(MainWindowStateTest, AStepThatWouldLeaveTheRangeIsNotTaken) {
    // The step is still the initial one day. Half a day below the top, a forward step would end
    // half a day beyond it.
    const TDateRec nearTop = JDToDateRec(0, HighestSceneJD - 0.5L);
    state.ShowDate(nearTop);
    state.ArrowForward();
    // The date stays where it was and is not moved to the bound. StepForward reports the same
    // refusal through its result.
    EXPECT_EQ(state.CurrentDate(), nearTop);
    EXPECT_FALSE(state.StepForward());

    // The mirror case: one day back from here would end half a day below the lowest date.
    const TDateRec nearBottom = JDToDateRec(0, LowestSceneJD + 0.5L);
    state.ShowDate(nearBottom);
    state.ArrowBackward();
    EXPECT_EQ(state.CurrentDate(), nearBottom);
    // A negative step crossing the other bound is refused the same way.
    state.EditStepEntry("-1");
    // The range check must look at the resulting date, not at the arrow pressed: forward by -1 day
    // also ends half a day below the bottom.
    state.ArrowForward();
    EXPECT_EQ(state.CurrentDate(), nearBottom);
}

TEST_F(MainWindowStateTest, ADocumentWithAUnitCodeWithoutAUnitIsRefused) {
    const std::string file = program.File("unit5.sky");
    TSceneValues values = Values();
    // Real time is switched off and the step set to 2, so that a load which took over part of the
    // document would show in the checks below.
    values.Window.RealTime = false;
    values.Window.TimeUnit = 5;
    values.Window.TimeStep = 2;
    WriteDocument(file, values, TDocumentVersion::V17);
    EXPECT_EQ(state.LoadDocument(file), TLoadStatus::ReadError);
    EXPECT_EQ(prompter.Errors, std::vector<std::string>{"Error reading file " + file + "."});
    // The refusal comes before anything is taken over: the step is 1 and not the document's 2, and
    // the unit is still the day.
    EXPECT_EQ(state.StepText(), "1 day(s)");
    // The old unit must also still work for stepping, not just for the text: one arrow moves the
    // date by exactly one day.
    const TDateRec before = state.CurrentDate();
    state.ArrowForward();
    EXPECT_EQ(DateRecToJD(state.CurrentDate()), DateRecToJD(before) + 1);
}

TEST_F(MainWindowStateTest, ZeroAndNowAndTheTypedDateAndTime) {
    state.ShowDate(Date(2003, 1, 5, 9, 5));
    // Only the time of day is cleared; ShowNow below replaces date and time together from the
    // test's clock.
    state.ZeroTime();
    EXPECT_EQ(Shown(), "2003/01/05  00:00");
    state.ShowNow();
    EXPECT_EQ(Shown(), "2010/06/01  12:30");

    state.ShowDate(Date(2003, 1, 5, 9, 5));
    // February 29 exists only in a leap year, so this entry also checks that a real leap day is
    // not refused.
    state.EnterDate("2004/2/29");
    EXPECT_EQ(Shown(), "2004/02/29  09:05");  // the time stays
    state.EnterTime("17:45");
    EXPECT_EQ(Shown(), "2004/02/29  17:45");  // the date stays

    // Texts that do not parse, or dates outside the range, are refused
    // silently; the fields show the current date again.
    for (const char* text : {"abc", "2004/13/40", "6001/1/1", ""}) {
        // A refused entry may be answered by an entry reset or by a date report. The sum below
        // accepts either one, but not both and not neither.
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
    // The checks on both lists cover all entries above: neither an information nor an error
    // message came up.
    EXPECT_TRUE(prompter.Informed.empty());
    EXPECT_TRUE(prompter.Errors.empty());
}

// --- real time ---------------------------------------------------------------

TEST_F(MainWindowStateTest, RealTimeShowsThePresentAtOnceAndEveryMinute) {
    // A date years away from the test's clock makes the jump to the present visible.
    state.ShowDate(Date(2003, 1, 5, 9, 5));
    state.SetRealTime(true);
    EXPECT_EQ(Shown(), "2010/06/01  12:30");
    EXPECT_TRUE(realTime.Active());
    // The timer repeats by itself, unlike the animation timer, which is armed anew for each tick.
    EXPECT_TRUE(realTime.Repeating);
    EXPECT_EQ(realTime.IntervalMs, RealTimeIntervalMs);

    // Moving the clock changes nothing on its own; the tick reads it and shows the new minute.
    clock = Date(2010, 6, 1, 12, 31);
    realTime.Fire();
    EXPECT_EQ(Shown(), "2010/06/01  12:31");

    // The unit buttons and the step entry leave it on; an arrow ends it.
    state.ChooseUnit(HourUnit);
    // Taking the step again is not a date change, so real time goes on.
    state.TakeStep();
    EXPECT_TRUE(state.RealTime());
    state.ArrowForward();
    EXPECT_FALSE(state.RealTime());
    EXPECT_FALSE(realTime.Active());
    // The arrow steps from the date real time showed last, by the unit chosen above: 12:31 plus
    // one hour is 13:31.
    EXPECT_EQ(Shown(), "2010/06/01  13:31");

    for (auto leave : {&TMainWindowState::ShowNow, &TMainWindowState::ZeroTime}) {
        // Real time has to be switched on in every pass, because the action of the pass before has
        // ended it.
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
    // Starting changes the state's date only. The engine, and with it the picture, keeps 09:05
    // until the first tick.
    EXPECT_EQ(DateTimeText(engine.Date()), "2003/01/05  09:05");
    EXPECT_TRUE(animation.Active());
    // The timer fires once. FramePainted arms it again, so a slow picture delays the ticks instead
    // of letting them pile up.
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
    // Stop brings back the date from before the start with its time of day, not the midnight the
    // animation counted from.
    EXPECT_EQ(Shown(), "2003/01/05  09:05");
    EXPECT_FALSE(animation.Active());
    // The last tick was still waiting for its picture when the animation stopped. That late paint
    // must not arm the timer again.
    state.FramePainted();
    EXPECT_FALSE(animation.Active());
}

TEST_F(MainWindowStateTest, ReverseStepsBackAndWaitFreezesTheDate) {
    state.ShowDate(Date(2003, 1, 5, 9, 5));
    state.StartAnimation();
    // The direction may change while the animation runs and counts from the next tick: midnight of
    // January 5 less one day is January 4.
    state.SetReverse(true);
    animation.Fire();
    EXPECT_EQ(Shown(), "2003/01/04  00:00");
    // The paint arms the timer, so the pause below has a pending tick to cancel.
    state.FramePainted();

    state.PauseAnimation(true);
    EXPECT_EQ(state.Animation(), TAnimation::Paused);
    // Fire returns false because no tick is armed while paused.
    EXPECT_FALSE(animation.Fire());
    EXPECT_EQ(Shown(), "2003/01/04  00:00");
    // Going on arms the timer at once. No paint is due after a pause, so waiting for one would
    // leave the animation standing still.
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
    // The tick steps from the date now shown, not from the animation's own midnight: June 1 12:30
    // plus one day is June 2 12:30.
    animation.Fire();
    EXPECT_FALSE(state.RealTime());
    EXPECT_EQ(Shown(), "2010/06/02  12:30");
}

// --- the minor-body message --------------------------------------------------

TEST_F(MainWindowStateTest, LeavingTheMinorBodyYearsNamesTheBodiesOnce) {
    engine.AsteroidsList.Add(Ceres());
    engine.AsteroidsList.Add(std::make_unique<TAsteroid>("Vesta", testing::CeresLikeElements(), 0x008080));
    // This is the last day on which minor bodies can be shown; one day more leads into 2051 and
    // out of their years.
    state.ShowDate(Date(2050, 12, 31, 12, 0));
    EXPECT_TRUE(engine.CanShowObjects());
    state.ArrowForward();
    ASSERT_EQ(prompter.Informed.size(), 1u);
    // The names follow a carriage return, in list order, separated by commas and closed by a full
    // stop.
    EXPECT_EQ(prompter.Informed[0],
              "One or more objects can not be shown for the selected date due to uncertainties in the calculation "
              "of the position(s):\rCeres, Vesta.");
    state.ArrowForward();
    EXPECT_EQ(prompter.Informed.size(), 1u);  // not again while outside
    // Coming back into the years makes the message ready again, so leaving them at the other end,
    // in 1949, gives the second one.
    state.ShowDate(Date(2000, 1, 1));
    state.ShowDate(Date(1949, 12, 31));
    EXPECT_EQ(prompter.Informed.size(), 2u);
}

TEST_F(MainWindowStateTest, WithOnlyTheAllBodiesListTheMessageHasNoNames) {
    ASSERT_TRUE(engine.AsteroidsFullList.Add(testing::CeresLikeElements()));
    state.ShowDate(Date(2050, 12, 31, 12, 0));
    state.ArrowForward();
    ASSERT_EQ(prompter.Informed.size(), 1u);
    // With no names to list, the sentence ends in a full stop where the other form has a colon and
    // the names.
    EXPECT_TRUE(prompter.Informed[0].ends_with("calculation of the position(s)."));

    // Without minor bodies nothing is said.
    TSolarSystem empty;
    // The second state gets its own timers and prompter, so the messages of the fixture's state
    // cannot mix with its own. All are declared before it and therefore outlive it.
    TManualTimer a, r;
    TScriptedPrompter quiet;
    TMainWindowState other(empty, TProgramFolders(program.Prefix(), "", true), quiet, a, r);
    other.ShowDate(Date(2050, 12, 31));
    // The same crossing from 2050 to 2051 that raised the message above.
    other.ShowDate(Date(2051, 1, 1));
    EXPECT_TRUE(quiet.Informed.empty());
}

// --- the View and Objects pages ---------------------------------------------

// --- "&Other objects" ---------------------------------------------------------

TEST_F(MainWindowStateTest, RemoveClearAndAddReportTheListTheMonitorAndThePicture) {
    // The monitor is local to the test while the state belongs to the fixture and lives longer, so
    // it must be unplugged before the test ends.
    TRecordingWindow monitor;
    state.Plug(monitor);
    engine.AsteroidsList.Add(Ceres());
    engine.AsteroidsList.Add(std::make_unique<TAsteroid>("Vesta", testing::CeresLikeElements(), 0x008080));
    engine.AsteroidsList.Add(Ceres());
    // The steps run in order on one list, and each expected content builds on the step before.
    // Ceres is in the list twice, so its removal must take both entries.
    const struct {
        const char* What;
        std::function<void()> Action;
        std::vector<std::string> Left;
        bool ChooseLast;
    } steps[] = {
        {"Rem. frees every body of the name", [&] { state.RemoveMinorBody("Ceres"); }, {"Vesta"}, false},
        {"Rem. of an unknown name", [&] { state.RemoveMinorBody("Pallas"); }, {"Vesta"}, false},
        {"Add",
         [&] {
             state.OtherObjects().AddBody({"Juno", testing::CeresLikeElements()});
             // AddBody is followed by one closing report, which keeps the listener and the monitor
             // at a single update.
             state.MinorBodiesAdded();
         },
         {"Vesta", "Juno"},
         true},
        {"Clear", [&] { state.ClearMinorBodies(); }, {}, false},
    };
    for (const auto& step : steps) {
        // The counters start afresh in each step, so the exact counts below belong to that step
        // alone.
        listener = {};
        monitor.Refreshes = 0;
        step.Action();
        EXPECT_EQ(state.OtherObjects().Names(), step.Left) << step.What;
        // The flag is true only after an addition. Removing an unknown name still gives one
        // report, though the list stays as it was.
        EXPECT_EQ(listener.MinorBodyLists, std::vector<bool>{step.ChooseLast}) << step.What;
        EXPECT_EQ(listener.Views, 1) << step.What;
        EXPECT_EQ(monitor.Refreshes, 1) << step.What;
    }
    EXPECT_EQ(state.OtherObjects().GroupCaption(), "&Other objects");
    state.Unplug(monitor);
}

TEST_F(MainWindowStateTest, ShowBodyCentresAndZoomsToTheExactHalfWidthWhereTheEngineTakesIt) {
    TRecordingWindow monitor;
    state.Plug(monitor);
    // A half width made from a zoom position lands on that position, although
    // ln(e^(p/15)) may fall a hair short of p/15.
    for (int p = DimPositionMin; p <= DimPositionMax; ++p) {
        // Every position makes the trip to a half width and back. One that is truncated a hair too
        // low would come back as p - 1.
        state.ShowBody(SunCenter, DimOfPosition(p));
        ASSERT_EQ(state.DimPosition(), p);
    }
    struct TCase {
        int Body;
        Extended Dim;
        Extended EngineDim;
        int Position;
    };
    // Within the range the engine keeps the exact half width and does not snap it to a scale
    // position: 0.0154 stays 0.0154. Values outside become the half width of the nearest end of
    // the scale.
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
        // Centring and zooming are two changes, but the monitor is refreshed once for both.
        EXPECT_EQ(monitor.Refreshes, refreshes + 1);
    }
    state.Unplug(monitor);
}

TEST_F(MainWindowStateTest, ZoomKeysMoveTheScaleOnePositionWithinItsEnds) {
    // Neighbouring positions differ by the factor e^(1/15), about 1.069. A half width of 2.0 lies
    // between position 97, about 1.930, and 98, about 2.063, and counts as the lower one.
    engine.SetDim(2.0L);
    EXPECT_EQ(state.DimPosition(), 97);
    // Zooming out lands on position 98 itself, so the half width becomes 2.063 and not 2.0 times
    // 1.069.
    state.ZoomOut();
    EXPECT_EQ(state.DimPosition(), 98);
    EXPECT_NEAR(engine.Dim(), 2.063, 1e-3);
    state.ZoomIn();
    state.ZoomIn();
    EXPECT_EQ(state.DimPosition(), 96);

    state.SetDimPosition(1);
    // At the end of the scale the key must leave the half width exactly as it is, so equality is
    // asked for and not nearness.
    const Extended smallest = engine.Dim();
    state.ZoomIn();
    EXPECT_EQ(engine.Dim(), smallest);
    state.SetDimPosition(150);
    const Extended largest = engine.Dim();
    state.ZoomOut();
    EXPECT_EQ(engine.Dim(), largest);
}

// The wheel moves the zoom scale one position, as the keys do, and the point
// under the mouse keeps its place in the picture.
TEST_F(MainWindowStateTest, TheWheelZoomsAroundTheMouseWithinTheScaleEnds) {
    state.SetPlane(TPlane::XZ);
    engine.SetDim(2.0L);
    // Takes a point as fractions of the picture's width and height and returns its plane
    // coordinates. The view is read anew on each call, so a call after zooming uses the new scale
    // and pan.
    const auto under = [this](double across, double down) {
        const TViewTransform& view = engine.View();
        Extended h = 0, w = 0;
        view.ScreenToPlane(view.Left() + across * view.Width(), view.Top() + down * view.Height(), h, w);
        return std::pair{h, w};
    };
    const auto before = under(0.8, 0.25);
    // A positive turn zooms in, towards smaller positions: 97 to 96, then to 95.
    state.ZoomAround(+1, 0.8, 0.25);
    EXPECT_EQ(state.DimPosition(), 96);
    state.ZoomAround(+1, 0.8, 0.25);
    EXPECT_EQ(state.DimPosition(), 95);
    const auto after = under(0.8, 0.25);
    EXPECT_NEAR(static_cast<double>(after.first - before.first), 0, 1e-12);
    EXPECT_NEAR(static_cast<double>(after.second - before.second), 0, 1e-12);
    // The zoom alone would hold only the middle of the picture still; keeping a point off the
    // middle in place takes a pan.
    EXPECT_TRUE(engine.View().IsPanned());
    state.ZoomAround(-1, 0.8, 0.25);
    EXPECT_EQ(state.DimPosition(), 96);

    // At the ends of the scale neither the zoom nor the pan moves.
    state.SetDimPosition(DimPositionMin);
    // The pan and the view count are read after the move to the end, whose own effects must not
    // count against the wheel.
    const Extended panX = engine.View().PanX();
    const int views = listener.Views;
    state.ZoomAround(+1, 0.1, 0.1);
    EXPECT_EQ(state.DimPosition(), DimPositionMin);
    EXPECT_EQ(engine.View().PanX(), panX);
    EXPECT_EQ(listener.Views, views);
    state.SetDimPosition(DimPositionMax);
    state.ZoomAround(-1, 0.9, 0.9);
    EXPECT_EQ(state.DimPosition(), DimPositionMax);
}

// A drag pans; a new centre (the list, a double click, the monitor's Show),
// a new plane and "Reset view" show the centre object in the middle again.
TEST_F(MainWindowStateTest, ThePanFollowsTheDragAndEndsWithANewCentreOrPlane) {
    state.SetPlane(TPlane::XY);
    engine.SetDim(2.0L);
    state.SetCenterObject(0);
    // Each action must leave the half width at 2.0, since the next pass computes its pan from it.
    // That is why the monitor's entry passes 2.0L. The plane comes last, so the others all run in
    // XY.
    const std::pair<const char*, std::function<void()>> ends[] = {
        {"Reset view", [&] { state.ResetView(); }},
        {"the centre list", [&] { state.SetCenterEntry(3); }},
        {"a double click", [&] { state.SetCenterObject(0); }},
        {"the monitor's Show", [&] { state.ShowBody(0, 2.0L); }},
        {"the plane", [&] { state.SetPlane(TPlane::ZY); }},
    };
    for (const auto& [what, end] : ends) {
        state.PanPicture(0.5, -0.25);  // half the picture right, a quarter up
        // A half width of 2.0 makes the picture 4 units wide, so half of it is 2 units and a
        // quarter is 1. The view moves against the drag: a picture pulled right gives -2, pulled
        // up gives -1.
        EXPECT_NEAR(static_cast<double>(engine.View().PanX()), -2.0, 1e-15) << what;
        EXPECT_NEAR(static_cast<double>(engine.View().PanY()), -1.0, 1e-15) << what;
        end();
        EXPECT_FALSE(engine.View().IsPanned()) << what;
    }
    // The date moves the centre object and the picture with it.
    state.PanPicture(0.5, -0.25);
    state.ArrowForward();
    EXPECT_TRUE(engine.View().IsPanned());
    const TScreenPoint centre = engine.WorldToScreen(engine.Center());
    // Dragged right by half the width from the middle, the centre object sits at the right edge.
    // It must still be there after the step, to within one pixel.
    EXPECT_NEAR(centre.X - engine.Left(), 0.5 * engine.Width() + engine.Width() / 2, 1);
}

TEST_F(MainWindowStateTest, RotationKeysWorkOnlyInThe3DView) {
    // The angle is set one degree below its end, so that a single nudge reaches 180 and the next
    // one meets the limit.
    engine.SetRotX(179);
    state.SetPlane(TPlane::XY);
    state.NudgeRotX(+1);
    EXPECT_NEAR(engine.RotX(), 179, 1e-9);
    state.SetPlane(TPlane::D3);
    state.NudgeRotX(+1);
    EXPECT_NEAR(engine.RotX(), 180, 1e-9);
    // At 180 the angle stops and does not wrap round to -179.
    state.NudgeRotX(+1);
    EXPECT_NEAR(engine.RotX(), 180, 1e-9);
    // The same holds at the lower end of the other angle: -180 stays under a further nudge down,
    // and a nudge up gives -179.
    state.SetRotZ(-180);
    state.NudgeRotZ(-1);
    EXPECT_NEAR(engine.RotZ(), -180, 1e-9);
    state.NudgeRotZ(+1);
    EXPECT_NEAR(engine.RotZ(), -179, 1e-9);
}

TEST_F(MainWindowStateTest, CentreEntriesAndAllOrNone) {
    TRecordingWindow monitor;
    state.Plug(monitor);
    // The list's entries are not body numbers: entry 3 stands for body 0, and entry 0 for
    // SunCenter.
    state.SetCenterEntry(3);
    EXPECT_EQ(engine.CenterObject(), 0);
    EXPECT_EQ(monitor.Refreshes, 1);  // the monitor follows the centre
    state.SetCenterEntry(0);
    EXPECT_EQ(engine.CenterObject(), SunCenter);

    // The one switch covers the nine planets, the satellites and the spacecraft together.
    state.ShowAllBodies(false);
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(engine.Planet(i)->Visible);
    EXPECT_FALSE(engine.ShowSatellites);
    EXPECT_FALSE(engine.ShowSpacecrafts);
    state.ShowAllBodies(true);
    EXPECT_TRUE(engine.Planet(8)->Visible && engine.ShowSatellites && engine.ShowSpacecrafts);
    state.Unplug(monitor);
}

TEST_F(MainWindowStateTest, TrackTogglesTheTracksOfABodyThatCanHaveOne) {
    TRecordingWindow monitor;
    state.Plug(monitor);
    engine.AsteroidsList.Add(Ceres());
    // Any letter case names the body; the track keeps the name given.
    EXPECT_FALSE(state.HasTrack("MARS"));
    ASSERT_TRUE(state.ToggleTrack("mars"));
    ASSERT_EQ(engine.Tracks.size(), 1u);
    EXPECT_EQ(engine.Tracks[0].Body, "mars");
    EXPECT_EQ(engine.Tracks[0].HalfSpan, TTrack::DefaultHalfSpan);
    EXPECT_EQ(engine.Tracks[0].Step, DefaultTrackStep(TTrack::DefaultHalfSpan));
    EXPECT_TRUE(state.HasTrack("Mars"));
    // Adding Ceres straight to the engine's list reported nothing, so these single counts come
    // from the toggle alone.
    EXPECT_EQ(listener.Views, 1);
    EXPECT_EQ(monitor.Refreshes, 1);
    EXPECT_TRUE(state.Modified());

    // Every track of the body goes; the others stay.
    ASSERT_TRUE(state.ToggleTrack("Ceres"));
    // Put in directly, this gives the body a second track under another spelling, "mars" and
    // "Mars". One toggle has to remove both.
    engine.Tracks.push_back({"Mars", 10, 2});
    ASSERT_TRUE(state.ToggleTrack("Mars"));
    ASSERT_EQ(engine.Tracks.size(), 1u);
    EXPECT_EQ(engine.Tracks[0].Body, "Ceres");
    EXPECT_FALSE(state.HasTrack("Mars"));

    // A body no track can follow changes nothing.
    const int views = listener.Views;
    EXPECT_FALSE(state.ToggleTrack("Nowhere"));
    EXPECT_FALSE(state.ToggleTrack(""));
    EXPECT_EQ(engine.Tracks.size(), 1u);
    EXPECT_EQ(listener.Views, views);
    state.Unplug(monitor);
}

}  // namespace
}  // namespace kestrane
