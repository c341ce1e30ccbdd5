#pragma once
// The drawing surface the engine paints on: pen, brush, font colour, filled and
// outlined rectangles, ellipses, lines, pixels, text with its extent, and a
// rectangular clip. Coordinates are canvas pixels, x to the right, y down.
// Rectangles and ellipse bounding boxes exclude their right and bottom edges.

#include <cstdint>
#include <string_view>

#include "foundation/Color.h"

namespace kestrane {

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;

// System colours: the high bit set, the low byte the platform's colour index.
constexpr TColor SystemColorBase = static_cast<TColor>(0x80000000u);
constexpr TColor clScrollBar = SystemColorBase | 0;
constexpr TColor clBackground = SystemColorBase | 1;
constexpr TColor clWindow = SystemColorBase | 5;
constexpr TColor clWindowText = SystemColorBase | 8;
constexpr TColor clHighlight = SystemColorBase | 13;
constexpr TColor clHighlightText = SystemColorBase | 14;
constexpr TColor clBtnFace = SystemColorBase | 15;
constexpr TColor clBtnShadow = SystemColorBase | 16;
constexpr TColor clGrayText = SystemColorBase | 17;
constexpr TColor clBtnText = SystemColorBase | 18;

enum class TPenStyle { Solid, Clear };
enum class TBrushStyle { Solid, Clear };

class TCanvas {
public:
    virtual ~TCanvas() = default;

    virtual void SetPenColor(TColor color) = 0;
    virtual void SetPenWidth(int width) = 0;  // pixels, 1 or 2
    virtual void SetPenStyle(TPenStyle style) = 0;
    virtual void SetBrushColor(TColor color) = 0;
    virtual void SetBrushStyle(TBrushStyle style) = 0;
    virtual void SetFontColor(TColor color) = 0;

    // Fills [left, right) x [top, bottom) with the brush colour, whatever the brush style.
    virtual void FillRect(int left, int top, int right, int bottom) = 0;
    // Outline with the pen, inside filled with the brush unless the brush is clear.
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    // Ellipse inscribed in the box: filled with the brush, outlined with the pen.
    virtual void Ellipse(int left, int top, int right, int bottom) = 0;
    virtual void MoveTo(int x, int y) = 0;
    // Line with the pen from the current point; the end becomes the current point.
    virtual void LineTo(int x, int y) = 0;
    virtual void SetPixel(int x, int y, TColor color) = 0;
    // UTF-8 text with its top-left corner at (x, y), over a brush-coloured
    // box unless the brush is clear.
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    virtual int TextHeight(std::string_view text) = 0;
    virtual int TextWidth(std::string_view text) = 0;
    // Restricts all later output to [left, right) x [top, bottom).
    virtual void SetClipRect(int left, int top, int right, int bottom) = 0;
};

}  // namespace kestrane
