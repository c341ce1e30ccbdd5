#pragma once
// Window places from "kx.ini" and version 1.0 documents fitted to the
// screens before any window takes them: a stored size of 30,000 pixels
// would otherwise cost gigabytes of window memory, and a stored place off
// every screen would hide the window. Plain rectangles; the windows supply
// the available areas of their screens.

#include <vector>

#include "app/Document.h"
#include "app/Settings.h"

namespace kestrane {

// The size of the part of a window that must show when only its place is
// stored (the monitor window, whose size is its own), pixels.
inline constexpr int MinVisibleSide = 100;

// `window` on the screen it overlaps most (or, overlapping none, the screen
// nearest to its centre): no wider or higher than that screen's area, at
// least one pixel each way, and moved as little as needed to lie wholly in
// it. Unchanged when no screen is known.
TWindowRect FitOnScreens(const TWindowRect& window, const std::vector<TWindowRect>& screens);

// Every window place of the settings fitted (FitOnScreens); the monitor's
// place as a MinVisibleSide square.
TSettings FitSettingsOnScreens(TSettings settings, const std::vector<TWindowRect>& screens);

}  // namespace kestrane
