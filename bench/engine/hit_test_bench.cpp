// The body under the mouse with 1,500,000 catalogue dots shown in a
// 1000 x 1000 picture: what the interface thread pays for the first
// question after a frame (the grid's build started on its own thread and
// the question answered from the markers), what the next frame pays for a
// build under way (its stop), each question once the grid is built (the
// markers projected again and the pixels around the mouse looked at), and,
// for comparison, the grid's build, which runs on the worker pool off the
// interface thread, and the frame itself.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <chrono>
#include <thread>

#include "bench/OffscreenApplication.h"
#include "bench/PaintInto.h"
#include "bench/SyntheticCatalogue.h"
#include "engine/BackgroundDotGrid.h"
#include "engine/HitTest.h"
#include "engine/SolarSystem.h"
#include "engine/WorkerPool.h"

namespace kestrane {
namespace {

constexpr std::size_t Bodies = 1'500'000;
constexpr int Side = 1000;
constexpr int Radius = 4;

// The scene of the benchmarks: the synthetic main belt in the default 3D view, painted once.
struct TScene {
    TScene() : image(Side, Side, QImage::Format_RGB32) {
        bench::OffscreenApplication<QGuiApplication>("kx_bench_hit_test");
        engine.SetDate(JDToDateRec(0, 2455200.5L));
        bench::AddSyntheticCatalogue(engine.AsteroidsFullList, Bodies);
        engine.Recalculate();
        bench::PaintInto(engine, image);
    }
    TSolarSystem engine;
    QImage image;
};

TScene& Scene() {
    static TScene scene;
    return scene;
}

// The mouse walks over the belt's part of the picture.
QPoint MousePoint(std::int64_t step) {
    return {300 + static_cast<int>(step * 37 % 400), 300 + static_cast<int>(step * 53 % 400)};
}

void BM_FirstQuestionAfterAFrame(benchmark::State& state) {
    TScene& scene = Scene();
    TBackgroundDotGrid grid(scene.engine);
    std::int64_t step = 0;
    for (auto _ : state) {
        // The frame: the grid of the frame before dropped, its build stopped.
        state.PauseTiming();
        grid.PictureChanged();
        state.ResumeTiming();
        const QPoint p = MousePoint(step++);
        benchmark::DoNotOptimize(BodyAt(scene.engine, p.x(), p.y(), Radius, grid.Grid()));
    }
}
BENCHMARK(BM_FirstQuestionAfterAFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What the next frame pays for a build under way: its stop.
void BM_FrameStopsTheGridsBuild(benchmark::State& state) {
    TScene& scene = Scene();
    TBackgroundDotGrid grid(scene.engine);
    for (auto _ : state) {
        state.PauseTiming();
        grid.PictureChanged();
        grid.Grid();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        state.ResumeTiming();
        scene.engine.StopCatalogueReader();
    }
}
BENCHMARK(BM_FrameStopsTheGridsBuild)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_GridBuildOffTheInterfaceThread(benchmark::State& state) {
    TScene& scene = Scene();
    TCatalogueDotGrid grid;
    const std::optional<TDotGridSource> source = LastPictureDots(scene.engine);
    const std::atomic<bool> cancelled{false};
    for (auto _ : state) {
        grid.Prepare(*source);
        benchmark::DoNotOptimize(grid.Fill(*source, TWorkerPool::Shared(), cancelled));
    }
}
BENCHMARK(BM_GridBuildOffTheInterfaceThread)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QuestionOnAMouseMove(benchmark::State& state) {
    TScene& scene = Scene();
    TCatalogueDotGrid grid;
    grid.Build(scene.engine);
    std::int64_t step = 0;
    std::int64_t found = 0;
    for (auto _ : state) {
        const QPoint p = MousePoint(step++);
        found += BodyAt(scene.engine, p.x(), p.y(), Radius, &grid) ? 1 : 0;
    }
    state.counters["found_share"] = static_cast<double>(found) / static_cast<double>(step);
}
BENCHMARK(BM_QuestionOnAMouseMove)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_FrameForComparison(benchmark::State& state) {
    TScene& scene = Scene();
    for (auto _ : state) bench::PaintInto(scene.engine, scene.image);
}
BENCHMARK(BM_FrameForComparison)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kestrane
