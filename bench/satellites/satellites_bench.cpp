// Cost of one satellite evaluation: a satellite object calls its theory 361
// times at every change of date (the position and 360 orbit points).

#include <benchmark/benchmark.h>

#include "ephemeris/Frames.h"
#include "ephemeris/Satellites.h"

namespace {

using kestrane::Extended;

template <kestrane::TVector3 (*Theory)(int, Extended)>
void BM_Satellite(benchmark::State& state) {
    const int id = static_cast<int>(state.range(0));
    kestrane::Obliquity(2451544.5L);
    Extended jd = 2451545.0L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Theory(id, jd));
        jd += 0.0437L;  // like the steps between orbit points
    }
}

BENCHMARK_TEMPLATE(BM_Satellite, kestrane::JupiterSatellitePosition)->Arg(140)->Arg(143);
BENCHMARK_TEMPLATE(BM_Satellite, kestrane::SaturnSatellitePosition)->Arg(156)->Arg(164)->Arg(165)->Arg(166)->Arg(167);
BENCHMARK_TEMPLATE(BM_Satellite, kestrane::UranusSatellitePosition)->Arg(170)->Arg(174);

}  // namespace
