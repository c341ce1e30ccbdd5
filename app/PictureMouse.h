#pragma once
// The rules of the mouse in the picture, without widgets: the text that
// names the body under the mouse with its distances, and the rotation a
// drag gives the 3D view.

#include <string>

#include "engine/HitTest.h"

namespace kestrane {

// How near the mouse must come to a marker or dot, pixels.
inline constexpr int HoverRadius = 4;

// The body's name (a catalogue dot by its number in the catalogue table,
// counted from 1) and its distances in AU from the Sun and from the Earth,
// one per line: "Mars\nfrom the Sun 1.391 AU\nfrom the Earth 1.849 AU".
std::string HoverText(const TSolarSystem& engine, const TBodyHit& hit, char decimalSeparator = '.');
// The same on one line, for the status bar.
std::string HoverLine(const TSolarSystem& engine, const TBodyHit& hit, char decimalSeparator = '.');

// The rotation of the 3D view in whole degrees, as its sliders show it.
struct TViewRotation {
    int X;  // 0..180
    int Z;  // -180..180
    friend bool operator==(const TViewRotation&, const TViewRotation&) = default;
};
// A drag of (dx, dy) pixels from the rotation at its start: half a degree a
// pixel; right turns Z up, down tilts X up; X stops at its ends, Z goes
// round through +-180.
TViewRotation DraggedRotation(TViewRotation start, int dx, int dy);

}  // namespace kestrane
