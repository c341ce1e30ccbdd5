// "Show all objects" on the 1,500,000-body table (bench/catalogue/BigCatalogue.h):
// the button pressed to the first frame, one date step (positions and paint
// into a 1000 x 1000 back buffer), one change of the view without a change
// of date, the default scene's step without the catalogue, and the memory
// the bodies cost the whole process.
//
// Run BM_MemoryPerBody alone (--benchmark_filter=Memory): its peak is the
// process's, and its first_frame_ms the first press in a fresh process. The first run also leaves two documents in the scratch folder,
// "all-bodies.sky" (the big table with "Show all objects" on) and
// "no-bodies.sky" (the same scene without), to measure the orrery from
// outside, e.g. with /usr/bin/time -v orrery all-bodies.sky --render f-%d.png --frames 20.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>

#include <QGuiApplication>
#include <QImage>

#include "app/Document.h"
#include "app/OtherObjects.h"
#include "bench/OffscreenApplication.h"
#include "bench/PaintInto.h"
#include "bench/ProcessCpu.h"
#include "bench/catalogue/BigCatalogue.h"
#include "catalogue/RecordElements.h"
#include "engine/SolarSystem.h"
#include "engine/WorkerPool.h"

namespace kestrane {
namespace {

using bench::PaintInto;
using bench::TProcessCpu;

using bench::ScratchFolder;

void OpenBigTable(TCatalogueTable& t) {
    t.SetDatabase(ScratchFolder());
    t.SetTableName(bench::BigTable());
    t.Open();
}

QGuiApplication& Application() {
    return bench::OffscreenApplication<QGuiApplication>("kx_bench_all_bodies");
}

// "Show all objects" pressed: the old list freed, the table read straight
// into a new one in parts on the worker pool, the engine recalculated.
void ShowAllObjects(TSolarSystem& engine, TCatalogueTable& table) {
    engine.AsteroidsFullList.Clear();
    TCatalogueBodies bodies;
    ReadAllElements(table, bodies, RunOnSharedPool);
    FillAllBodies(engine, std::move(bodies), engine.GetObjectColor(MinorBodyColorSlot));
    engine.Recalculate();
}

constexpr Extended StartJD = 2455197.5L;  // 2010 January 1

// The engine's scene: the whole main belt in view.
void SetUpScene(TSolarSystem& engine) {
    engine.SetDate(JDToDateRec(0, StartJD));
    engine.SetDim(5);
}

// The documents for measuring the orrery from outside.
void WriteDocuments() {
    static const bool written = [] {
        TSolarSystem engine;
        SetUpScene(engine);
        TDocument document;
        document.Window.Database = ScratchFolder();
        document.Window.Table = bench::BigTable() + ".db";
        document.Window.ShowAllObjects = true;
        SaveDocument(ScratchFolder() + "/all-bodies.sky", engine, document);
        document.Window.ShowAllObjects = false;
        SaveDocument(ScratchFolder() + "/no-bodies.sky", engine, document);
        return true;
    }();
    benchmark::DoNotOptimize(written);
}

// Resident and peak resident bytes of this process.
double ResidentBytes(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0) return 1024.0 * std::stod(line.substr(prefix.size()));  // kB
    }
    return 0;
}

