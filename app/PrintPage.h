#pragma once
// The printed page: the scene in a square of 0.8 of the page's shorter side,
// placed 0.125 and 0.1 of that square's side from the page's left and top
// edges, and the two header lines inside the square's top-left corner. It
// paints on any canvas, so the page can be checked without a printer.

#include <vector>

#include "engine/SolarSystem.h"

namespace kestrane {

// Where the picture and the header go on a page, in printer pixels.
struct TPrintLayout {
    int Side = 0;        // S = round(0.8 x the shorter page side)
    int MarkerSize = 1;  // 1 up to S = 3200, 2 above
    int Left = 0;        // round(S x 0.125)
    int Top = 0;         // round(S x 0.1)
    int TextX = 0;       // Left + round(S x 0.04)
    int TextY = 0;       // Top + round(S x 0.03)
    friend bool operator==(const TPrintLayout&, const TPrintLayout&) = default;
};

// Every rounding halves to the even neighbour.
TPrintLayout PrintLayout(int pageWidth, int pageHeight);

// The colour choices of the print dialog, in the order of its buttons.
enum class TPrintColors { BlackOnWhite, WhiteOnBlack, Color, ColorWhiteBackground };

// The engine's colour scheme of a choice: 0 to 3 in the order above.
int ColorSchemeOf(TPrintColors colors);
// The header's text colour: black or white, whichever stands out against
// the page's background (the document's background `bgColor` in "Color").
TColor HeaderColorOf(TPrintColors colors, TColor bgColor);
// "Color" and "Color (white background)" need a colour printer.
bool NeedsColorPrinter(TPrintColors colors);

// The print quality: the middle one of the printer's resolutions (the lower
// of the two middle ones for an even count); 0 when it offers none.
int MediumResolution(std::vector<int> resolutions);

// Paints the scene and the header lines on a page of the given size (in
// printer pixels, the printable area) and returns the layout used. The
// canvas's font should be Arial at 8 points for the device. The engine does
// not keep the canvas.
TPrintLayout PaintPrintPage(TCanvas& canvas, TSolarSystem& engine, int pageWidth, int pageHeight, TPrintColors colors,
                            const TDateRec& date);

}  // namespace kestrane
