// The all-bodies picture from 100,000 to 10,000,000 bodies, held in memory
// (no table): a date step (positions and paint into a 1000 x 1000 back
// buffer), a change of the view, the paint alone on 1 and on all threads, and
// a floor to compare with. Two catalogues: "distinct", orbits of their own
// drawn from the populations of the real catalogue (bench/SyntheticCatalogue.h),
// which light hundreds of thousands of pixels, and "repeated", the shipped
// sample of about 7,000 real bodies repeated, where many bodies share pixels.
//
// Every benchmark reports ns_per_body (wall time over the bodies) and
// bytes_per_body (the growth of the process's private memory when the bodies
// were added and first drawn). The scenes are built one at a time, so that
// 10,000,000 bodies (under 1 GB) are never held twice.
//
//     build/bench/bin/kx_bench_catalogue_scale --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QGuiApplication>
#include <QImage>

#include "bench/OffscreenApplication.h"
#include "bench/PaintInto.h"
#include "bench/ProcessCpu.h"
#include "bench/SyntheticCatalogue.h"
#include "bench/catalogue/BigCatalogue.h"
#include "engine/DotProjection.h"
#include "engine/SolarSystem.h"
#include "engine/WorkerPool.h"

namespace kestrane {
namespace {

using bench::PaintInto;
using bench::TProcessCpu;

constexpr Extended StartJD = 2455197.5L;  // 2010 January 1

enum TKind : int { Distinct = 0, Repeated = 1 };

QGuiApplication& Application() {
    return bench::OffscreenApplication<QGuiApplication>("kx_bench_catalogue_scale");
}

// Private resident bytes of this process.
double AnonymousBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("RssAnon:", 0) == 0) return 1024.0 * std::stod(line.substr(8));  // kB
    }
    return 0;
}

// Calls add(el) for `count` element sets of the catalogue `kind`.
template <typename Add>
void ForEachElementSet(TKind kind, std::size_t count, Add add) {
    if (kind == Distinct) {
        bench::TDistinctOrbits orbits;
        for (std::size_t k = 0; k < count; ++k) add(orbits.Next());
    } else {
        const std::vector<TOrbitalElements>& sample = bench::SampleElements();
        for (std::size_t k = 0; k < count; ++k) add(sample[k % sample.size()]);
    }
}

// An engine showing `count` bodies of one catalogue, the main belt in view.
struct TScaleScene {
    TKind Kind;
    std::size_t Count;
    TSolarSystem Engine;
    QImage Image{1000, 1000, QImage::Format_RGB32};
    double BytesPerBody = 0;

    TScaleScene(TKind kind, std::size_t count) : Kind(kind), Count(count) {
        Application();
        Engine.SetDate(JDToDateRec(0, StartJD));
        Engine.SetDim(5);
        PaintInto(Engine, Image);
        if (kind == Repeated) bench::SampleElements();  // read before measuring
        const double before = AnonymousBytes();
        TCatalogueBodies& list = Engine.AsteroidsFullList;
        list.Reserve(count);
        ForEachElementSet(kind, count, [&](const TOrbitalElements& el) { list.Add(el); });
        Engine.Recalculate();
        PaintInto(Engine, Image);
        BytesPerBody = (AnonymousBytes() - before) / static_cast<double>(list.Count());
    }
};

// The one scene held at a time.
std::unique_ptr<TScaleScene> CurrentScene;

TScaleScene& Scene(const benchmark::State& state) {
    const auto kind = static_cast<TKind>(state.range(0));
    const auto count = static_cast<std::size_t>(state.range(1));
    if (!CurrentScene || CurrentScene->Kind != kind || CurrentScene->Count != count) {
        CurrentScene.reset();
        CurrentScene = std::make_unique<TScaleScene>(kind, count);
    }
    return *CurrentScene;
}

