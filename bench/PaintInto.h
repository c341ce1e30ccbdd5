#pragma once
// The engine's picture painted into an image for the benchmarks, in the
// colour scheme and without the marker the image export uses; and the
// date steps and changes of view the benchmarks time.

#include <benchmark/benchmark.h>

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

// The date-step benchmarks' loop: each iteration the next day from `start`
// and the picture; the engine is left at `start`.
inline void StepDays(benchmark::State& state, TSolarSystem& engine, QImage& image, Extended start) {
    Extended jd = start;
    for (auto _ : state) {
        jd += 1;
        engine.SetDate(JDToDateRec(0, jd));
        PaintInto(engine, image);
    }
    engine.SetDate(JDToDateRec(0, start));
}

// The k-th change of view of the view-change benchmarks: a change of zoom
// (Dim 5 and 4.5), rotation, plane or centre, in turn.
inline void ChangeView(TSolarSystem& engine, int k) {
    switch (k % 4) {
        case 0: engine.SetDim(engine.Dim() == 5 ? 4.5L : 5); break;
        case 1: engine.SetRotX(engine.RotX() < 30 ? 40 : 20); break;
        case 2: engine.SetPlane(engine.Plane() == TPlane::D3 ? TPlane::XY : TPlane::D3); break;
        case 3: engine.SetCenterObject(engine.CenterObject() == SunCenter ? 0 : SunCenter); break;
    }
}

// The view-change benchmarks' loop: each iteration the next change of view and the picture.
inline void ChangeViews(benchmark::State& state, TSolarSystem& engine, QImage& image) {
    int k = 0;
    for (auto _ : state) {
        ChangeView(engine, k++);
        PaintInto(engine, image);
    }
}

}  // namespace kestrane::bench
