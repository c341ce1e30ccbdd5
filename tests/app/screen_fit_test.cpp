// Window places fitted to the screens: the stored places before a window
// takes them, and the main window with its frame on a screen from a small
// laptop to a large monitor.

#include "app/ScreenFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace kestrane {
namespace {

// A 1920 x 1040 area (a panel at the bottom) and a second screen of
// 1280 x 1024 to its right.
const std::vector<TWindowRect> Screens{{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}};

// The main window's frame and smallest client.
constexpr TFrameMargins Frame{4, 28, 4, 4};
constexpr TClientSize Minimum{674, 550};

bool Inside(const TWindowRect& place, const TFrameMargins& frame, const TWindowRect& area) {
    return place.Left >= area.Left && place.Top >= area.Top &&
           place.Left + frame.Left + place.Width + frame.Right <= area.Right() &&
           place.Top + frame.Top + place.Height + frame.Bottom <= area.Bottom();
}

TEST(ScreenFit, AWindowIsShrunkToItsScreenAndMovedWhollyOntoIt) {
    // A stored place without its frame (kx.ini, old documents) on the two
    // screens, and the main window with its frame and smallest client on one.
    const struct {
        const char* What;
        TWindowRect Stored;
        std::vector<TWindowRect> Screens;
        TFrameMargins Frame;
        TClientSize Minimum;
        TWindowRect Fitted;
    } cases[] = {
        {"on the first screen", {508, 260, 744, 631}, Screens, {}, {1, 1}, {508, 260, 744, 631}},
        {"on the second screen", {2000, 100, 800, 600}, Screens, {}, {1, 1}, {2000, 100, 800, 600}},
        {"30,000 pixels wide and high", {0, 0, 30000, 30000}, Screens, {}, {1, 1}, {0, 0, 1920, 1040}},
        {"wider than the second screen it lies on", {2000, 10, 5000, 500}, Screens, {}, {1, 1}, {1920, 10, 1280, 500}},
        {"hanging over the bottom, mostly on the first screen",
         {1700, 900, 400, 300},
         Screens,
         {},
         {1, 1},
         {1520, 740, 400, 300}},
        {"across both, mostly on the second screen", {1800, 900, 400, 300}, Screens, {}, {1, 1}, {1920, 724, 400, 300}},
        {"far off every screen", {-50000, -50000, 744, 631}, Screens, {}, {1, 1}, {0, 0, 744, 631}},
        {"far to the right", {100000, 500, 744, 631}, Screens, {}, {1, 1}, {2456, 393, 744, 631}},
        {"at the ends of the integer range",
         {INT_MAX, INT_MIN, INT_MAX, INT_MAX},
         Screens,
         {},
         {1, 1},
         {1920, 0, 1280, 1024}},
        {"of no size", {10, 10, 0, -5}, Screens, {}, {1, 1}, {10, 10, 1, 1}},
        {"the default place on a 1366 x 768 laptop above its panel",
         {508, 260, 744, 631},
         {{0, 0, 1366, 728}},
         Frame,
         Minimum,
         {508, 65, 744, 631}},
        {"a framed place that fits stays",
         {100, 50, 744, 631},
         {{0, 0, 1920, 1040}},
         Frame,
         Minimum,
         {100, 50, 744, 631}},
        {"left of and above the area", {-300, -40, 744, 631}, {{0, 0, 1920, 1040}}, Frame, Minimum, {0, 0, 744, 631}},
        {"on a second screen that is gone",
         {2500, 300, 744, 631},
         {{0, 0, 1920, 1040}},
         Frame,
         Minimum,
         {1168, 300, 744, 631}},
        {"larger than a 150 % screen of 1280 x 720",
         {0, 0, 1500, 1100},
         {{0, 0, 1280, 690}},
         Frame,
         Minimum,
         {0, 0, 1272, 658}},
        {"an area left of the origin",
         {-1000, 100, 744, 631},
         {{-1920, 0, 1920, 1080}},
         Frame,
         Minimum,
         {-1000, 100, 744, 631}},
        {"a panel on top moves the area", {10, 0, 744, 631}, {{0, 32, 1366, 736}}, Frame, Minimum, {10, 32, 744, 631}},
        {"too small a size grows to the minimum",
         {10, 10, 100, 100},
         {{0, 0, 1920, 1040}},
         Frame,
         Minimum,
         {10, 10, 674, 550}},
        {"an area below the minimum gets what it has",
         {0, 0, 744, 631},
         {{0, 0, 640, 480}},
         Frame,
         Minimum,
         {0, 0, 632, 448}},
    };
    for (const auto& c : cases) {
        const TWindowRect fitted = FitOnScreens(c.Stored, c.Screens, c.Frame, c.Minimum);
        EXPECT_EQ(fitted, c.Fitted) << c.What;
        EXPECT_TRUE(std::ranges::any_of(c.Screens, [&](const TWindowRect& s) { return Inside(fitted, c.Frame, s); }))
            << c.What;
    }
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