void Report(benchmark::State& state, const TScaleScene& scene) {
    state.counters["bytes_per_body"] = scene.BytesPerBody;
    state.counters["ns_per_body"] = benchmark::Counter(
        static_cast<double>(scene.Count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetLabel(scene.Kind == Distinct ? "distinct" : "repeated");
}

// One step of the animation: the next day's positions and the picture.
void BM_DateStep(benchmark::State& state) {
    TScaleScene& scene = Scene(state);
    {
        const TProcessCpu cpu(state);
        bench::StepDays(state, scene.Engine, scene.Image, StartJD);
    }
    Report(state, scene);
}

// A change of zoom, rotation, plane or centre, in turn, and the picture.
void BM_ViewChange(benchmark::State& state) {
    TScaleScene& scene = Scene(state);
    {
        const TProcessCpu cpu(state);
        bench::ChangeViews(state, scene.Engine, scene.Image);
    }
    scene.Engine.SetDim(5);
    Report(state, scene);
}

// The picture alone, on state.range(2) threads of the pool.
void BM_Paint(benchmark::State& state) {
    TScaleScene& scene = Scene(state);
    TWorkerPool& pool = TWorkerPool::Shared();
    const std::size_t threads = pool.ThreadCount();
    pool.LimitThreads(static_cast<std::size_t>(state.range(2)));
    {
        const TProcessCpu cpu(state);
        for (auto _ : state) PaintInto(scene.Engine, scene.Image);
    }
    pool.LimitThreads(threads);
    Report(state, scene);
    state.counters["threads"] = static_cast<double>(state.range(2));
}

// The floor: the least work a date step of these bodies needs, written by
// hand. Each thread takes an equal share of the blocks, computes their
// positions into one block on the stack, projects them and sets one bit per
// dot in a mask of its own; no positions are kept, the masks are neither
// merged nor cleared, nothing else is drawn.
struct TFloorScene {
    TKind Kind;
    std::size_t Count;
    std::vector<TKeplerBlock> Blocks;

    TFloorScene(TKind kind, std::size_t count) : Kind(kind), Count(count) {
        Blocks.resize((count + KeplerLanes - 1) / KeplerLanes);
        for (std::size_t lane = 0; lane < KeplerLanes; ++lane) ClearKeplerLane(Blocks.back(), lane);
        std::size_t k = 0;
        ForEachElementSet(kind, count, [&](const TOrbitalElements& el) {
            PrepareKeplerLane(el, Blocks[k / KeplerLanes], k % KeplerLanes);
            ++k;
        });
    }
};

void BM_Floor(benchmark::State& state) {
    CurrentScene.reset();
    const TFloorScene floor(static_cast<TKind>(state.range(0)), static_cast<std::size_t>(state.range(1)));
    Application();
    TSolarSystem engine;
    engine.SetDate(JDToDateRec(0, StartJD));
    engine.SetDim(5);
    QImage image(1000, 1000, QImage::Format_RGB32);
    PaintInto(engine, image);  // sizes the view
    const TDotProjection projection(engine.View());
    TWorkerPool& pool = TWorkerPool::Shared();
    const std::size_t threads = pool.ThreadCount();
    std::vector<std::vector<std::uint64_t>> masks(threads, std::vector<std::uint64_t>(1001 * 16 + 1));
    double days = DaysFromJ2000(StartJD);
    const TProcessCpu cpu(state);
    for (auto _ : state) {
        days += 1;
        pool.Run(threads, [&](std::size_t t) {
            std::uint64_t* mask = masks[t].data();
            const std::size_t first = floor.Blocks.size() * t / threads;
            const std::size_t last = floor.Blocks.size() * (t + 1) / threads;
            TPositionBlock at;
            for (std::size_t b = first; b < last; ++b) {
                KeplerBlockPositions(floor.Blocks[b], days, at);
                for (std::size_t j = 0; j < KeplerLanes; ++j) {
                    TScreenPoint p;
                    if (!projection.Pixel(at.X[j], at.Y[j], at.Z[j], p)) continue;
                    const auto bit = static_cast<std::size_t>(p.Y) * 1024 + static_cast<std::size_t>(p.X);
                    mask[bit / 64] |= std::uint64_t{1} << (bit % 64);
                }
            }
        });
    }
    benchmark::DoNotOptimize(masks);
    state.counters["ns_per_body"] = benchmark::Counter(
        static_cast<double>(floor.Count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["bytes_per_body"] = static_cast<double>(sizeof(TKeplerBlock)) / KeplerLanes;
    state.SetLabel(floor.Kind == Distinct ? "distinct" : "repeated");
}

constexpr std::int64_t Sizes[] = {100000, 1500000, 5000000, 10000000};

// Registered scene by scene (the kind in the name, then its number) (date step, view change, and at 1,500,000 the
// paint on 1 and on all threads), so that each scene is built once; the
// floors last.
const bool Registered = [] {
    const auto all = static_cast<std::int64_t>(std::max(1u, std::thread::hardware_concurrency()));
    auto name = [](const char* benchmark, std::int64_t kind) {
        return std::string(benchmark) + (kind == Distinct ? "/distinct" : "/repeated");
    };
    for (const std::int64_t kind : {Distinct, Repeated}) {
        for (const std::int64_t count : Sizes) {
            benchmark::RegisterBenchmark(name("BM_DateStep", kind).c_str(), BM_DateStep)
                ->Args({kind, count})
                ->ArgNames({"kind", "bodies"})
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark(name("BM_ViewChange", kind).c_str(), BM_ViewChange)
                ->Args({kind, count})
                ->ArgNames({"kind", "bodies"})
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            if (count != 1500000) continue;
            for (const std::int64_t threads : {std::int64_t{1}, all}) {
                benchmark::RegisterBenchmark(name("BM_Paint", kind).c_str(), BM_Paint)
                    ->Args({kind, count, threads})
                    ->ArgNames({"kind", "bodies", "threads"})
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
            }
        }
    }
    for (const std::int64_t kind : {Distinct, Repeated}) {
        for (const std::int64_t count : Sizes) {
            benchmark::RegisterBenchmark(name("BM_Floor", kind).c_str(), BM_Floor)
                ->Args({kind, count})
                ->ArgNames({"kind", "bodies"})
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    return true;
}();

}  // namespace
}  // namespace kestrane
