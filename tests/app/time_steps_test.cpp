// Time units, step texts and the range of scene dates shared by the main
// window and the command line.

#include "app/TimeSteps.h"

#include <gtest/gtest.h>

#include "tests/support/CalendarDate.h"

namespace kestrane {
namespace {

using testing::Date;

TEST(TimeSteps, EachUnitCodeHasItsLengthAndLabel) {
    struct TCase {
        int Code;
        long double Days;
        const char* Label;
    };
    const TCase cases[] = {
        {0, 1.0L / 1440, "minute(s)"},
        {1, 1.0L / 24, "hour(s)"},
        {3, 1, "day(s)"},
        {9, 365.25636024L, "sid. year(s)"},
        {10, 365.24219879L, "trop. year(s)"},
        // Codes without a unit: a step leaves the date where it is.
        {2, 0, ""},
        {4, 0, ""},
        {8, 0, ""},
        {255, 0, ""},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(UnitLength(c.Code), c.Days) << c.Code;
        EXPECT_EQ(UnitLabel(c.Code), c.Label) << c.Code;
    }
}

TEST(TimeSteps, StepTextIsTheShortestNumberAndTheUnitLabel) {
    EXPECT_EQ(StepText(2, TropicalYearUnit), "2 trop. year(s)");
    EXPECT_EQ(StepText(0.5L, HourUnit), "0.5 hour(s)");
    EXPECT_EQ(StepText(0.5L, HourUnit, ','), "0,5 hour(s)");
    EXPECT_EQ(StepText(1.0L / 3, DayUnit), "0.333333333333333 day(s)");
    EXPECT_EQ(StepText(7, 5), "7");  // no unit: the number alone
}

TEST(TimeSteps, TheSceneRangeIncludesItsBounds) {
    EXPECT_TRUE(IsSceneJD(990924.5L));
    EXPECT_TRUE(IsSceneJD(3912515.5L));
    EXPECT_FALSE(IsSceneJD(990924.4999L));
    EXPECT_FALSE(IsSceneJD(3912515.5001L));
}

TEST(TimeSteps, ASteppedDateIsInUniversalTimeOrNoneOutsideTheRange) {
    const auto day = SteppedDate(Date(2003, 1, 5, 9, 5), 1, DayUnit, true);
    ASSERT_TRUE(day);
    EXPECT_EQ(DateTimeText(*day), DateTimeText(Date(2003, 1, 6, 9, 5)));
    EXPECT_EQ(day->ZoneOffset, 0);

    const auto year = SteppedDate(Date(2000, 1, 1), 1, SiderealYearUnit, true);
    ASSERT_TRUE(year);
    EXPECT_EQ(DateTimeText(*year), "2000/12/31  06:09");

    const TDateRec nearTop = JDToDateRec(0, HighestSceneJD - 0.5L);
    EXPECT_FALSE(SteppedDate(nearTop, 1, DayUnit, true));
    EXPECT_TRUE(SteppedDate(nearTop, 0.5L, DayUnit, true));
    const TDateRec nearBottom = JDToDateRec(0, LowestSceneJD + 0.25L);
    EXPECT_FALSE(SteppedDate(nearBottom, 1, DayUnit, false));
    // A negative step crosses the other bound the same way.
    EXPECT_FALSE(SteppedDate(nearTop, -1, DayUnit, false));
}

TEST(TimeSteps, FractionsAndCodesWithoutAUnit) {
    struct Case {
        Extended Step;
        int Unit;
        const char* Next;  // one step after 2000/01/01 00:00
    };
    const Case cases[] = {
        {0.5L, HourUnit, "2000/01/01  00:30"},
        {90, MinuteUnit, "2000/01/01  01:30"},
        {2, DayUnit, "2000/01/03  00:00"},
        {1, 5, "2000/01/01  00:00"},  // a code without a unit leaves the date
    };
    for (const Case& c : cases) {
        const auto next = SteppedDate(Date(2000, 1, 1), c.Step, c.Unit, true);
        ASSERT_TRUE(next) << c.Unit;
        EXPECT_EQ(DateTimeText(*next), c.Next) << c.Unit;
    }
}

}  // namespace
}  // namespace kestrane
