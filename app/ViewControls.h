#pragma once
// The numbers behind the View page: the zoom scale of the track bar TBDim,
// the entries of the centre list, the rotation track bars, the grid and plane
// radio buttons, and the Show... switches. The window, its tests and the
// command line take them from here.

#include <span>
#include <string_view>

#include "engine/SolarSystem.h"

namespace kestrane {

// TBDim: position p stands for Dim = 0.003 e^(p / 15) AU.
inline constexpr int DimPositionMin = 1;
inline constexpr int DimPositionMax = 150;
Extended DimOfPosition(int position);
// The integer part of 15 ln(dim / 0.003), truncated toward zero: 97 for 2 AU.
// Not clamped; the track bar shows it within its range.
int PositionOfDim(Extended dim);

// TBRotX (0..180) and TBRotZ (-180..180), degrees.
inline constexpr int RotXMin = 0;
inline constexpr int RotXMax = 180;
inline constexpr int RotZMin = -180;
inline constexpr int RotZMax = 180;
// A rotation in degrees as a track bar position: rounded, halves to even.
int RotPosition(Extended degrees);

// The centre list: entry 0 "Sun", 1 "Mercury", 2 "Venus", 3 "Earth", 4 "Mars"
// ... 9 "Pluto"; each stands for a body number (0 Earth .. 8 Pluto, 9 Sun).
inline constexpr int CenterEntryCount = 10;
std::string_view CenterEntryName(int entry);
int CenterEntryBody(int entry);
// The entry of a body number; -1 for a number outside 0..9.
int CenterEntryOfBody(int body);

// Grid modes of the radio buttons "None", "Radial", "Rect.".
inline constexpr int NoGrid = 0;
inline constexpr int RadialGrid = 1;
inline constexpr int RectangularGrid = 2;

// A Show... switch of the engine: the command-line option (--NAME and
// --no-NAME), the check box's object name and caption (empty when no check
// box of the main window shows it) and the engine field.
struct TShowSwitch {
    std::string_view Option;
    std::string_view ControlName;
    std::string_view Caption;
    bool TSolarSystem::*Flag;
};
// The View page's group "&show" first, in its order, then the Objects page's
// switches, then the spacecraft dialog's.
std::span<const TShowSwitch> ShowSwitches();
// The switch of a check box; nullptr for another name.
const TShowSwitch* FindShowSwitch(std::string_view controlName);

}  // namespace kestrane
