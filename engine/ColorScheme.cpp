/*
 * Picks the colour to draw with from a scheme number and a document colour. The scheme functions
 * choose between black, white and the document's own colour, and pass the last through the helpers
 * that darken it or keep it visible on white. Colours are taken apart as three bytes, red lowest.
 */
#include "engine/ColorScheme.h"

#include <algorithm>

namespace kestrane {

TColor DarkenColor(TColor color, int percent) {
    const auto value = static_cast<std::uint32_t>(color);
    auto channel = [&](int shift) {
        const int c = static_cast<int>((value >> shift) & 0xFFu);
        // Clamped per channel, so none spills into the next: 200 at 50 percent gives 100, at 150
        // percent 300 and thus 255.
        return static_cast<std::uint32_t>(std::clamp(c * percent / 100, 0, 255)) << shift;
    };
    return static_cast<TColor>(channel(0) | channel(8) | channel(16));
}

TColor ComplementColor(TColor color) {
    return static_cast<TColor>(~static_cast<std::uint32_t>(color) & 0xFFFFFFu);
}

TColor ContrastingColor(TColor background) {
    const auto value = static_cast<std::uint32_t>(background);
    // The weights add up to 1000, so grey 127 gives 127000 and gets white, grey 128 gives 128000
    // and gets black.
    const std::uint32_t red = value & 0xFFu, green = (value >> 8) & 0xFFu, blue = (value >> 16) & 0xFFu;
    // Luminance times 1000, against the middle of 0 .. 255000.
    return 299 * red + 587 * green + 114 * blue >= 127500 ? clBlack : clWhite;
}

TColor VisibleOn(TColor color, TColor background) {
    return color == background ? ContrastingColor(background) : color;
}

TColor SchemeBackground(int scheme, TColor bgColor) {
    switch (scheme) {
        case 1: return clBlack;
        case 2: return bgColor;
        default: return clWhite;
    }
}

TColor SchemeGrid(int scheme, TColor gridColor) {
    switch (scheme) {
        case 0: return clBlack;
        case 1: return clWhite;
        // Only exact white is replaced, by black; a near-white colour stays as it is.
        case 3: return VisibleOn(gridColor, clWhite);
        default: return gridColor;
    }
}

TColor SchemeElement(int scheme, TColor ownColor) {
    switch (scheme) {
        case 0: return clBlack;
        case 1: return clWhite;
        case 3: return VisibleOn(ownColor, clWhite);
        default: return ownColor;
    }
}

TColor SchemeDecoration(int scheme, TColor ownColor) {
    switch (scheme) {
        case 0: return clBlack;
        case 1: return clWhite;
        // No VisibleOn is needed on white: halved channels reach at most 127.
        default: return DarkenColor(ownColor, 50);
    }
}

}  // namespace kestrane
