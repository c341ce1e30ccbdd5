/*
 * Builds the two caption lines of a picture as plain strings and draws them. DrawHeaderLines takes
 * the plane and centre from the engine but the date from its caller.
 */
#include "app/HeaderLines.h"

#include "ephemeris/Elements.h"
#include "foundation/DatesAndTimes.h"
#include "foundation/NumberText.h"

namespace kestrane {

std::string CenterEntryText(int centerObject) {
    // Any number outside 0 to PlanetCount - 1 gives "Sun", not just the Sun's own number.
    if (centerObject >= 0 && centerObject < PlanetCount) return std::string(PlanetName(centerObject));
    return "Sun";
}

std::string HeaderDateLine(const TDateRec& date) {
    return DateText(date) + " - " + TimeText(date) + "UT (JD " + FormatFixed(DateRecToJD(date), 15, 3) + ")";
}

std::string HeaderPlaneLine(TPlane plane, const std::string& centerText) {
    // The 3D text is the starting value, so the D3 case has nothing to set.
    const char* prefix = "3D-plot, centered to ";
    switch (plane) {
        case TPlane::XY: prefix = "X-Y-plane, centered to "; break;
        case TPlane::XZ: prefix = "X-Z-plane, centered to "; break;
        case TPlane::ZY: prefix = "Z-Y-plane, centered to "; break;
        case TPlane::D3: break;
    }
    return prefix + centerText;
}

void DrawHeaderLines(TCanvas& canvas, int x, int y, TColor color, const TSolarSystem& engine, const TDateRec& date) {
    canvas.SetBrushStyle(TBrushStyle::Clear);
    canvas.SetFontColor(color);
    for (const std::string& line :
         {HeaderDateLine(date), HeaderPlaneLine(engine.Plane(), CenterEntryText(engine.CenterObject()))}) {
        canvas.TextOut(x, y, line);
        // Moves down by the height of the line just drawn, so the spacing follows the canvas's
        // font.
        y += canvas.TextHeight(line);
    }
}

}  // namespace kestrane
