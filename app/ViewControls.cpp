/*
 * Tables and conversions that tie the View page's controls to engine values. A zoom position and
 * Dim turn into each other on an exponential scale. The centre list and the body numbers meet in
 * one table, read in both directions. Each switch holds a member pointer to its TSolarSystem
 * field, so a caller can read or set the flag without naming it.
 */
#include "app/ViewControls.h"

#include <algorithm>
#include <cmath>

#include "foundation/Mathematics.h"

namespace kestrane {

namespace {

// Dim at position 0, one below the track bar's lowest. Every 15 positions multiply Dim by e, so
// position 15 is about 0.00815.
constexpr Extended DimScale = 0.003L;
constexpr Extended DimPositionsPerE = 15;

struct TCenterEntry {
    std::string_view Name;
    int Body;
};
constexpr TCenterEntry CenterEntries[CenterEntryCount] = {
    {"Sun", SunCenter}, {"Mercury", 1}, {"Venus", 2},  {"Earth", 0},   {"Mars", 3},
    {"Jupiter", 4},     {"Saturn", 5},  {"Uranus", 6}, {"Neptune", 7}, {"Pluto", 8},
};

constexpr TShowSwitch Switches[] = {
    {"names", "CBShowNames", "&Names", &TSolarSystem::ShowNames},
    {"orbits", "CBShowOrbits", "&Orbits", &TSolarSystem::ShowOrbits},
    {"axes", "CBShowAxes", "&Axes", &TSolarSystem::ShowRotAxis},
    {"rotation", "CBShowRotation", "&Rot. direction", &TSolarSystem::ShowRotation},
    {"perpendiculars", "CBShowPerpendiculars", "Perpendiculars", &TSolarSystem::ShowPerpendiculars},
    {"apsides", "CBShowApsides", "Ap&sides", &TSolarSystem::ShowApsides},
    {"nodes", "CBShowLinesOfNodes", "L&ines of nodes", &TSolarSystem::ShowLineOfNodes},
    {"lines", "CBShowDirections", "User def. lines", &TSolarSystem::ShowDirections},
    {"sun", "CBSun", "Sun", &TSolarSystem::ShowSun},
    {"satellites", "CBSatellites", "Satellites", &TSolarSystem::ShowSatellites},
    {"spacecraft", "CBSpacecrafts", "Spacecr.", &TSolarSystem::ShowSpacecrafts},
    {"planetocentric", "", "", &TSolarSystem::ShowPlanetocentricTrajectories},
};

}  // namespace

Extended DimOfPosition(int position) {
    return DimScale * std::exp(static_cast<Extended>(position) / DimPositionsPerE);
}

int PositionOfDim(Extended dim) {
    // The engine keeps Dim within 0.001..100; anything else is taken as the nearest end.
    if (!(dim > 0)) return DimPositionMin;
    // ln(e^(p/15)) may fall a hair short of p/15: a millionth of a position
    // keeps every Dim made from a position on that position.
    const Extended exact = DimPositionsPerE * std::log(dim / DimScale);
    // copysign pushes away from zero on both sides: 14.9999999 becomes 15, while -16.48, from a
    // Dim of 0.001, still gives -16.
    const Extended position = std::trunc(exact + std::copysign(1e-6L, exact));
    // Clamped before the cast, as an infinite value has no int.
    return static_cast<int>(std::clamp<Extended>(position, -1000, 1000));
}

int RotPosition(Extended degrees) {
    return static_cast<int>(RoundHalfEven(degrees));
}

std::string_view CenterEntryName(int entry) {
    return entry >= 0 && entry < CenterEntryCount ? CenterEntries[entry].Name : std::string_view();
}

// An entry out of range falls back to the Sun.
int CenterEntryBody(int entry) {
    return entry >= 0 && entry < CenterEntryCount ? CenterEntries[entry].Body : SunCenter;
}

int CenterEntryOfBody(int body) {
    for (int entry = 0; entry < CenterEntryCount; ++entry) {
        if (CenterEntries[entry].Body == body) return entry;
    }
    return -1;
}

std::span<const TShowSwitch> ShowSwitches() {
    return Switches;
}

const TShowSwitch* FindShowSwitch(std::string_view controlName) {
    for (const TShowSwitch& s : Switches) {
        // Without the test for empty, an empty name would match the switch that has no check box.
        if (!controlName.empty() && s.ControlName == controlName) return &s;
    }
    return nullptr;
}

}  // namespace kestrane
