#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QTextDocument>
#include <cstdlib>
#include <string>

#include "app/Rtf.h"

namespace {

using namespace kestrane;

void EnsureApplication() {
    static QGuiApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "kx_bench_rtf";
        static char* argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

// n opening braces, a letter, n closing braces: the nesting attack on a reader.
std::string NestedGroups(std::int64_t n) {
    std::string rtf = "{\\rtf1 ";
    rtf.append(static_cast<std::size_t>(n), '{');
    rtf += 'x';
    rtf.append(static_cast<std::size_t>(n), '}');
    return rtf + "}";
}

// n paragraphs as the rich-edit control writes notes: bold words, accents,
// a colour and a bullet now and then.
std::string Notes(std::int64_t n) {
    std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset2 Symbol;}}\r\n"
        "{\\colortbl ;\\red200\\green0\\blue0;}\r\n\\uc1\\pard\\f0\\fs20 ";
    for (std::int64_t k = 0; k < n; ++k) {
        if (k % 10 == 0) rtf += "{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}";
        rtf += "Opposition of \\b Mars\\b0  on 28 ao\\'fbt, \\cf1 0.3727 AU\\cf0  \\u8364? from the Earth.\\par\r\n";
        if (k % 10 == 0) rtf += "\\pard ";
    }
    return rtf + "}\r\n";
}

void BM_ReadNestedGroups(benchmark::State& state) {
    EnsureApplication();
    const std::string rtf = NestedGroups(state.range(0));
    QTextDocument document;
    for (auto _ : state) benchmark::DoNotOptimize(ReadRtf(rtf, document));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(rtf.size()));
}
BENCHMARK(BM_ReadNestedGroups)
    ->RangeMultiplier(8)
    ->Range(1 << 12, 1 << 21)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

void BM_ReadNotes(benchmark::State& state) {
    EnsureApplication();
    const std::string rtf = Notes(state.range(0));
    QTextDocument document;
    for (auto _ : state) benchmark::DoNotOptimize(ReadRtf(rtf, document));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(rtf.size()));
}
BENCHMARK(BM_ReadNotes)->RangeMultiplier(8)->Range(8, 1 << 15)->Complexity()->Unit(benchmark::kMillisecond);

// One paragraph of n runs that change between bold and italic, about ten
// bytes each: a description of 1 MB with 100,000 runs.
std::string Runs(std::int64_t n) {
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\pard\\f0\\fs20 ";
    for (std::int64_t k = 0; k < n; ++k) rtf += k % 2 == 0 ? "\\b word \\b0 " : "\\i word \\i0 ";
    return rtf + "\\par}";
}

// As the description window shows it: into a document that is laid out
// (as an editor's is) at the window's width.
void BM_ShowRuns(benchmark::State& state) {
    EnsureApplication();
    const std::string rtf = Runs(state.range(0));
    for (auto _ : state) {
        QTextDocument document;
        document.setTextWidth(320);
        document.documentLayout();
        ReadRtf(rtf, document);
        benchmark::DoNotOptimize(document.size());
    }
    state.counters["rtf_MB"] = static_cast<double>(rtf.size()) / 1e6;
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ShowRuns)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_WriteNotes(benchmark::State& state) {
    EnsureApplication();
    QTextDocument document;
    ReadRtf(Notes(state.range(0)), document);
    for (auto _ : state) benchmark::DoNotOptimize(WriteRtf(document));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WriteNotes)->RangeMultiplier(8)->Range(8, 1 << 15)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
