#pragma once
// The two header lines of an exported or printed picture: the date and time
// with the Julian Date, and the view plane with the centred body, drawn in the
// picture's top-left corner.

#include <string>

#include "engine/SolarSystem.h"

namespace kestrane {

// The centre list's text of a body number: "Sun" for 9, else the planet's name.
std::string CenterEntryText(int centerObject);

// "2003/01/05 - 09:05UT (JD 2452644.878)".
std::string HeaderDateLine(const TDateRec& date);
// "3D-plot, centered to Sun" and the like.
std::string HeaderPlaneLine(TPlane plane, const std::string& centerText);

// Writes the two header lines one below the other from (x, y), in `color`
// over a clear background, in the canvas's font: the date line, then the
// plane line with the centre entry of the engine's CenterObject.
void DrawHeaderLines(TCanvas& canvas, int x, int y, TColor color, const TSolarSystem& engine, const TDateRec& date);

}  // namespace kestrane
