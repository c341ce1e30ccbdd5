// Speed of the catalogue's windows on the 1,500,000-body table: the selection
// grid's model (open with its first page, a click on a column title, a
// search, scrolling to the middle), the bodies of many chosen rows ("Select
// all", then OK) and the import through the window's run.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QItemSelectionModel>
#include <QTableView>
#include <random>

#include "bench/OffscreenApplication.h"
#include "bench/catalogue/BigCatalogue.h"
#include "catalogue/qt/CatalogueGridModel.h"
#include "catalogue/qt/SelectObjectForm.h"
#include "importer/qt/ImportRunner.h"

namespace {

using namespace kestrane;
using namespace kestrane::bench;

// Rows a grid of the selection window's size shows at once.
constexpr int VisibleRows = 30;

// Reads what a view asks for when it shows the rows from `first` on.
void ShowRows(TCatalogueGridModel& model, int first) {
    for (int r = first; r < first + VisibleRows && r < model.rowCount(); ++r)
        for (int c = 0; c < model.columnCount(); ++c) benchmark::DoNotOptimize(model.index(r, c).data());
}

QApplication& Application() {
    return OffscreenApplication<QApplication>("kx_bench_catalogue_windows");
}

// The selection window opens on the table in its primary order.
void BM_GridOpenFirstPage(benchmark::State& state) {
    const std::string& table = BigTable();
    for (auto _ : state) {
        TCatalogueGridModel model;
        model.Show(ScratchFolder(), table, "");
        ShowRows(model, 0);
        if (model.rowCount() < LineCount - 1000) state.SkipWithError("table too small");
    }
}
BENCHMARK(BM_GridOpenFirstPage)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();

// A click on a column title: the grid shows the first page in an order
// not shown before (each order stays open once shown, so a click back is free).
void BM_GridSortFirstPage(benchmark::State& state, const char* index) {
    const std::string& table = BigTable();
    TCatalogueGridModel model;
    for (auto _ : state) {
        state.PauseTiming();
        model.Clear();
        model.Show(ScratchFolder(), table, "");
        state.ResumeTiming();
        model.Show(ScratchFolder(), table, index);
        ShowRows(model, 0);
    }
}
BENCHMARK_CAPTURE(BM_GridSortFirstPage, by_name, "IDXNAME")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_GridSortFirstPage, by_axis, "IDXA")->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();
BENCHMARK_CAPTURE(BM_GridSortFirstPage, by_class, "IDXCL")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->UseRealTime();

// After a click on an order not shown before: until every row of it can be
// read (the marks on the helper threads); the window answers meanwhile.
void BM_GridSortAllRowsReachable(benchmark::State& state, const char* index) {
    const std::string& table = BigTable();
    TCatalogueGridModel model;
    for (auto _ : state) {
        state.PauseTiming();
        model.Clear();
        state.ResumeTiming();
        model.Show(ScratchFolder(), table, index);
        model.WaitForAllRows();
    }
}
BENCHMARK_CAPTURE(BM_GridSortAllRowsReachable, by_name, "IDXNAME")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_GridSortAllRowsReachable, by_axis, "IDXA")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->UseRealTime();

// The marks alone, read by one helper thread or by eight.
void BM_IndexMarks(benchmark::State& state, const char* index, int threads) {
    const std::string& table = BigTable();
    for (auto _ : state) {
        TCataloguePages pages(ScratchFolder(), table, index, {"NO"}, {}, TCataloguePages::DefaultRecordsPerRange,
                              threads);
        pages.WaitForMarks();
    }
}
BENCHMARK_CAPTURE(BM_IndexMarks, by_axis_one_thread, "IDXA", 1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_IndexMarks, by_axis_eight_threads, "IDXA", 8)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->UseRealTime();

// "&Search" in the name order: the nearest name and the page around it.
void BM_GridSearch(benchmark::State& state) {
    TCatalogueGridModel model;
    model.Show(ScratchFolder(), BigTable(), "IDXNAME");
    model.WaitForAllRows();
    std::mt19937 random(7);
    std::uniform_int_distribution<int> number(1, LineCount);
    for (auto _ : state) {
        const TKeyValue key[] = {std::to_string(number(random))};
        const int row = model.NearestRow(key);
        ShowRows(model, std::max(0, row - VisibleRows / 2));
    }
}
BENCHMARK(BM_GridSearch)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();

