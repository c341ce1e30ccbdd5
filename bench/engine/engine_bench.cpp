// Speed of the engine: Recalculate of the default scene, Paint of the default
// scene at 1000 x 1000 into an image, a date step with Saturn's satellites'
// orbits in view, a picture of 100,000 named minor bodies with their orbits,
// and one date step (Recalculate plus Paint) with a million catalogue bodies,
// with the memory each body costs.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include <QGuiApplication>
#include <QImage>

#include "bench/OffscreenApplication.h"
#include "bench/PaintInto.h"
#include "bench/SyntheticCatalogue.h"
#include "engine/SolarSystem.h"
#include "tests/support/CalendarDate.h"

namespace kestrane {
namespace {

using bench::AddSyntheticCatalogue;
using bench::PaintInto;
using testing::Date;

QGuiApplication& Application() {
    return bench::OffscreenApplication<QGuiApplication>("kx_bench_engine");
}

void BM_RecalculateDefaultScene(benchmark::State& state) {
    TSolarSystem engine;
    engine.SetDate(Date(2003, 1, 5));
    for (auto _ : state) engine.Recalculate();
}
BENCHMARK(BM_RecalculateDefaultScene)->Unit(benchmark::kMillisecond);

void BM_PaintDefaultScene1000(benchmark::State& state) {
    Application();
    TSolarSystem engine;
    engine.SetDate(Date(2003, 1, 5));
    QImage image(1000, 1000, QImage::Format_RGB32);
    for (auto _ : state) PaintInto(engine, image);
}
BENCHMARK(BM_PaintDefaultScene1000)->Unit(benchmark::kMillisecond);

// A date step (Recalculate plus Paint at 1000 x 1000) with Saturn in the
// centre at Dim 0.03: the orbits of nine satellites in view, with their
// apsides and lines of nodes; wall time and the CPU time of all threads.
void BM_DateStepSaturnSystem(benchmark::State& state) {
    Application();
    TSolarSystem engine;
    engine.SetDate(Date(2003, 1, 5));
    engine.SetCenterObject(5);
    engine.SetDim(0.03L);
    engine.ShowApsides = engine.ShowLineOfNodes = true;
    QImage image(1000, 1000, QImage::Format_RGB32);
    TDateRec date = Date(2003, 1, 5);
    for (auto _ : state) {
        date = JDToDateRec(0, DateRecToJD(date) + 1);
        engine.SetDate(date);
        PaintInto(engine, image);
    }
}
BENCHMARK(BM_DateStepSaturnSystem)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// A picture of `count` named minor bodies with their orbits, main belt in
// view, at 1000 x 1000 (a change of view: the outlines are computed for
// every picture); wall time and the CPU time of all threads.
void BM_PaintNamedBodyOrbits(benchmark::State& state) {
    Application();
    TSolarSystem engine;
    engine.SetPerturbedMinorBodies(false);  // the drawing is measured, not the motion
    engine.SetDate(Date(2010, 1, 1));
    engine.SetDim(4);
    const auto count = static_cast<int>(state.range(0));
    for (int k = 0; k < count; ++k) {
        TOrbitalElements el;
        el.Epoch = 2455000.5L;
        el.SemiMajorAxis = 2.2L + 1.0L * k / count;
        el.Eccentricity = 0.25L * k / count;
        el.Inclination = 10.0L + k % 17;
        el.Node = 1.0L * (k % 360);
        el.Perihelion = 7.0L * (k % 51);
        el.MeanLongitude = 13.0L * (k % 27);
        el.DailyMotion = 0.9856076686L / (el.SemiMajorAxis * std::sqrt(el.SemiMajorAxis));
        // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) about "(" + string.
        std::string name(1, '(');
        name.append(std::to_string(k + 1)).append(")");
        engine.AsteroidsList.Add(std::make_unique<TAsteroid>(name, el, 0x008080));
    }
    engine.Recalculate();
    QImage image(1000, 1000, QImage::Format_RGB32);
    for (auto _ : state) PaintInto(engine, image);
}
BENCHMARK(BM_PaintNamedBodyOrbits)->Arg(100000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// Bytes the heap holds for `count` catalogue bodies of a list.
std::size_t HeapInUse() {
    return mallinfo2().uordblks + mallinfo2().hblkhd;
}

void BM_DateStepMillionBodies(benchmark::State& state) {
    Application();
    TSolarSystem engine;
    engine.SetDate(Date(2010, 1, 1));
    const auto count = static_cast<std::size_t>(state.range(0));
    QImage image(1000, 1000, QImage::Format_RGB32);
    PaintInto(engine, image);
    // Everything a catalogue body costs: the body, its list entry and its
    // share of the engine's dot buffer, which the first paint sizes.
    const std::size_t before = HeapInUse();
    AddSyntheticCatalogue(engine.AsteroidsFullList, count);
    PaintInto(engine, image);
    const std::size_t after = HeapInUse();
    TDateRec date = Date(2010, 1, 1);
    for (auto _ : state) {
        date = JDToDateRec(0, DateRecToJD(date) + 1);
        engine.SetDate(date);
        PaintInto(engine, image);
    }
    state.counters["bytes_per_body"] = static_cast<double>(after - before) / static_cast<double>(count);
}
BENCHMARK(BM_DateStepMillionBodies)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RecalculateMillionBodies(benchmark::State& state) {
    TSolarSystem engine;
    engine.SetDate(Date(2010, 1, 1));
    AddSyntheticCatalogue(engine.AsteroidsFullList, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) engine.Recalculate();
}
BENCHMARK(BM_RecalculateMillionBodies)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PaintMillionBodies(benchmark::State& state) {
    Application();
    TSolarSystem engine;
    engine.SetDate(Date(2010, 1, 1));
    AddSyntheticCatalogue(engine.AsteroidsFullList, static_cast<std::size_t>(state.range(0)));
    engine.Recalculate();
    QImage image(1000, 1000, QImage::Format_RGB32);
    for (auto _ : state) PaintInto(engine, image);
}
BENCHMARK(BM_PaintMillionBodies)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kestrane
