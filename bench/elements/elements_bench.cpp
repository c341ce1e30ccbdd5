// Cost of one Kepler position: the engine computes 361 per drawn body and one
// per catalogue body at every date step.

#include <benchmark/benchmark.h>

#include "ephemeris/Elements.h"

namespace {

using kestrane::Extended;
using kestrane::TOrbitalElements;

TOrbitalElements Ceres() {
    TOrbitalElements el;
    el.Epoch = 2459800.5L;
    el.Inclination = 10.5868L;
    el.Node = 80.26644L;
    el.Perihelion = 153.79807L;
    el.SemiMajorAxis = 2.766619L;
    el.DailyMotion = 0.9856262L / (el.SemiMajorAxis * 1.66331517L);
    el.Eccentricity = 0.0786358L;
    el.MeanLongitude = 488.12524L;
    return el;
}

void BM_ElementsToPosition(benchmark::State& state) {
    const TOrbitalElements el = Ceres();
    Extended jd = 2451545.0L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kestrane::ElementsToPosition(el, jd));
        jd += 1.25L;
    }
}
BENCHMARK(BM_ElementsToPosition);

void BM_ElementsToVelocity(benchmark::State& state) {
    const TOrbitalElements el = Ceres();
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
