#include "app/ScreenFit.h"

#include <algorithm>
#include <cstdint>

namespace kestrane {

namespace {

// Arithmetic in 64 bits: stored values may be anywhere in the int range.
std::int64_t Overlap(std::int64_t a0, std::int64_t a1, std::int64_t b0, std::int64_t b1) {
    return std::max<std::int64_t>(0, std::min(a1, b1) - std::max(a0, b0));
}

std::int64_t OverlapArea(const TWindowRect& a, const TWindowRect& b) {
    return Overlap(a.Left, std::int64_t{a.Left} + a.Width, b.Left, std::int64_t{b.Left} + b.Width) *
           Overlap(a.Top, std::int64_t{a.Top} + a.Height, b.Top, std::int64_t{b.Top} + b.Height);
}

// Distance of a point from an interval, along one axis.
std::int64_t Gap(std::int64_t point, std::int64_t start, std::int64_t end) {
    if (point < start) return start - point;
    if (point > end) return point - end;
    return 0;
}

const TWindowRect& ChosenScreen(const TWindowRect& window, const std::vector<TWindowRect>& screens) {
    const TWindowRect* best = &screens.front();
    std::int64_t bestOverlap = -1;
    for (const TWindowRect& screen : screens) {
        const std::int64_t overlap = OverlapArea(window, screen);
        if (overlap > bestOverlap) {
            best = &screen;
            bestOverlap = overlap;
        }
    }
    if (bestOverlap > 0) return *best;
    const std::int64_t x = std::int64_t{window.Left} + std::max(window.Width, 0) / 2;
    const std::int64_t y = std::int64_t{window.Top} + std::max(window.Height, 0) / 2;
    std::int64_t bestDistance = INT64_MAX;
    for (const TWindowRect& screen : screens) {
        const std::int64_t dx = Gap(x, screen.Left, std::int64_t{screen.Left} + screen.Width);
        const std::int64_t dy = Gap(y, screen.Top, std::int64_t{screen.Top} + screen.Height);
        if (dx + dy < bestDistance) {
            best = &screen;
            bestDistance = dx + dy;
        }
    }
    return *best;
}

// The client's length along one axis: at most the room the area leaves
// beside the frame, at least the minimum where the room allows it, and at
// least one pixel.
int FittedLength(int length, int minimum, std::int64_t room) {
    const std::int64_t fitted = std::max(std::min<std::int64_t>(length, room), std::min<std::int64_t>(minimum, room));
    return static_cast<int>(std::max<std::int64_t>(fitted, 1));
}

// The frame's start along one axis, moved in so that its end (`outer` on)
// stays inside the area; an area too small for it keeps the start at the
// area's start.
int FittedStart(int start, std::int64_t outer, int areaStart, int areaLength) {
    return static_cast<int>(
        std::max<std::int64_t>(areaStart, std::min<std::int64_t>(start, std::int64_t{areaStart} + areaLength - outer)));
}

}  // namespace

TWindowRect FitOnScreens(const TWindowRect& window, const std::vector<TWindowRect>& screens, const TFrameMargins& frame,
                         TClientSize minimum) {
    if (screens.empty()) return window;
    const TWindowRect& screen = ChosenScreen(window, screens);
    const std::int64_t frameWidth = std::int64_t{frame.Left} + frame.Right;
    const std::int64_t frameHeight = std::int64_t{frame.Top} + frame.Bottom;
    TWindowRect fitted;
    fitted.Width = FittedLength(window.Width, minimum.Width, screen.Width - frameWidth);
    fitted.Height = FittedLength(window.Height, minimum.Height, screen.Height - frameHeight);
    fitted.Left = FittedStart(window.Left, fitted.Width + frameWidth, screen.Left, screen.Width);
    fitted.Top = FittedStart(window.Top, fitted.Height + frameHeight, screen.Top, screen.Height);
    return fitted;
}

TSettings FitSettingsOnScreens(TSettings s, const std::vector<TWindowRect>& screens) {
    const TWindowRect main = FitOnScreens({s.MainLeft, s.MainTop, s.MainWidth, s.MainHeight}, screens);
    s.MainLeft = main.Left;
    s.MainTop = main.Top;
    s.MainWidth = main.Width;
    s.MainHeight = main.Height;
    const TWindowRect description =
        FitOnScreens({s.DescriptionLeft, s.DescriptionTop, s.DescriptionWidth, s.DescriptionHeight}, screens);
    s.DescriptionLeft = description.Left;
    s.DescriptionTop = description.Top;
    s.DescriptionWidth = description.Width;
    s.DescriptionHeight = description.Height;
    const TWindowRect monitor = FitOnScreens({s.MonitorLeft, s.MonitorTop, MinVisibleSide, MinVisibleSide}, screens);
    s.MonitorLeft = monitor.Left;
    s.MonitorTop = monitor.Top;
    return s;
}

}  // namespace kestrane
