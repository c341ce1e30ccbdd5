// Cost of one Plan404 call per body: the orrery calls it once per planet and
// date, so nine calls per date step of an animation.

#include <benchmark/benchmark.h>

#include "ephemeris/plan404/Plan404.h"

namespace {

using kestrane::TPlan404Data;

void BM_Plan404(benchmark::State& state) {
    TPlan404Data data{};
    data.Body = static_cast<std::int32_t>(state.range(0));
    data.JD = 2460000.5;
    kestrane::Plan404(&data);  // parse the tables outside the timing
    for (auto _ : state) {
        // A new date each call, as in an animation, so nothing can be reused.
        data.JD += 0.25;
        benchmark::DoNotOptimize(kestrane::Plan404(&data));
        benchmark::DoNotOptimize(data.Rectangular);
    }
}
BENCHMARK(BM_Plan404)->DenseRange(1, 9)->ArgName("body")->Unit(benchmark::kMicrosecond);

}  // namespace
