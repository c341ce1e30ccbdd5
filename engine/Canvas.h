#pragma once
// The drawing surface the engine paints on: pen, brush, font colour, filled and
// outlined rectangles, ellipses, lines, pixels, text with its extent, and a
// rectangular clip. Coordinates are canvas pixels, x to the right, y down.
// Rectangles and ellipse bounding boxes exclude their right and bottom edges.

#include <string_view>

#include "foundation/Color.h"

namespace kestrane {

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