// "&Search" in another order, as the window does it: the name order is
// chosen, then the nearest name is found. The window reads the name order's
// marks ahead when it opens the table (Prepare); here they are done.
void BM_GridSearchFromAxisOrder(benchmark::State& state) {
    TCatalogueGridModel model;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> number(1, LineCount);
    for (auto _ : state) {
        state.PauseTiming();
        model.Clear();
        model.Show(ScratchFolder(), BigTable(), "IDXNAME");
        model.WaitForAllRows();
        model.Show(ScratchFolder(), BigTable(), "IDXA");
        state.ResumeTiming();
        model.Show(ScratchFolder(), BigTable(), "IDXNAME");
        const TKeyValue key[] = {std::to_string(number(random))};
        const int row = model.NearestRow(key);
        ShowRows(model, std::max(0, row - VisibleRows / 2));
    }
}
BENCHMARK(BM_GridSearchFromAxisOrder)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();

// Dragging the scroll bar to the middle of an order (a different spot each time).
void BM_GridScrollToMiddle(benchmark::State& state, const char* index) {
    TCatalogueGridModel model;
    model.Show(ScratchFolder(), BigTable(), index);
    model.WaitForAllRows();
    std::mt19937 random(11);
    std::uniform_int_distribution<int> offset(-50000, 50000);
    for (auto _ : state) ShowRows(model, model.rowCount() / 2 + offset(random));
}
BENCHMARK_CAPTURE(BM_GridScrollToMiddle, primary, "")->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();
BENCHMARK_CAPTURE(BM_GridScrollToMiddle, by_axis, "IDXA")->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();

// "OK" with the first N rows of the table chosen (as after "Select all"):
// the bodies of every chosen row, in row order.
void BM_BodiesOfChosenRows(benchmark::State& state) {
    Application();
    TSelectObjectForm form;
    form.OpenTable(ScratchFolder(), BigTable());
    const auto rows = static_cast<int>(state.range(0));
    TCatalogueGridModel& model = form.Model();
    form.Grid().selectionModel()->select(
        QItemSelection(model.index(0, 0), model.index(rows - 1, model.columnCount() - 1)), QItemSelectionModel::Select);
    for (auto _ : state) {
        const TSelectObjectForm::TChosenBodies chosen = form.ChooseBodies();
        if (chosen.Bodies.size() + static_cast<std::size_t>(chosen.WithoutOrbit) != static_cast<std::size_t>(rows))
            state.SkipWithError("rows missing");
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_BodiesOfChosenRows)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();

// The whole file through the importer window's run (its own thread, the
// counters sent through queued signals to this thread's event loop).
void BM_ImportThroughWindowRun(benchmark::State& state) {
    Application();
    BigInput();
    std::int64_t lines = 0;
    std::int64_t counterSignals = 0;
    for (auto _ : state) {
        TImportRunner runner;
        QEventLoop loop;
        TImportResult result;
        QObject::connect(&runner, &TImportRunner::counted, [&] { ++counterSignals; });
        QObject::connect(&runner, &TImportRunner::finished, [&](const TImportResult& r) {
            result = r;
            loop.quit();
        });
        QObject::connect(&runner, &TImportRunner::failed, [&](const QString& m) {
            result.Message = m.toStdString();
            result.Outcome = TImportOutcome::InputMissing;
            loop.quit();
        });
        runner.Start(Request("WindowImport"));
        loop.exec();
        if (result.Outcome != TImportOutcome::Imported) state.SkipWithError(result.Message.c_str());
        lines += result.Counters.Processed;
    }
    state.SetItemsProcessed(lines);
    state.counters["counter_signals"] =
        benchmark::Counter(static_cast<double>(counterSignals), benchmark::Counter::kAvgIterations);
    DeleteTable(ScratchFolder(), "WindowImport");
}
BENCHMARK(BM_ImportThroughWindowRun)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

}  // namespace
