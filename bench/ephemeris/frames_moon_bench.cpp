// Cost of one date step's ephemeris calls: the planets through the bridge, the
// Moon, and the frame routines. Every iteration uses a new date so that the
// obliquity and nutation caches never hit.

#include <benchmark/benchmark.h>

#include "ephemeris/Frames.h"
#include "ephemeris/Moon.h"
#include "ephemeris/PlanetPosition.h"

namespace kestrane {
namespace {

constexpr Extended kStart = 2460676.5L;
constexpr Extended kStep = 0.013L;  // days

void BM_PlanetEclipticOfDate(benchmark::State& state) {
    const int planet = static_cast<int>(state.range(0));
    Extended jd = kStart;
    TVector3 cart;
    TSpherical sph;
    for (auto _ : state) {
        PlanetEclipticOfDate(planet, cart, sph, jd);
        benchmark::DoNotOptimize(sph);
        jd += kStep;
    }
}
BENCHMARK(BM_PlanetEclipticOfDate)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);

void BM_MoonEclipticOfDate(benchmark::State& state) {
    Extended jd = kStart;
    TVector3 cart;
    TSpherical sph;
    for (auto _ : state) {
        MoonEclipticOfDate(cart, sph, jd);
        benchmark::DoNotOptimize(sph);
        jd += kStep;
    }
}
BENCHMARK(BM_MoonEclipticOfDate)->Unit(benchmark::kMicrosecond);

void BM_LunarCoordinates(benchmark::State& state) {
    Extended jd = kStart;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LunarCoordinates(jd));
        jd += kStep;
    }
}
BENCHMARK(BM_LunarCoordinates)->Unit(benchmark::kMicrosecond);

void BM_Nutation(benchmark::State& state) {
    Extended jd = kStart;
    for (auto _ : state) {
        Nutation(jd);
        benchmark::DoNotOptimize(CurrentNutation().DPsi);
        jd += kStep;
    }
}
BENCHMARK(BM_Nutation)->Unit(benchmark::kMicrosecond);

void BM_Precess(benchmark::State& state) {
    Extended jd = kStart;
    const TVector3 v = {0.3L, -0.8L, 0.52L};
    TSpherical s;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Precess(v, -1, s, jd));
        jd += kStep;
    }
}
BENCHMARK(BM_Precess)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kestrane
