// Cost of moving the bodies for one date step, and the memory that a light
// catalogue body takes in its list.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <string>

#include "bench/CeresElements.h"
#include "model/SSClasses.h"

namespace {

using namespace kestrane;

// One drawn minor body: its position and the 360-point outline.
void BM_AsteroidCalculate(benchmark::State& state) {
    TAsteroid body("Ceres", CeresElements(), 0);
    Extended jd = 2451545.0L;
    for (auto _ : state) {
        body.Calculate(jd);
        benchmark::DoNotOptimize(body.Position);
        jd += 1.25L;
    }
}
BENCHMARK(BM_AsteroidCalculate)->Unit(benchmark::kMicrosecond);

// A planet with the theory position and outline; Jupiter with its four satellites.
void BM_PlanetCalculate(benchmark::State& state) {
    TPlanet planet(static_cast<int>(state.range(0)), 0);
    if (planet.Id == 4)
        for (int id = 140; id <= 143; ++id) planet.Satellites.Add(std::make_unique<TJupiterMoon>(id, &planet, 0));
    Extended jd = 2451545.0L;
    for (auto _ : state) {
        planet.Calculate(jd);
        benchmark::DoNotOptimize(planet.Position);
        jd += 1.25L;
    }
}
BENCHMARK(BM_PlanetCalculate)->Arg(3)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

void BM_MoonCalculate(benchmark::State& state) {
    TEarthMoon moon(nullptr, 0);
    Extended jd = 2451545.0L;
    for (auto _ : state) {
        moon.Calculate(jd);
        benchmark::DoNotOptimize(moon.Position);
        jd += 1.25L;
    }
}
BENCHMARK(BM_MoonCalculate)->Unit(benchmark::kMicrosecond);

// Catalogue bodies, one position each; reports the time and the heap bytes per body.
void BM_CatalogueCalculateAll(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const std::size_t before = mallinfo2().uordblks;
    TOEObjectList list;
    list.Reserve(count);
    TOrbitalElements el = CeresElements();
    for (std::size_t i = 0; i < count; ++i) {
        el.MeanLongitude = static_cast<Extended>(i % 360);
        // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) about "(" + string.
        std::string name = "(";
        name += std::to_string(i + 1);
        name += ") Name";
        list.Add(std::make_unique<TOEObject>(name, el, 0, MinorBodyId));
    }
    const std::size_t after = mallinfo2().uordblks;
    Extended jd = 2451545.0L;
    for (auto _ : state) {
        list.CalculateAll(jd);
        benchmark::DoNotOptimize(list[0].Position);
        jd += 1.25L;
    }
    state.counters["bytes_per_body"] = static_cast<double>(after - before) / static_cast<double>(count);
    state.counters["bodies_per_s"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CatalogueCalculateAll)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
