/*
 * Times the encoding of a synthetic spacecraft trajectory into bytes and the parsing of those
 * bytes back, all in memory, so that no disk access enters the figures.
 */
#include <benchmark/benchmark.h>

#include "model/SpacecraftFile.h"

namespace {

using namespace kestrane;

// A trajectory of n heliocentric positions (e.g. 20000: fifty years at one
// position a day) and no planet tracks.
TSpacecraftFileData Trajectory(int n) {
    TSpacecraftFileData data;
    data.Header = "Kestrane spacecraft trajectory";
    data.Name = "Voyager 2";
    for (int k = 0; k < n; ++k) {
        const Extended jd = 2443376.5L + k;
        data.Track.Points.push_back({jd, {1.0L + k * 1e-3L, -0.5L + k * 2e-4L, k * 1e-6L}});
    }
    // front and back need at least one point, so n must be positive. With n = 20000 the track runs
    // from 2443376.5 to 2463375.5.
    data.Track.Start = data.Track.Points.front().JD;
    data.Track.End = data.Track.Points.back().JD;
    return data;
}

void BM_ParseSpacecraftFile(benchmark::State& state) {
    // Encoded once before the loop; the parser is thus timed on exactly what the encoder writes.
    const TByteBuffer bytes = EncodeSpacecraftFile(Trajectory(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(ParseSpacecraftFile(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ParseSpacecraftFile)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_EncodeSpacecraftFile(benchmark::State& state) {
    const TSpacecraftFileData data = Trajectory(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(EncodeSpacecraftFile(data));
}
BENCHMARK(BM_EncodeSpacecraftFile)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
