// Throughput of the two calendar conversions over dates spread across the
// accepted range (both calendars, BC and AD years).

#include <benchmark/benchmark.h>

#include <vector>

#include "foundation/DatesAndTimes.h"

namespace {

using kestrane::Extended;
using kestrane::TDateRec;

// The step is about 10.7 years with a fractional day, so successive dates differ in time of day as
// well as in year.
std::vector<Extended> SpreadJulianDates() {
    std::vector<Extended> jds;
    for (Extended jd = kestrane::MinJD; jd <= kestrane::MaxJD; jd += 3907.123456789L) jds.push_back(jd);
    return jds;
}

void BM_DateRecToJD(benchmark::State& state) {
    std::vector<TDateRec> records;
    // Converted ahead of the loop, so that only DateRecToJD is timed.
    for (const Extended jd : SpreadJulianDates()) records.push_back(kestrane::JDToDateRec(0, jd));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kestrane::DateRecToJD(records[i]));
        // Wrapping by comparison keeps a division out of the timed loop, which a remainder would
        // bring in.
        if (++i == records.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DateRecToJD);

void BM_JDToDateRec(benchmark::State& state) {
    const std::vector<Extended> jds = SpreadJulianDates();
    TDateRec r;
    std::size_t i = 0;
    for (auto _ : state) {
        // This form writes into r, so r itself is handed to DoNotOptimize to keep the conversion
        // from being dropped.
        kestrane::JDToDateRec(0, r, jds[i]);
        benchmark::DoNotOptimize(r);
        if (++i == jds.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_JDToDateRec);

}  // namespace
