#include <benchmark/benchmark.h>

#include "app/Document.h"

namespace {

using namespace kestrane;

// A scene of J2000.0 with n chosen minor bodies, two lines and a short description.
void BuildScene(TSolarSystem& engine, TDocument& document, int n) {
    TDateRec date;
    date.Hour = 12;
    engine.SetDate(date);
    for (int k = 0; k < n; ++k) {
        const TOrbitalElements el{2451545.0L, 10.0L + k % 7, 80.0L + k, 73.0L, 2.2L + 0.01L * k, 0.25L, 0.08L, 150.0L};
        engine.AsteroidsList.Add(std::make_unique<TAsteroid>("Body " + std::to_string(k), el, 0x008080));
    }
    engine.DirectionList.Add(std::make_unique<TDirection>(9, 0, 0x00FF00));
    engine.DirectionList.Add(std::make_unique<TDirection>(0, 3, 0x0000FF));
    engine.Recalculate();
    document.Description = {"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}", "\\pard\\f0\\fs20 Notes\\par", "}"};
}

void BM_DocumentBytes(benchmark::State& state) {
    TSolarSystem engine;
    TDocument document;
    BuildScene(engine, document, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(DocumentBytes(engine, document));
}
BENCHMARK(BM_DocumentBytes)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

// Reading includes the engine's recomputations for the document's date.
void BM_LoadDocumentBytes(benchmark::State& state) {
    TSolarSystem engine;
    TDocument document;
    BuildScene(engine, document, static_cast<int>(state.range(0)));
    const std::vector<std::uint8_t> bytes = DocumentBytes(engine, document);
    TSolarSystem target;
    for (auto _ : state) {
        const TLoadResult result = LoadDocumentBytes(bytes, "bench.sky", target, "/nonexistent/");
        if (result.Status != TLoadStatus::Loaded) state.SkipWithError("the document did not load");
    }
}
BENCHMARK(BM_LoadDocumentBytes)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
