#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include <malloc.h>
#include <unistd.h>

#include "app/Document.h"
#include "engine/Canvas.h"
#include "foundation/FileBytes.h"
#include "tests/support/DenseSpacecraftFile.h"

namespace {

using namespace kestrane;

// A scene of J2000.0 with n chosen minor bodies, two lines and a short description.
void BuildScene(TSolarSystem& engine, TDocument& document, int n) {
    TDateRec date;
    date.Hour = 12;
    engine.SetDate(date);
    for (int k = 0; k < n; ++k) {
        const TOrbitalElements el{2451545.0L, 10.0L + k % 7, 80.0L + k, 73.0L, 2.2L + 0.01L * k, 0.25L, 0.08L, 150.0L};
        engine.AsteroidsList.Add(std::make_unique<TAsteroid>("Body " + std::to_string(k), el, 0x008080));
    }
    engine.DirectionList.Add(std::make_unique<TDirection>(9, 0, 0x00FF00));
    engine.DirectionList.Add(std::make_unique<TDirection>(0, 3, 0x0000FF));
    engine.Recalculate();
    document.Description = {"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}", "\\pard\\f0\\fs20 Notes\\par", "}"};
}

void BM_DocumentBytes(benchmark::State& state) {
    TSolarSystem engine;
    TDocument document;
    BuildScene(engine, document, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(DocumentBytes(engine, document));
}
BENCHMARK(BM_DocumentBytes)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

// Reading includes the engine's recomputations for the document's date.
void BM_LoadDocumentBytes(benchmark::State& state) {
    TSolarSystem engine;
    TDocument document;
    BuildScene(engine, document, static_cast<int>(state.range(0)));
    const std::vector<std::uint8_t> bytes = DocumentBytes(engine, document);
    TSolarSystem target;
    for (auto _ : state) {
        const TLoadResult result = LoadDocumentBytes(bytes, "bench.sky", target, "/nonexistent/");
        if (result.Status != TLoadStatus::Loaded) state.SkipWithError("the document did not load");
    }
}
BENCHMARK(BM_LoadDocumentBytes)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

// The peak resident memory of the process since the last ResetPeakMemory, MB
// (VmHWM of /proc/self/status); 0 where the system does not tell.
double PeakMemoryMB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

// Writing 5 to clear_refs resets the peak to the present resident size.
void ResetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A document of n named minor bodies ("(1)", "(2)", ...) as the program
// writes it (about 130 bytes per body). The writing engine holds light
// bodies, which keep no outline, and is gone before the load, so the
// measured peak is the load's own.
std::vector<std::uint8_t> NamedBodiesDocument(int n) {
    TSolarSystem engine;
    TDocument document;
    BuildScene(engine, document, 0);
    for (int k = 0; k < n; ++k) {
        const TOrbitalElements el{2451545.0L,          10.0L + k % 7, 80.0L + k % 360, 73.0L,
                                  2.2L + 0.00001L * k, 0.25L,         0.08L,           150.0L};
        // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) about "(" + string.
        std::string name(1, '(');
        name.append(std::to_string(k + 1)).append(")");
        engine.AsteroidsList.Add(std::make_unique<TOEObject>(name, el, 0x008080, MinorBodyId));
    }
    return DocumentBytes(engine, document);
}

// A 13 MB document of 100,000 named minor bodies: load time, and the peak
// resident memory of the process during the load (the document's bytes and
// the program's own included) as the counter peak_MB.
void BM_LoadNamedBodies(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = NamedBodiesDocument(static_cast<int>(state.range(0)));
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<TSolarSystem>();
        ResetPeakMemory();
        state.ResumeTiming();
        const TLoadResult result = LoadDocumentBytes(bytes, "bench.sky", *target, "/nonexistent/");
        if (result.Status != TLoadStatus::Loaded ||
            target->AsteroidsList.Count() != static_cast<std::size_t>(state.range(0)))
            state.SkipWithError("the document did not load");
        state.PauseTiming();
        peak = std::max(peak, PeakMemoryMB());
        target.reset();
        state.ResumeTiming();
    }
    state.counters["document_MB"] = static_cast<double>(bytes.size()) / 1e6;
    state.counters["peak_MB"] = peak;
}
// 480,000 bodies are near the largest document that is read and written (64 MiB).
BENCHMARK(BM_LoadNamedBodies)->Arg(100000)->Arg(480000)->Unit(benchmark::kSecond)->Iterations(1);

// Large blocks always come from their own mappings and go back to the system
// when freed: glibc's moving threshold would otherwise serve a later load
// from memory already resident, and the peak of that load would read low.
[[maybe_unused]] const int FixedMmapThreshold = mallopt(M_MMAP_THRESHOLD, 256 * 1024);

// A document naming one spacecraft file of about range(0) MB in the smallest
// layout (tests/support/DenseSpacecraftFile.h, the most positions for its size): load time, and the peak resident
// memory of the load as peak_MB beside the file's size, spc_MB.
void BM_LoadSpacecraftDocument(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kx-bench-spacecraft-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::vector<std::uint8_t> document;
    std::size_t fileBytes = 0;
    {
        const TByteBuffer file = testing::DenseSpacecraftFile(
            static_cast<std::int32_t>((static_cast<std::size_t>(state.range(0)) << 20) / testing::DensePositionBytes));
        fileBytes = file.size();
        WriteFileAtomically(folder / "dense.spc", file);
        TSolarSystem engine;
        TDocument scene;
        BuildScene(engine, scene, 0);
        engine.SpacecraftsList.Add(std::make_unique<TSpacecraft>(TSpacecraftFileData{}, "dense.spc", 0));
        document = DocumentBytes(engine, scene);
    }
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<TSolarSystem>();
        ResetPeakMemory();
        const double before = PeakMemoryMB();
        state.ResumeTiming();
        const TLoadResult result = LoadDocumentBytes(document, "bench.sky", *target, folder.string() + "/");
        state.PauseTiming();
        if (result.Status != TLoadStatus::Loaded || target->SpacecraftsList.Count() != 1) {
            state.SkipWithError(("the spacecraft did not load: " + result.Error +
                                 (result.Notices.empty() ? "" : result.Notices.front()))
                                    .c_str());
            break;
        }
        peak = std::max(peak, PeakMemoryMB() - before);
        target.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
    state.counters["spc_MB"] = static_cast<double>(fileBytes) / 1e6;
    state.counters["peak_MB"] = peak;
    state.counters["peak_per_spc"] = peak * 1e6 / static_cast<double>(fileBytes);
}
// 63 MB is near the most a document's spacecraft files may hold together (64 MiB).
BENCHMARK(BM_LoadSpacecraftDocument)->Arg(16)->Arg(63)->Unit(benchmark::kMillisecond)->Iterations(3);

// A canvas that draws nothing: the measured cost is the engine's own.
class TNullCanvas : public TCanvas {
public:
    void SetPenColor(TColor) override {}
    void SetPenWidth(int) override {}
    void SetPenStyle(TPenStyle) override {}
    void SetBrushColor(TColor) override {}
    void SetBrushStyle(TBrushStyle) override {}
    void SetFontColor(TColor) override {}
    void FillRect(int, int, int, int) override {}
    void Rectangle(int, int, int, int) override {}
    void Ellipse(int, int, int, int) override {}
    void MoveTo(int, int) override {}
    void LineTo(int, int) override {}
    void SetPixel(int, int, TColor) override {}
    void TextOut(int, int, std::string_view) override {}
    int TextHeight(std::string_view) override { return 12; }
    int TextWidth(std::string_view text) override { return static_cast<int>(6 * text.size()); }
    void SetClipRect(int, int, int, int) override {}
};

// The first picture of the same document with orbits shown: every outline is
// computed for the picture (wall time and the CPU time of all threads, and
// the peak memory of the paint, peak_MB).
void BM_FirstPaintNamedBodies(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = NamedBodiesDocument(static_cast<int>(state.range(0)));
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<TSolarSystem>();
        if (LoadDocumentBytes(bytes, "bench.sky", *target, "/nonexistent/").Status != TLoadStatus::Loaded)
            state.SkipWithError("the document did not load");
        target->ShowOrbits = true;
        TNullCanvas canvas;
        ResetPeakMemory();
        state.ResumeTiming();
        target->Paint(&canvas, 0, 0, 500, 500, 0, 1);
        state.PauseTiming();
        peak = std::max(peak, PeakMemoryMB());
        target->ReleaseCanvas(&canvas);
        target.reset();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_FirstPaintNamedBodies)
    ->Arg(100000)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