void BM_MemoryPerBody(benchmark::State& state) {
    Application();
    WriteDocuments();
    for (auto _ : state) {
        TCatalogueTable table;
        OpenBigTable(table);
        TSolarSystem engine;
        SetUpScene(engine);
        QImage image(1000, 1000, QImage::Format_RGB32);
        PaintInto(engine, image);
        const double before = ResidentBytes("VmRSS");
        const double anonBefore = ResidentBytes("RssAnon"), fileBefore = ResidentBytes("RssFile");
        const auto pressed = std::chrono::steady_clock::now();
        ShowAllObjects(engine, table);
        PaintInto(engine, image);
        // The first press of the process, memory never used before included.
        state.counters["first_frame_ms"] =
            1e3 * std::chrono::duration<double>(std::chrono::steady_clock::now() - pressed).count();
        const double after = ResidentBytes("VmRSS");
        const double anon = ResidentBytes("RssAnon") - anonBefore, file = ResidentBytes("RssFile") - fileBefore;
        const double peak = ResidentBytes("VmHWM");
        const auto bodies = static_cast<double>(engine.AsteroidsFullList.Count());
        state.counters["bodies"] = bodies;
        state.counters["rss_bytes_per_body"] = (after - before) / bodies;
        state.counters["peak_bytes_per_body"] = (peak - before) / bodies;
        state.counters["process_rss_bytes_per_body"] = after / bodies;
        // Of the growth: heap and other private memory, and mapped files.
        state.counters["anon_bytes_per_body"] = anon / bodies;
        state.counters["file_bytes_per_body"] = file / bodies;
    }
}
BENCHMARK(BM_MemoryPerBody)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// One engine with the whole table shown, shared by the timing benchmarks.
struct TBigScene {
    TCatalogueTable Table;
    TSolarSystem Engine;
    QImage Image{1000, 1000, QImage::Format_RGB32};

    TBigScene() {
        Application();
        OpenBigTable(Table);
        SetUpScene(Engine);
        ShowAllObjects(Engine, Table);
        PaintInto(Engine, Image);
    }
    static TBigScene& Get() {
        static TBigScene scene;
        return scene;
    }
};

// "Show all objects" pressed (the table open in the selection window, in
// the order of `index`) to the first frame painted.
void BM_ShowAllObjectsToFirstFrame(benchmark::State& state, const char* index) {
    TBigScene& scene = TBigScene::Get();
    scene.Table.SetIndexName(index);
    const TProcessCpu cpu(state);
    for (auto _ : state) {
        ShowAllObjects(scene.Engine, scene.Table);
        PaintInto(scene.Engine, scene.Image);
    }
    state.counters["bodies"] = static_cast<double>(scene.Engine.AsteroidsFullList.Count());
    scene.Table.SetIndexName("");
}
BENCHMARK_CAPTURE(BM_ShowAllObjectsToFirstFrame, primary, "")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ShowAllObjectsToFirstFrame, by_name, "IDXNAME")->Unit(benchmark::kMillisecond)->UseRealTime();

// One step of the animation: the next day's positions and the picture.
void BM_DateStep(benchmark::State& state) {
    TBigScene& scene = TBigScene::Get();
    {
        const TProcessCpu cpu(state);
        bench::StepDays(state, scene.Engine, scene.Image, StartJD);
    }
}
BENCHMARK(BM_DateStep)->Unit(benchmark::kMillisecond)->UseRealTime();

// The two halves of a step.
void BM_Recalculate(benchmark::State& state) {
    TBigScene& scene = TBigScene::Get();
    const TProcessCpu cpu(state);
    for (auto _ : state) scene.Engine.Recalculate();
}
BENCHMARK(BM_Recalculate)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Paint(benchmark::State& state) {
    TBigScene& scene = TBigScene::Get();
    const TProcessCpu cpu(state);
    for (auto _ : state) PaintInto(scene.Engine, scene.Image);
}
BENCHMARK(BM_Paint)->Unit(benchmark::kMillisecond)->UseRealTime();

// A change of zoom, rotation, plane or centre, in turn, and the picture.
void BM_ViewChange(benchmark::State& state) {
    TBigScene& scene = TBigScene::Get();
    {
        const TProcessCpu cpu(state);
        bench::ChangeViews(state, scene.Engine, scene.Image);
    }
    SetUpScene(scene.Engine);
}
BENCHMARK(BM_ViewChange)->Unit(benchmark::kMillisecond)->UseRealTime();

// The default scene (planets, Moon, satellites, no catalogue): one step.
void BM_DefaultSceneStep(benchmark::State& state) {
    Application();
    TSolarSystem engine;
    engine.SetDate(JDToDateRec(0, StartJD));
    QImage image(1000, 1000, QImage::Format_RGB32);
    Extended jd = StartJD;
    const TProcessCpu cpu(state);
    for (auto _ : state) {
        jd += 1;
        engine.SetDate(JDToDateRec(0, jd));
        PaintInto(engine, image);
    }
}
BENCHMARK(BM_DefaultSceneStep)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kestrane
