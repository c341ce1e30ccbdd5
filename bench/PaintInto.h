#pragma once
// The engine's picture painted into an image for the benchmarks, in the
// colour scheme and without the marker the image export uses.

#include <QImage>
#include <QPainter>

#include "engine/SolarSystem.h"
#include "engine/qt/QPainterCanvas.h"

namespace kestrane::bench {

inline void PaintInto(TSolarSystem& engine, QImage& image) {
    QPainter painter(&image);
    painter.setFont(HeadlessFont());
    TQPainterCanvas canvas(painter, image);
    engine.Paint(&canvas, 0, 0, image.width(), image.height(), 2, 0);
    engine.ReleaseCanvas(&canvas);
}

}  // namespace kestrane::bench
