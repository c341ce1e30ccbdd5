#include "app/ImageExport.h"

#include <QPainter>

#include "engine/ColorScheme.h"
#include "engine/qt/QPainterCanvas.h"
#include "ephemeris/Elements.h"
#include "foundation/Mathematics.h"
#include "foundation/NumberText.h"

namespace kestrane {

std::string CenterEntryText(int centerObject) {
    if (centerObject >= 0 && centerObject < PlanetCount) return std::string(PlanetName(centerObject));
    return "Sun";
}

std::string HeaderDateLine(const TDateRec& date) {
    return DateText(date) + " - " + TimeText(date) + "UT (JD " + FormatFixed(DateRecToJD(date), 15, 3) + ")";
}

std::string HeaderPlaneLine(TPlane plane, const std::string& centerText) {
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
        y += canvas.TextHeight(line);
    }
}

QImage PaintExportImage(TSolarSystem& engine, int size, const TDateRec& date) {
    QImage image(size, size, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);  // 96 dpi
    image.setDotsPerMeterY(3780);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        painter.setFont(HeadlessFont());
        TQPainterCanvas canvas(painter, image);
        engine.Paint(&canvas, 0, 0, size, size, 2, 0);
        engine.ReleaseCanvas(&canvas);

        // The header is not clipped by the scene's rectangle on a larger canvas.
        canvas.SetClipRect(0, 0, size, size);
        DrawHeaderLines(canvas, static_cast<int>(RoundHalfEven(size * 0.04L)),
                        static_cast<int>(RoundHalfEven(size * 0.03L)), ComplementColor(engine.BgColor), engine, date);
    }
    return image;
}

}  // namespace kestrane
