// The event finder over a century: every kind of event of the nine planets
// (91 searches: 28 pairs in longitude, 36 closest approaches, the Sun's
// events, elongations, apsides and nodes), on the program's worker pool.
// Target: at most 2 s on 8 cores.

#include <benchmark/benchmark.h>

#include "engine/WorkerPool.h"
#include "events/EventFinder.h"
#include "foundation/DatesAndTimes.h"

namespace kestrane {
namespace {

TEventRequest Century() {
    TEventRequest request;
    request.Bodies = AllPlanetBodies();
    request.Groups.assign(std::begin(AllEventGroups), std::end(AllEventGroups));
    request.FromJD = DateRecToJD({1, 1, 2000});
    request.ToJD = DateRecToJD({1, 1, 2100});
    return request;
}

void BM_AllPlanetEventsOfACentury(benchmark::State& state) {
    const TEventRequest request = Century();
    TSearchControl control;
    control.Run = RunOnSharedPool;
    std::size_t events = 0;
    for (auto _ : state) {
        events = FindEvents(request, TTheoryPositionSource(), control).size();
        benchmark::DoNotOptimize(events);
    }
    state.counters["events"] = static_cast<double>(events);
    state.counters["threads"] = static_cast<double>(TWorkerPool::Shared().ThreadCount());
}
BENCHMARK(BM_AllPlanetEventsOfACentury)->Unit(benchmark::kMillisecond)->UseRealTime();

// One thread, for the share of the pool.
void BM_AllPlanetEventsOfACenturyOneThread(benchmark::State& state) {
    const TEventRequest request = Century();
    for (auto _ : state) benchmark::DoNotOptimize(FindEvents(request, TTheoryPositionSource()).size());
}
BENCHMARK(BM_AllPlanetEventsOfACenturyOneThread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace kestrane
