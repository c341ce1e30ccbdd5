// Writing an animation of the default scene from the command line: 240
// frames of 1000 x 1000 pixels as numbered PNG pictures and as one video of
// each kind, so that the cost of a video can be set against the pictures.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <QGuiApplication>

#include "app/HeadlessCommand.h"
#include "bench/OffscreenApplication.h"

namespace kestrane {
namespace {

void WriteAnimation(benchmark::State& state, const std::string& fileName) {
    bench::OffscreenApplication<QGuiApplication>("kx_bench_export");
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kx-bench-export-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::vector<std::string> args{
        "--render", (folder / fileName).string(), "--frames", "240", "--size", "1000", "--jd", "2451545"};
    for (auto _ : state) {
        std::ostringstream out, err;
        if (RunHeadlessCommand(args, out, err) != 0) state.SkipWithError(err.str().c_str());
    }
    std::filesystem::remove_all(folder);
}

void BM_Animation240PngFrames(benchmark::State& state) {
    WriteAnimation(state, "frame-%03d.png");
}
void BM_Animation240Mp4(benchmark::State& state) {
    WriteAnimation(state, "scene.mp4");
}
void BM_Animation240WebM(benchmark::State& state) {
    WriteAnimation(state, "scene.webm");
}
void BM_Animation240Gif(benchmark::State& state) {
    WriteAnimation(state, "scene.gif");
}

BENCHMARK(BM_Animation240PngFrames)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_Animation240Mp4)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_Animation240WebM)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_Animation240Gif)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace kestrane
