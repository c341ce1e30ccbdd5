// Cost of one Kepler position: the engine computes 361 per drawn body and one
// per catalogue body at every date step.

#include <benchmark/benchmark.h>

#include "bench/CeresElements.h"
#include "ephemeris/Elements.h"

namespace {

using kestrane::Extended;
using kestrane::TOrbitalElements;

void BM_ElementsToPosition(benchmark::State& state) {
    const TOrbitalElements el = kestrane::CeresElements();
    Extended jd = 2451545.0L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kestrane::ElementsToPosition(el, jd));
        jd += 1.25L;
    }
}
BENCHMARK(BM_ElementsToPosition);

void BM_ElementsToVelocity(benchmark::State& state) {
    const TOrbitalElements el = kestrane::CeresElements();
    Extended jd = 2451545.0L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kestrane::ElementsToVelocity(el, jd));
        jd += 1.25L;
    }
}
BENCHMARK(BM_ElementsToVelocity);

void BM_PlanetMeanElements(benchmark::State& state) {
    Extended jd = 2451545.0L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kestrane::PlanetMeanElements(5, 0, jd));
        jd += 1.25L;
    }
}
BENCHMARK(BM_PlanetMeanElements);

}  // namespace
