#pragma once
// The engine's canvas on a QPainter: the screen, a printer page or an image.
// Colours $00BBGGRR become QColors; system colours (negative values) take the
// application palette's colour for the common ones and black for the rest.

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPoint>
#include <QRect>

#include "engine/Canvas.h"

class QImage;

namespace kestrane {

// The QColor of a colour value; needs a QGuiApplication for system colours.
QColor ToQColor(TColor color);

// Liberation Sans (metrics of Arial, shipped with Debian) at 11 pixels, the
// size of an 8-point font on a 96-dpi screen: the face of pictures made
// without a screen, so they look the same on every machine.
QFont HeadlessFont();

class TQPainterCanvas : public TCanvas {
public:
    // The painter must be active; the canvas draws with its current font.
    explicit TQPainterCanvas(QPainter& painter);
    // When the painter draws into `image` (format RGB32 or ARGB32, no
    // transform), pixel writes go straight into its memory, and PixelRaster
    // lends it: catalogue views set millions of single pixels per picture. On
    // an image with an integral device-pixel ratio, a pixel fills ratio x
    // ratio image pixels (and the memory is not lent).
    TQPainterCanvas(QPainter& painter, QImage& image);

    void SetPenColor(TColor color) override;
    void SetPenWidth(int width) override;
    void SetPenStyle(TPenStyle style) override;
    void SetBrushColor(TColor color) override;
    void SetBrushStyle(TBrushStyle style) override;
    void SetFontColor(TColor color) override;

    void FillRect(int left, int top, int right, int bottom) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void SetPixel(int x, int y, TColor color) override;
    void SetPixels(std::span<const TScreenPoint> points, TColor color) override;
    bool PixelRaster(TColor color, TPixelRaster& raster) override;
    void TextOut(int x, int y, std::string_view text) override;
    int TextHeight(std::string_view text) override;
    int TextWidth(std::string_view text) override;
    void SetClipRect(int left, int top, int right, int bottom) override;

private:
    // On a device that is no raster (a printer page, a vector file), strokes
    // of the pen run through the middle of the pixels that the raster pen
    // lights, which lie to the right of and below their integral coordinates.
    static constexpr qreal VectorStrokeOffset = 0.5;

    void ApplyPen();
    // The image's pixel value of a colour.
    QRgb PixelValue(TColor color);
    void ApplyBrush();

    QPainter& painter_;
    bool vector_ = false;     // the painter draws paths and texts, not pixels
    qreal strokeOffset_ = 0;  // VectorStrokeOffset on a vector device
    QImage* image_ = nullptr;
    int pixelScale_ = 1;  // image pixels per canvas pixel, along each side
    QRect bounds_;        // the image in canvas pixels
    QRect clip_;
    QPoint current_;
    QColor penColor_ = Qt::black;
    int penWidth_ = 1;
    TPenStyle penStyle_ = TPenStyle::Solid;
    QColor brushColor_ = Qt::white;
    TBrushStyle brushStyle_ = TBrushStyle::Solid;
    QColor fontColor_ = Qt::black;
    // The last pixel colour and its RGB value: runs of dots share one colour.
    TColor lastPixelColor_ = clBlack;
    QRgb lastPixelRgb_ = qRgb(0, 0, 0);
};

}  // namespace kestrane
