/*
 * Paints an engine's scene and header lines as a square picture and hands it back as an image, as
 * the bytes of an SVG or PDF document, or as a file. The raster and the vector path differ only in
 * the Qt device under the painter; both meet in PaintExportScene, so their content stays the same.
 * Each path ends its painter before the result is used.
 */
#include "app/ImageExport.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSvgGenerator>

#include <cstdint>
#include <span>

#include "app/HeaderLines.h"
#include "engine/ColorScheme.h"
#include "engine/qt/ImageFiles.h"
#include "engine/qt/QPainterCanvas.h"
#include "ephemeris/Elements.h"
#include "foundation/Errors.h"
#include "foundation/FileBytes.h"
#include "foundation/Mathematics.h"
#include "foundation/NumberText.h"

namespace kestrane {

namespace {

// The scene and its header lines on a canvas of size x size pixels.
void PaintExportScene(TCanvas& canvas, TSolarSystem& engine, int size, const TDateRec& date) {
    engine.Paint(&canvas, 0, 0, size, size, 2, 0);
    // The canvas is a local of the caller and soon destroyed, so the engine must let go of it
    // here.
    engine.ReleaseCanvas(&canvas);

    // The header is not clipped by the scene's rectangle on a larger canvas.
    canvas.SetClipRect(0, 0, size, size);
    // A size of 512 gives 20.48 and 15.36, so the text starts at (20, 15).
    DrawHeaderLines(canvas, static_cast<int>(RoundHalfEven(size * 0.04L)),
                    static_cast<int>(RoundHalfEven(size * 0.03L)), ComplementColor(engine.BgColor), engine, date);
}

// Qt gives an SVG picture's size in millimetres, rounded, which readers may
// take for a pixel more; the picture has whole pixels.
QByteArray WithSizeInPixels(QByteArray svg, int size) {
    static const QRegularExpression millimetres(QStringLiteral("width=\"[0-9.]+mm\" height=\"[0-9.]+mm\""));
    // Only the root tag, up to its closing bracket, is searched, so sizes of later elements stay
    // untouched.
    const qsizetype head = svg.indexOf('>', svg.indexOf("<svg"));
    // Latin-1 turns each byte into one character, so the match's offsets also hold in the byte
    // array below.
    const QRegularExpressionMatch match = millimetres.match(QString::fromLatin1(svg.left(head)));
    if (!match.hasMatch()) return svg;
    // Numbers without a unit count as pixels: size 600 gives width="600" height="600".
    const QByteArray pixels = "width=\"" + QByteArray::number(size) + "\" height=\"" + QByteArray::number(size) + "\"";
    return svg.replace(match.capturedStart(), match.capturedLength(), pixels);
}

void PaintOnVectorDevice(QPaintDevice& device, TSolarSystem& engine, int size, const TDateRec& date) {
    // Qt completes the document when the painter ends, here in its destructor, so the caller's
    // buffer is whole only after this function returns. The canvas is declared later and therefore
    // destroyed first, while the painter still exists.
    QPainter painter(&device);
    if (!painter.isActive()) throw Exception("Error Writing Vector File!");
    painter.setFont(HeadlessFont());
    TQPainterCanvas canvas(painter);
    PaintExportScene(canvas, engine, size, date);
}

}  // namespace

QImage PaintExportImage(TSolarSystem& engine, int size, const TDateRec& date) {
    QImage image(size, size, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);  // 96 dpi
    image.setDotsPerMeterY(3780);
    // A new QImage has uninitialised pixels.
    image.fill(Qt::black);
    {
        // The block ends the canvas and the painter before the image is returned.
        QPainter painter(&image);
        painter.setFont(HeadlessFont());
        TQPainterCanvas canvas(painter, image);
        PaintExportScene(canvas, engine, size, date);
    }
    return image;
}

QByteArray PaintVectorPicture(TSolarSystem& engine, int size, const TDateRec& date, TExportFormat format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (format == TExportFormat::Svg) {
        QSvgGenerator svg;
        // The generator's settings must all be made before a painter opens on it.
        svg.setOutputDevice(&buffer);
        svg.setSize(QSize(size, size));
        svg.setViewBox(QRect(0, 0, size, size));
        svg.setResolution(96);
        svg.setTitle(QString::fromStdString(HeaderDateLine(date)));
        svg.setDescription(QStringLiteral("Kestrane"));
        PaintOnVectorDevice(svg, engine, size, date);
    } else if (format == TExportFormat::Pdf) {
        // 72 dots per inch: a pixel of the raster picture is a point of the page.
        QPdfWriter pdf(&buffer);
        pdf.setResolution(72);
        // With zero margins the painter's origin is the page corner and the scene can fill the
        // page.
        pdf.setPageLayout(
            QPageLayout(QPageSize(QSizeF(size, size), QPageSize::Point), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        pdf.setTitle(QString::fromStdString(HeaderDateLine(date)));
        pdf.setCreator(QStringLiteral("Kestrane"));
        PaintOnVectorDevice(pdf, engine, size, date);
    } else {
        throw Exception("Not a vector picture format: " + ExportExtension(format));
    }
    return format == TExportFormat::Svg ? WithSizeInPixels(bytes, size) : bytes;
}

void WriteExportPicture(TSolarSystem& engine, int size, const TDateRec& date, const std::string& fileName) {
    const std::optional<TExportFormat> format = ExportFormatOf(fileName);
    // The first test guards the dereference; the second turns away known formats that are not
    // pictures.
    if (!format || !IsPictureFormat(*format)) {
        throw Exception("Unknown picture file type: " + fileName + " (use " + PictureExtensionList() + ")");
    }
    if (!IsVectorFormat(*format)) {
        WriteImageFile(fileName, PaintExportImage(engine, size, date));
        return;
    }
    // The whole document is built in memory first, so an error while painting leaves an existing
    // target file untouched.
    const QByteArray bytes = PaintVectorPicture(engine, size, date, *format);
    WriteFileAtomically(fileName, std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                            static_cast<std::size_t>(bytes.size())));
}

}  // namespace kestrane
