// Speed of the catalogue on a table of 1,500,000 bodies: importing it, and
// the browsing that the selection window and "Show all objects" need.
//
// The input is the shipped sample repeated with renamed bodies. Everything is
// made in a scratch folder (KX_BENCH_DIR, else the system's temporary folder).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/catalogue/BigCatalogue.h"
#include "catalogue/CatalogueDatabase.h"
#include "catalogue/CatalogueTable.h"
#include "catalogue/RecordElements.h"
#include "importer/ImportRun.h"

namespace {

using namespace kestrane;
using namespace kestrane::bench;

void OpenBig(TCatalogueTable& t) {
    t.SetDatabase(ScratchFolder());
    t.SetTableName(BigTable());
    t.Open();
}

void BM_ImportWithAllIndexes(benchmark::State& state) {
    BigInput();
    std::int64_t lines = 0;
    for (auto _ : state) {
        TImportResult r = RunImport(Request("Import"));
        if (r.Outcome != TImportOutcome::Imported) state.SkipWithError(r.Message.c_str());
        lines += r.Counters.Processed;
    }
    state.SetItemsProcessed(lines);
    DeleteTable(ScratchFolder(), "Import");
}
BENCHMARK(BM_ImportWithAllIndexes)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

void BM_SwitchIndexAndFirst(benchmark::State& state) {
    TCatalogueTable t;
    OpenBig(t);
    const char* indexes[] = {"IDXNAME", "IDXA", "IDXE", "IDXINCL", "IDXCL", "IDXNEA", "IDXPHA", ""};
    std::size_t k = 0;
    for (auto _ : state) {
        t.SetIndexName(indexes[k++ % 8]);
        t.First();
        benchmark::DoNotOptimize(t.Number(0));
    }
}
BENCHMARK(BM_SwitchIndexAndFirst)->Unit(benchmark::kMicrosecond)->Repetitions(3);

void BM_NearestNameSearch(benchmark::State& state) {
    TCatalogueTable t;
    OpenBig(t);
    t.SetIndexName("IDXNAME");
    std::mt19937 random(42);
    std::uniform_int_distribution<int> number(1, LineCount);
    for (auto _ : state) {
        const std::vector<TKeyValue> key{std::to_string(number(random))};
        benchmark::DoNotOptimize(t.FindNearest(key));
    }
}
BENCHMARK(BM_NearestNameSearch)->Unit(benchmark::kMicrosecond)->Repetitions(3);

// The selection window's name search: a number and the start of a name are
// looked up in the indexes; a part of a name, in any case, and a text that
// nothing matches scan the names once.
void BM_FindBody(benchmark::State& state, const char* text) {
    TCatalogueTable t;
    OpenBig(t);
    for (auto _ : state) benchmark::DoNotOptimize(t.FindBody(text));
}
BENCHMARK_CAPTURE(BM_FindBody, number, "4")->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();
BENCHMARK_CAPTURE(BM_FindBody, start_of_name, "123456 ")->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();
BENCHMARK_CAPTURE(BM_FindBody, part_any_case, "vesta")->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();
BENCHMARK_CAPTURE(BM_FindBody, not_found, "no such body")->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();

// All rows in the order of an index into element sets, as "Show all objects" reads them.
void BM_ReadAllElements(benchmark::State& state, const char* index) {
    TCatalogueTable t;
    OpenBig(t);
    t.SetIndexName(index);
    std::int64_t rows = 0;
    for (auto _ : state) {
        std::vector<TOrbitalElements> all = ReadAllElements(t);
        rows += static_cast<std::int64_t>(all.size());
        benchmark::DoNotOptimize(all.data());
    }
    state.SetItemsProcessed(rows);
}
BENCHMARK_CAPTURE(BM_ReadAllElements, primary, "")->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK_CAPTURE(BM_ReadAllElements, by_name, "IDXNAME")->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK_CAPTURE(BM_ReadAllElements, by_axis, "IDXA")->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK_CAPTURE(BM_ReadAllElements, by_class, "IDXCL")->Unit(benchmark::kMillisecond)->Repetitions(3);

// The reading alone: every element set into a sink that only looks at it.
void BM_ReadAllElementsIntoSink(benchmark::State& state, const char* index) {
    struct TSumSink : TElementSink {
        Extended Sum = 0;
        void Resize(std::size_t) override {}
        bool Put(std::size_t, const TOrbitalElements& el) override {
            Sum += el.DailyMotion;
            return true;
        }
        void DropEmptyPlaces() override {}
    };
    TCatalogueTable t;
    OpenBig(t);
    t.SetIndexName(index);
    for (auto _ : state) {
        TSumSink sink;
        ReadAllElements(t, sink);
        benchmark::DoNotOptimize(sink.Sum);
    }
    state.SetItemsProcessed(state.iterations() * t.RecordCount());
}
BENCHMARK_CAPTURE(BM_ReadAllElementsIntoSink, primary, "")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ReadAllElementsIntoSink, by_name, "IDXNAME")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->UseRealTime();

// The same by stepping the cursor record by record.
void BM_StepAllIntoElements(benchmark::State& state, const char* index) {
    TCatalogueTable t;
    OpenBig(t);
    t.SetIndexName(index);
    const TElementReader reader(t);
    std::int64_t rows = 0;
    for (auto _ : state) {
        TOrbitalElements el;
        Extended sum = 0;
        for (t.First(); !t.Eof(); t.Next()) {
            if (reader.Read(el)) sum += el.DailyMotion;
            ++rows;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(rows);
}
BENCHMARK_CAPTURE(BM_StepAllIntoElements, primary, "")->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK_CAPTURE(BM_StepAllIntoElements, by_name, "IDXNAME")->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK_CAPTURE(BM_StepAllIntoElements, by_axis, "IDXA")->Unit(benchmark::kMillisecond)->Repetitions(3);

}  // namespace
