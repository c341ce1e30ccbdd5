// Window places fitted to the screens before a window takes them.

#include "app/ScreenFit.h"

#include <gtest/gtest.h>

#include <climits>

namespace kestrane {
namespace {

// A 1920 x 1040 area (a panel at the bottom) and a second screen of
// 1280 x 1024 to its right.
const std::vector<TWindowRect> Screens{{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}};

TEST(ScreenFit, AWindowIsShrunkToItsScreenAndMovedWhollyOntoIt) {
    const struct {
        const char* What;
        TWindowRect Stored;
        TWindowRect Fitted;
    } cases[] = {
        {"on the first screen", {508, 260, 744, 631}, {508, 260, 744, 631}},
        {"on the second screen", {2000, 100, 800, 600}, {2000, 100, 800, 600}},
        {"30,000 pixels wide and high", {0, 0, 30000, 30000}, {0, 0, 1920, 1040}},
        {"wider than the second screen it lies on", {2000, 10, 5000, 500}, {1920, 10, 1280, 500}},
        {"hanging over the bottom, mostly on the first screen", {1700, 900, 400, 300}, {1520, 740, 400, 300}},
        {"across both, mostly on the second screen", {1800, 900, 400, 300}, {1920, 724, 400, 300}},
        {"far off every screen", {-50000, -50000, 744, 631}, {0, 0, 744, 631}},
        {"far to the right", {100000, 500, 744, 631}, {2456, 393, 744, 631}},
        {"at the ends of the integer range", {INT_MAX, INT_MIN, INT_MAX, INT_MAX}, {1920, 0, 1280, 1024}},
        {"of no size", {10, 10, 0, -5}, {10, 10, 1, 1}},
    };
    for (const auto& c : cases) EXPECT_EQ(FitOnScreens(c.Stored, Screens), c.Fitted) << c.What;
    // Without any known screen the place stays as stored.
    EXPECT_EQ(FitOnScreens(TWindowRect{1, 2, 30000, 4}, {}), (TWindowRect{1, 2, 30000, 4}));
}

TEST(ScreenFit, EveryWindowOfTheSettingsIsFitted) {
    TSettings s;
    s.MainWidth = 30000;
    s.MainHeight = 100000;
    s.DescriptionLeft = -9000;
    s.DescriptionWidth = 40000;
    s.MonitorLeft = 99999;
    s.MonitorTop = 99999;
    const TSettings fitted = FitSettingsOnScreens(s, Screens);
    EXPECT_EQ(fitted.MainWidth, 1920);
    EXPECT_EQ(fitted.MainHeight, 1040);
    EXPECT_EQ(fitted.MainLeft, 0);
    EXPECT_EQ(fitted.MainTop, 0);
    EXPECT_EQ(fitted.DescriptionLeft, 0);
    EXPECT_EQ(fitted.DescriptionWidth, 1920);
    EXPECT_EQ(fitted.DescriptionHeight, s.DescriptionHeight);
    // The monitor keeps its own size; a corner of it shows.
    EXPECT_EQ(fitted.MonitorLeft, 3200 - MinVisibleSide);
    EXPECT_EQ(fitted.MonitorTop, 1024 - MinVisibleSide);
}

}  // namespace
}  // namespace kestrane
