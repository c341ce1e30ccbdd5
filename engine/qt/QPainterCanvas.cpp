/*
 * Draws the engine's canvas calls through a QPainter, with three ways to set single pixels:
 * straight into an image's memory, as points on another raster device, or as short strokes on a
 * vector device. The constructors choose the way once, from the paint engine and the image. Pen,
 * brush and font colour are kept in the canvas and passed on to the painter, so code that changes
 * the painter's pen for a moment must put it back. Boxes come in with right and bottom excluded
 * and are converted to what each Qt call expects.
 */
#include "engine/qt/QPainterCanvas.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPalette>
#include <QPolygon>
#include <QString>

#include <algorithm>
#include <vector>

namespace kestrane {

namespace {

// The length is passed along, since a string_view need not end in a null character.
QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The system colour indexes that the program uses, on the platform palette.
QColor SystemColor(TColor color) {
    if (QGuiApplication::instance() == nullptr) return Qt::black;
    const QPalette palette = QGuiApplication::palette();
    switch (color) {
        case clBackground: return palette.color(QPalette::Window);
        case clWindow: return palette.color(QPalette::Base);
        case clWindowText: return palette.color(QPalette::WindowText);
        case clHighlight: return palette.color(QPalette::Highlight);
        case clHighlightText: return palette.color(QPalette::HighlightedText);
        case clBtnFace: return palette.color(QPalette::Button);
        case clBtnShadow: return palette.color(QPalette::Dark);
        case clGrayText: return palette.color(QPalette::Disabled, QPalette::Text);
        case clBtnText: return palette.color(QPalette::ButtonText);
        default: return Qt::black;
    }
}

}  // namespace

// Red is the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255. Negative values are system
// colours and are looked up in the palette.
QColor ToQColor(TColor color) {
    if (color < 0) return SystemColor(color);
    const auto value = static_cast<std::uint32_t>(color);
    return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                  static_cast<int>((value >> 16) & 0xFFu));
}

QFont HeadlessFont() {
    // The font file is registered once, on the first call. When it cannot be loaded, the family
    // name is left to Qt's font matching.
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"));
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        return families.isEmpty() ? QStringLiteral("Liberation Sans") : families.front();
    }();
    QFont font(family);
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// strokeOffset_ is computed from vector_, so vector_ must stay declared before it. A painter
// without an engine counts as raster. The painter's own pen and brush are replaced here; its font
// is kept.
TQPainterCanvas::TQPainterCanvas(QPainter& painter)
    : painter_(painter),
      vector_(painter.paintEngine() != nullptr && painter.paintEngine()->type() != QPaintEngine::Raster),
      strokeOffset_(vector_ ? VectorStrokeOffset : 0) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, false);
    ApplyPen();
    ApplyBrush();
}

TQPainterCanvas::TQPainterCanvas(QPainter& painter, QImage& image) : TQPainterCanvas(painter) {
    const bool plain = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
    // On a high-density image (device-pixel ratio 2, 3, ...) a canvas pixel
    // covers a square of image pixels; other ratios are left to the painter.
    const qreal ratio = image.devicePixelRatio();
    const int scale = static_cast<int>(ratio);
    // Direct writes bypass the painter, so they are allowed only where both would hit the same
    // pixels. A ratio of 1.5 is cut to 1, differs from it and fails the test. The canvas keeps a
    // pointer to the image, which must outlive it.
    if (plain && painter_.device() == &image && painter_.transform().isIdentity() && scale >= 1 && scale == ratio) {
        image_ = &image;
        pixelScale_ = scale;
    }
    // In canvas pixels: an image of 800 x 600 at ratio 2 gives 400 x 300. bounds_ keeps this size,
    // while SetClipRect later changes clip_.
    clip_ = QRect(QPoint(0, 0), image.deviceIndependentSize().toSize());
    bounds_ = clip_;
}

// Builds the painter's pen anew from the fields. Colour and width survive a Clear style, and
// setting Solid brings them back.
void TQPainterCanvas::ApplyPen() {
    if (penStyle_ == TPenStyle::Clear) {
        painter_.setPen(Qt::NoPen);
        return;
    }
    QPen pen(penColor_);
    pen.setWidth(penWidth_);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter_.setPen(pen);
}

void TQPainterCanvas::ApplyBrush() {
    if (brushStyle_ == TBrushStyle::Clear) {
        painter_.setBrush(Qt::NoBrush);
    } else {
        painter_.setBrush(brushColor_);
    }
}

void TQPainterCanvas::SetPenColor(TColor color) {
    penColor_ = ToQColor(color);
    ApplyPen();
}

void TQPainterCanvas::SetPenWidth(int width) {
    penWidth_ = width;
    ApplyPen();
}

void TQPainterCanvas::SetPenStyle(TPenStyle style) {
    penStyle_ = style;
    ApplyPen();
}

void TQPainterCanvas::SetBrushColor(TColor color) {
    brushColor_ = ToQColor(color);
    ApplyBrush();
}

