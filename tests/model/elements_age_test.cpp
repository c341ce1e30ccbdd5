// The age of a body's elements: its text for the monitor and the grid, the
// rule that marks old elements, and the dimmer colour they are drawn in.

#include "model/ElementsAge.h"

#include <gtest/gtest.h>

namespace kestrane {
namespace {

constexpr Extended kEpoch = 2459800.5L;  // 2022 August 9.0, the epoch of MPC's elements of that year

TEST(ElementsAge, EpochAndAgeInDays) {
    struct TCase {
        Extended Epoch, JD;
        const char* Text;
    };
    const TCase cases[] = {
        {kEpoch, kEpoch + 1590.4L, "2022/08/09 (1590 days)"},
        {kEpoch, kEpoch + 1590.6L, "2022/08/09 (1591 days)"},
        {kEpoch, kEpoch, "2022/08/09 (0 days)"},
        {kEpoch, kEpoch + 1, "2022/08/09 (1 day)"},
        {kEpoch, kEpoch - 20, "2022/08/09 (-20 days)"},        // the date shown lies before the epoch
        {kEpoch + 0.75L, kEpoch + 10, "2022/08/09 (9 days)"},  // a comet's epoch, its perihelion time
        {-1, kEpoch, ""},                                      // outside the calendar
    };
    for (const TCase& c : cases) EXPECT_EQ(ElementsEpochText(c.Epoch, c.JD), c.Text);
    EXPECT_EQ(ElementsAgeDays(kEpoch, kEpoch - 2.5L), -2.5L);
}

TEST(ElementsAge, OldBeyondTheChosenYearsEitherWay) {
    const Extended twoYears = 2 * 365.25L;
    struct TCase {
        Extended JD, Years;
        bool Old;
    };
    const TCase cases[] = {
        {kEpoch + twoYears, 2, false},  // exactly two years: not beyond
        {kEpoch + twoYears + 1, 2, true},
        {kEpoch - twoYears - 1, 2, true},  // elements far in the future of the date shown
        {kEpoch + 4 * 365.25L, 5, false},
        {kEpoch + 100 * 365.25L, 0, false},  // no limit: nothing is old
        {kEpoch + 100 * 365.25L, -1, false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ElementsAreOld(kEpoch, c.JD, c.Years), c.Old)
            << static_cast<double>(c.JD - kEpoch) << " " << static_cast<double>(c.Years);
    EXPECT_FALSE(ElementsAreOld(-1, kEpoch, 2)) << "an epoch outside the calendar marks nothing";
}

TEST(ElementsAge, DimmedHalfwayToTheBackground) {
    EXPECT_EQ(DimmedColor(0x008080, 0x000000), 0x004040);
    EXPECT_EQ(DimmedColor(0xFFFFFF, 0x000000), 0x7F7F7F);
    EXPECT_EQ(DimmedColor(0x000000, 0xFFFFFF), 0x7F7F7F);  // on white, towards white
    EXPECT_EQ(DimmedColor(0x204060, 0x204060), 0x204060);
}

}  // namespace
}  // namespace kestrane
