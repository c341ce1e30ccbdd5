// Frame file names from a pattern with one number field, and the step of the
// date between frames as the Time page takes it.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/FramePattern.h"
#include "app/TimeStep.h"

namespace kestrane {
namespace {

TEST(FramePattern, NamesFromValidPatternsAndNothingFromOthers) {
    struct Case {
        const char* Pattern;
        long Number;
        std::optional<std::string> Name;  // none: the pattern is refused
    };
    const Case cases[] = {
        {"frame-%04d.png", 7, "frame-0007.png"},
        {"frame-%04d.png", 12345, "frame-12345.png"},
        {"%d.bmp", 3, "3.bmp"},
        {"f%5i.png", 42, "f   42.png"},
        {"100%%-%02d.png", 9, "100%-09.png"},
        {"frame.png", 1, std::nullopt},
        {"%d-%d.png", 1, std::nullopt},
        {"frame-%s.png", 1, std::nullopt},
        {"frame-%-4d.png", 1, std::nullopt},
        {"frame-%99d.png", 1, std::nullopt},
        {"frame-%", 1, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<TFramePattern> pattern = ParseFramePattern(c.Pattern);
        ASSERT_EQ(pattern.has_value(), c.Name.has_value()) << c.Pattern;
        if (pattern) {
            EXPECT_EQ(FrameFileName(*pattern, c.Number), *c.Name) << c.Pattern;
        }
    }
}

TEST(TimeStep, StepsOfEachUnit) {
    TDateRec start;
    start.Year = 2000;
    start.Month = 1;
    start.Day = 1;
    struct Case {
        Extended Step;
        std::int32_t Unit;
        int Day, Hour, Minute;  // of the date one step later, in January or December 2000
    };
    const Case cases[] = {
        {1, SiderealYearUnit, 31, 6, 9},  // 365.25636024 days: 2000/12/31 06:09
        {0.5L, HourUnit, 1, 0, 30},      {90, MinuteUnit, 1, 1, 30},
        {2, DayUnit, 3, 0, 0},           {1, 5, 1, 0, 0},  // a code without a unit leaves the date
    };
    for (const Case& c : cases) {
        const TDateRec next = JDToDateRec(0, SteppedJD(start, c.Step, c.Unit));
        EXPECT_EQ(next.Day, c.Day) << c.Unit;
        EXPECT_EQ(next.Hour, c.Hour) << c.Unit;
        EXPECT_EQ(next.Minute, c.Minute) << c.Unit;
    }
    EXPECT_EQ(TimeUnitDays(TropicalYearUnit), 365.24219879L);
}

}  // namespace
}  // namespace kestrane