void TQPainterCanvas::SetBrushStyle(TBrushStyle style) {
    brushStyle_ = style;
    ApplyBrush();
}

// Not passed to the painter, which draws text with its pen; TextOut sets the colour for the length
// of its call.
void TQPainterCanvas::SetFontColor(TColor color) {
    fontColor_ = ToQColor(color);
}

void TQPainterCanvas::FillRect(int left, int top, int right, int bottom) {
    // A QRect made of two points includes both, hence the - 1: (0, 0, 10, 5) fills columns 0 to 9
    // and rows 0 to 4. The brush colour is used even when the brush style is Clear.
    painter_.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), brushColor_);
}

// A one-pixel pen outlines the box's outermost pixels; right and bottom excluded.
void TQPainterCanvas::Rectangle(int left, int top, int right, int bottom) {
    if (penStyle_ == TPenStyle::Clear) {
        if (brushStyle_ == TBrushStyle::Solid) FillRect(left, top, right, bottom);
        return;
    }
    if (!vector_) {
        // The outline adds one pixel to the rectangle's size, so that is taken off first: (0, 0,
        // 10, 5) is passed as 9 x 4 and lights columns 0 to 9. On a vector device the line runs
        // from 0.5 to 9.5, and its one-unit width covers 0 to 10.
        painter_.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
    } else {
        painter_.drawRect(QRectF(left + strokeOffset_, top + strokeOffset_, right - left - 1, bottom - top - 1));
    }
}

void TQPainterCanvas::Ellipse(int left, int top, int right, int bottom) {
    if (penStyle_ == TPenStyle::Clear) {
        // Without an outline nothing is added to the size, so the shape takes the full box.
        painter_.drawEllipse(QRectF(left, top, right - left, bottom - top));
    } else if (!vector_) {
        painter_.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
    } else {
        painter_.drawEllipse(QRectF(left + strokeOffset_, top + strokeOffset_, right - left - 1, bottom - top - 1));
    }
}

void TQPainterCanvas::MoveTo(int x, int y) {
    current_ = QPoint(x, y);
}

void TQPainterCanvas::LineTo(int x, int y) {
    const QPoint end(x, y);
    if (penStyle_ == TPenStyle::Solid) {
        if (!vector_) {
            painter_.drawLine(current_, end);
        } else {
            const QPointF offset(strokeOffset_, strokeOffset_);
            painter_.drawLine(QPointF(current_) + offset, QPointF(end) + offset);
        }
    }
    // Moves with a Clear pen too, so that the next line starts in the right place.
    current_ = end;
}

// Remembers one colour. The fields start as a matching pair, black and its value, so the first
// call is right as well. qRgb sets full alpha, which makes the dots opaque in an ARGB32 image.
QRgb TQPainterCanvas::PixelValue(TColor color) {
    if (color != lastPixelColor_) {
        const QColor c = ToQColor(color);
        lastPixelColor_ = color;
        lastPixelRgb_ = qRgb(c.red(), c.green(), c.blue());
    }
    return lastPixelRgb_;
}

void TQPainterCanvas::SetPixel(int x, int y, TColor color) {
    if (image_ != nullptr) {
        // The painter's clipping does not act on direct writes. bounds_ is tested too, because a
        // clip rectangle may reach beyond the image's memory.
        if (!clip_.contains(x, y) || !bounds_.contains(x, y)) return;
        const QRgb value = PixelValue(color);
        if (pixelScale_ == 1) {
            reinterpret_cast<QRgb*>(image_->scanLine(y))[x] = value;
            return;
        }
        // At scale 2, pixel (3, 5) fills columns 6 and 7 of rows 10 and 11.
        for (int dy = 0; dy < pixelScale_; ++dy) {
            QRgb* line = reinterpret_cast<QRgb*>(image_->scanLine(y * pixelScale_ + dy)) + x * pixelScale_;
            for (int dx = 0; dx < pixelScale_; ++dx) line[dx] = value;
        }
        return;
    }
    if (vector_) {
        const TScreenPoint point{x, y};
        // SetPixels comes back to SetPixel only when image_ is set, so the two cannot call each
        // other without end.
        SetPixels(std::span(&point, 1), color);
        return;
    }
    const QPen saved = painter_.pen();
    painter_.setPen(QPen(ToQColor(color), 1));
    painter_.drawPoint(x, y);
    painter_.setPen(saved);
}

