// Cost of the scalar helpers that the theories call in their inner loops:
// angle reductions (Int and Frac underneath), arcsecond reduction, the
// full-quadrant arc tangent and the x87 sine-cosine.

#include <benchmark/benchmark.h>

#include <vector>

#include "foundation/Mathematics.h"

namespace {

using kestrane::Extended;

// Angles of a few thousand radians either way, as the theories produce them.
std::vector<Extended> SpreadAngles() {
    std::vector<Extended> x;
    for (Extended a = -5000.123456789L; a < 5000; a += 3.1234567L) x.push_back(a);
    return x;
}

template <Extended (*F)(Extended)>
void BM_Scalar(benchmark::State& state) {
    const std::vector<Extended> xs = SpreadAngles();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(F(xs[i]));
        if (++i == xs.size()) i = 0;
    }
}
BENCHMARK_TEMPLATE(BM_Scalar, kestrane::Int);
BENCHMARK_TEMPLATE(BM_Scalar, kestrane::Frac);
BENCHMARK_TEMPLATE(BM_Scalar, kestrane::NormalizePi);
BENCHMARK_TEMPLATE(BM_Scalar, kestrane::Normalize2Pi);
BENCHMARK_TEMPLATE(BM_Scalar, kestrane::ReduceArcsec);
BENCHMARK_TEMPLATE(BM_Scalar, kestrane::Sin);

void BM_ArcTan2(benchmark::State& state) {
    const std::vector<Extended> xs = SpreadAngles();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kestrane::ArcTan2(xs[i], 1000.5L));
        if (++i == xs.size()) i = 0;
    }
}
BENCHMARK(BM_ArcTan2);

}  // namespace
