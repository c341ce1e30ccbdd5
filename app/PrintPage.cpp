/*
 * Works out where the scene and its header go on a printed page and paints both. The layout
 * derives from the shorter page side alone, in integer arithmetic, and the painting function hands
 * it to the engine and to the header lines. The colour choice is used twice, as the engine's
 * scheme and to pick a header colour that stands out against that scheme's background.
 */
#include "app/PrintPage.h"

#include <algorithm>
#include <cstdint>

#include "app/HeaderLines.h"
#include "engine/ColorScheme.h"

namespace kestrane {

namespace {

// numerator / denominator rounded to the nearest integer, halves to the even
// one; exact, where 0.1 or 0.03 in binary would not be.
int RoundRatio(std::int64_t numerator, std::int64_t denominator) {
    std::int64_t quotient = numerator / denominator;
    // Comparing twice the rest with the denominator finds the half without fractions: 5 / 2 gives
    // 2 and 7 / 2 gives 4. Both arguments must not be negative, since the rest would then be
    // negative too.
    const std::int64_t twiceRest = 2 * (numerator % denominator);
    if (twiceRest > denominator || (twiceRest == denominator && quotient % 2 != 0)) ++quotient;
    return static_cast<int>(quotient);
}

}  // namespace

TPrintLayout PrintLayout(int pageWidth, int pageHeight) {
    TPrintLayout layout;
    // A negative page size counts as 0, and 64 bits keep the products below from overflowing an
    // int.
    const std::int64_t side = std::max(0, std::min(pageWidth, pageHeight));
    layout.Side = RoundRatio(side * 4, 5);
    // A page of 4800 by 6600 gives Side 3840, MarkerSize 2, Left 480, Top 384, TextX 634 and TextY
    // 499.
    layout.MarkerSize = layout.Side <= 3200 ? 1 : 2;
    layout.Left = RoundRatio(layout.Side, 8);
    layout.Top = RoundRatio(layout.Side, 10);
    layout.TextX = layout.Left + RoundRatio(layout.Side, 25);
    layout.TextY = layout.Top + RoundRatio(std::int64_t{3} * layout.Side, 100);
    return layout;
}

int ColorSchemeOf(TPrintColors colors) {
    // Relies on the order of the enumerators; reordering them changes the scheme that is painted.
    return static_cast<int>(colors);
}

TColor HeaderColorOf(TPrintColors colors, TColor bgColor) {
    return ContrastingColor(SchemeBackground(ColorSchemeOf(colors), bgColor));
}

bool NeedsColorPrinter(TPrintColors colors) {
    return colors == TPrintColors::Color || colors == TPrintColors::ColorWhiteBackground;
}

int MediumResolution(std::vector<int> resolutions) {
    std::erase_if(resolutions, [](int dpi) { return dpi <= 0; });
    if (resolutions.empty()) return 0;
    std::sort(resolutions.begin(), resolutions.end());
    resolutions.erase(std::unique(resolutions.begin(), resolutions.end()), resolutions.end());
    // Repeated values are removed first, as they would shift the middle: 300, 300, 600, 1200
    // becomes 300, 600, 1200 and gives 600. For four values the index is 1, the lower middle one.
    return resolutions[(resolutions.size() - 1) / 2];
}

TPrintLayout PaintPrintPage(TCanvas& canvas, TSolarSystem& engine, int pageWidth, int pageHeight, TPrintColors colors,
                            const TDateRec& date) {
    const TPrintLayout layout = PrintLayout(pageWidth, pageHeight);
    engine.Paint(&canvas, layout.Left, layout.Top, layout.Side, layout.Side, ColorSchemeOf(colors), layout.MarkerSize);
    engine.ReleaseCanvas(&canvas);
    // The header comes after the scene because it lies inside the scene's square and would be
    // painted over otherwise.
    DrawHeaderLines(canvas, layout.TextX, layout.TextY, HeaderColorOf(colors, engine.BgColor), engine, date);
    return layout;
}

}  // namespace kestrane