void TQPainterCanvas::SetPixels(std::span<const TScreenPoint> points, TColor color) {
    TPixelRaster raster;
    // The fastest way: the colour is converted once and each point costs a range test and one
    // store.
    if (PixelRaster(color, raster)) {
        for (const TScreenPoint& p : points) {
            if (p.X >= raster.Left && p.X < raster.Right && p.Y >= raster.Top && p.Y < raster.Bottom)
                raster.Bits[p.Y * raster.Stride + p.X] = raster.Value;
        }
        return;
    }
    if (image_ != nullptr) {
        // A high-density image: each pixel covers its square of image pixels.
        for (const TScreenPoint& p : points) SetPixel(p.X, p.Y, color);
        return;
    }
    if (!vector_) {
        // One pen and one call for the whole batch.
        QPolygon polygon(static_cast<int>(points.size()));
        for (std::size_t i = 0; i < points.size(); ++i) polygon.setPoint(static_cast<int>(i), points[i].X, points[i].Y);
        const QPen saved = painter_.pen();
        painter_.setPen(QPen(ToQColor(color), 1));
        painter_.drawPoints(polygon);
        painter_.setPen(saved);
        return;
    }
    // A printer page or a vector file: the pixels, sorted and without
    // repeats, merge into runs along their rows, and every run becomes one
    // stroke of a one-pixel pen through the middle of its row, in paths of
    // up to RunsPerPath runs. A file then holds two short commands per run
    // instead of a shape per dot (a million catalogue dots stay tens of
    // megabytes), and no path grows beyond what XML readers take in one
    // attribute (libxml2: 10 MB).
    constexpr int RunsPerPath = 65536;
    std::vector<TScreenPoint> sorted(points.begin(), points.end());
    // Row by row and left to right, so that repeats and the pixels of a run become neighbours.
    std::sort(sorted.begin(), sorted.end(),
              [](const TScreenPoint& a, const TScreenPoint& b) { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; });
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    QPen pen(ToQColor(color), 1);
    // A flat cap ends the stroke exactly at the end of the run; QPen's default square cap would
    // add half a pixel at both ends.
    pen.setCapStyle(Qt::FlatCap);
    QPainterPath path;
    int runs = 0;
    for (std::size_t i = 0; i < sorted.size();) {
        std::size_t end = i + 1;
        while (end < sorted.size() && sorted[end].Y == sorted[i].Y && sorted[end].X == sorted[end - 1].X + 1) ++end;
        // Columns 4, 5, 6 and 9 of row 7 make two runs, from x = 4 to 7 and from 9 to 10, both at
        // y = 7.5.
        path.moveTo(sorted[i].X, sorted[i].Y + strokeOffset_);
        path.lineTo(sorted[end - 1].X + 1, sorted[i].Y + strokeOffset_);
        i = end;
        // The last run also empties the path, so nothing is left over after the loop.
        if (++runs == RunsPerPath || i == sorted.size()) {
            painter_.strokePath(path, pen);
            path.clear();
            runs = 0;
        }
    }
}

bool TQPainterCanvas::PixelRaster(TColor color, TPixelRaster& raster) {
    // Lent only where one canvas pixel is one pixel of memory.
    if (image_ == nullptr || pixelScale_ != 1) return false;
    const QRect area = clip_.intersected(bounds_);
    raster.Bits = reinterpret_cast<std::uint32_t*>(image_->bits());
    // Counted in pixels, not bytes, since Bits is indexed by 32-bit values.
    raster.Stride = image_->bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    raster.Left = area.left();
    raster.Top = area.top();
    // One past the last column; QRect::right() would give the last column itself. Where clip and
    // image do not meet, Right equals Left and no point passes.
    raster.Right = area.left() + area.width();
    raster.Bottom = area.top() + area.height();
    raster.Value = PixelValue(color);
    return true;
}

// y is the top of the text, while drawText wants the baseline, so the ascent is added. A Solid
// brush first fills the box behind the text; a Clear one leaves the background.
void TQPainterCanvas::TextOut(int x, int y, std::string_view text) {
    const QString s = ToQString(text);
    const QFontMetrics metrics(painter_.font());
    if (brushStyle_ == TBrushStyle::Solid) {
        painter_.fillRect(QRect(x, y, metrics.horizontalAdvance(s), metrics.height()), brushColor_);
    }
    const QPen saved = painter_.pen();
    painter_.setPen(fontColor_);
    painter_.drawText(QPoint(x, y + metrics.ascent()), s);
    painter_.setPen(saved);
}

int TQPainterCanvas::TextHeight(std::string_view) {
    return QFontMetrics(painter_.font()).height();
}

// The same advance that TextOut uses for its background box, so the two agree.
int TQPainterCanvas::TextWidth(std::string_view text) {
    return QFontMetrics(painter_.font()).horizontalAdvance(ToQString(text));
}

void TQPainterCanvas::SetClipRect(int left, int top, int right, int bottom) {
    // Kept twice: clip_ limits the direct writes and the painter's clip everything else. A new
    // rectangle replaces the earlier one instead of narrowing it.
    clip_ = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    painter_.setClipRect(clip_);
}

}  // namespace kestrane

// Fontconfig keeps its caches, and the D-Bus library of Qt's desktop
// integration its connection data, until the process ends; sanitizer builds
// must not count them as leaks of the program.
extern "C" const char* __lsan_default_suppressions() {
    // One pattern per line; LeakSanitizer's runtime finds this function by its exact C name, so it
    // stands outside the namespace and nothing here calls it.
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}
