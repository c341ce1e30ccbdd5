#pragma once
// Window places from "kx.ini" and version 1.0 documents fitted to the
// screens before any window takes them: a stored size of 30,000 pixels
// would otherwise cost gigabytes of window memory, and a stored place off
// every screen would hide the window; and the main window kept inside its
// screen with its frame. Plain rectangles; the windows supply the available
// areas of their screens.

#include <vector>

#include "app/Document.h"
#include "app/Settings.h"
#include "app/WindowPlacement.h"

namespace kestrane {

// The size of the part of a window that must show when only its place is
// stored (the monitor window, whose size is its own), pixels.
inline constexpr int MinVisibleSide = 100;

// `window` (the left and top of its frame, the width and height of its
// client area) with `frame` around it, on the screen it overlaps most (or,
// overlapping none, the screen nearest to its centre): the client no larger
// than that screen's area leaves beside the frame, no smaller than `minimum`
// where the area allows and at least one pixel each way, and the frame moved
// as little as needed to lie wholly in the area. A place that fits stays as
// it is; all stays as it is when no screen is known. The rule of the stored
// places of every window and of the main window on its screen.
TWindowRect FitOnScreens(const TWindowRect& window, const std::vector<TWindowRect>& screens,
                         const TFrameMargins& frame = {}, TClientSize minimum = {1, 1});

// Every window place of the settings fitted (FitOnScreens); the monitor's
// place as a MinVisibleSide square.
TSettings FitSettingsOnScreens(TSettings settings, const std::vector<TWindowRect>& screens);

}  // namespace kestrane
