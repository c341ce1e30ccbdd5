#pragma once
// The drawing surface the engine paints on: pen, brush, font colour, filled and
// outlined rectangles, ellipses, lines, pixels, text with its extent, and a
// rectangular clip. Coordinates are canvas pixels, x to the right, y down.
// Rectangles and ellipse bounding boxes exclude their right and bottom edges.

#include <cstddef>
#include <cstdint>
#include <span>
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

// A canvas pixel.
struct TScreenPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TScreenPoint&, const TScreenPoint&) = default;
};

// The pixels of a canvas that paints into memory, lent for setting pixels of
// one colour straight there: pixel (x, y) is Bits[y * Stride + x], and only
// pixels within [Left, Right) x [Top, Bottom) may be set (the clip rectangle
// within the memory). Several threads may set pixels at once, each its own
// pixels.
struct TPixelRaster {
    std::uint32_t* Bits = nullptr;
    std::ptrdiff_t Stride = 0;  // pixels from one row to the next
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    std::uint32_t Value = 0;  // the colour as a pixel of this memory
};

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
    // SetPixel for every point, in this order, all in one colour: the dots of
    // the catalogue, up to millions per picture.
    virtual void SetPixels(std::span<const TScreenPoint> points, TColor color) {
        for (const TScreenPoint& p : points) SetPixel(p.X, p.Y, color);
    }
    // For a canvas that keeps its pixels in memory: fills `raster` for setting
    // pixels of `color` there directly and returns true. Until the next call
    // of another operation the memory is the caller's. Other canvases return false.
    virtual bool PixelRaster(TColor /*color*/, TPixelRaster& /*raster*/) { return false; }
    // UTF-8 text with its top-left corner at (x, y), over a brush-coloured
    // box unless the brush is clear.
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    virtual int TextHeight(std::string_view text) = 0;
    virtual int TextWidth(std::string_view text) = 0;
    // Restricts all later output to [left, right) x [top, bottom).
    virtual void SetClipRect(int left, int top, int right, int bottom) = 0;
};

}  // namespace kestrane
