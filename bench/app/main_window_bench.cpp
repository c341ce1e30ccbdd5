// Speed of the main window: a date step of the default scene from the Time
// page to the pixels of the paint area (through the Qt-free state and the
// back buffer, and through the window itself on the offscreen platform), and
// the animation with 100,000 catalogue bodies shown: the cost of one tick and
// the rate the real timers reach in three seconds of animation.

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/qt/Controls.h"
#include "app/qt/MainWindow.h"
#include "app/qt/OrreryHub.h"
#include "app/qt/PaintArea.h"
#include "bench/OffscreenApplication.h"
#include "bench/SyntheticCatalogue.h"
#include "foundation/Prompter.h"
#include "tests/support/CalendarDate.h"

namespace kestrane {
namespace {

using testing::Date;

QApplication& Application() {
    return bench::OffscreenApplication<QApplication>("kx_bench_main_window");
}

struct TQuietPrompter : TPrompter {
    void Inform(const std::string&) override {}
    bool Confirm(const std::string&) override { return false; }
    void Error(const std::string&) override {}
};

// A program folder of its own, so nothing is read from or written beside the benchmark.
TProgramFolders BenchFolders() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kx-bench-main-window-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return TProgramFolders(folder.string(), "", true);
}

// A timer that never ticks by itself: the benchmark drives the ticks.
struct TIdleTimer : TTimer {
    void StartOnce(int) override { active = true; }
    void StartOnceAfterLastTick(int) override { active = true; }
    void StartRepeating(int) override { active = true; }
    void Stop() override { active = false; }
    bool Active() const override { return active; }
    bool active = false;
};

// Main-belt-like bodies with random elements, their positions computed.
void AddCatalogueBodies(TSolarSystem& engine, std::size_t count) {
    bench::AddSyntheticCatalogue(engine.AsteroidsFullList, count);
    engine.Recalculate();
}

// The paint area of the default window: 588 x 631 pixels.
QImage BackBuffer() {
    return QImage(744 - ControlPanelWidth, 631, QImage::Format_RGB32);
}

// The Time page's up arrow as the state takes it, then the back buffer painted.
void BM_DateStepToBackBuffer(benchmark::State& state) {
    Application();
    TQuietPrompter prompter;
    TOrreryHub hub(BenchFolders(), prompter, std::make_unique<TIdleTimer>(), std::make_unique<TIdleTimer>());
    hub.State().ShowDate(Date(2003, 1, 5, 9, 5));
    QImage buffer = BackBuffer();
    for (auto _ : state) {
        hub.State().ArrowForward();
        buffer.fill(Qt::black);
        hub.Paint(buffer);
    }
}
BENCHMARK(BM_DateStepToBackBuffer)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The same through the window: a click on the up arrow, then the paint area
// painted (the back buffer rendered and copied to the window's surface).
void BM_DateStepThroughTheWindow(benchmark::State& state) {
    Application();
    TQuietPrompter prompter;
    TWindowServices services(BenchFolders());
    services.Prompter = &prompter;
    TMainWindow window(std::move(services));
    window.show();
    QApplication::processEvents();
    window.Hub().State().ShowDate(Date(2003, 1, 5, 9, 5));
    QAbstractButton* up = window.findChild<TSpinButton*>(QStringLiteral("SBDateUpDown"))->UpArrow();
    for (auto _ : state) {
        up->click();
        window.PaintArea().repaint();
    }
}
BENCHMARK(BM_DateStepThroughTheWindow)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// One animation tick with 100,000 catalogue bodies: the step and its picture.
void BM_AnimationTickWithCatalogue(benchmark::State& state) {
    Application();
    TQuietPrompter prompter;
    auto timer = std::make_unique<TIdleTimer>();
    TIdleTimer& animation = *timer;
    TOrreryHub hub(BenchFolders(), prompter, std::move(timer), std::make_unique<TIdleTimer>());
    AddCatalogueBodies(hub.State().Engine(), static_cast<std::size_t>(state.range(0)));
    hub.State().ShowDate(Date(2005, 1, 1));
    hub.State().StartAnimation();
    QImage buffer = BackBuffer();
    for (auto _ : state) {
        animation.OnTick();
        buffer.fill(Qt::black);
        hub.Paint(buffer);
        hub.State().FramePainted();
    }
}
BENCHMARK(BM_AnimationTickWithCatalogue)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The animation as it runs: the window's own timers and paint area, for three
// seconds of the event loop, with 100,000 catalogue bodies.
void BM_AnimationRateWithCatalogue(benchmark::State& state) {
    Application();
    TQuietPrompter prompter;
    TWindowServices services(BenchFolders());
    services.Prompter = &prompter;
    TMainWindow window(std::move(services));
    AddCatalogueBodies(window.Hub().State().Engine(), static_cast<std::size_t>(state.range(0)));
    window.Hub().State().ShowDate(Date(2005, 1, 1));
    window.show();
    QApplication::processEvents();
    // The rate between the first and the last step seen (the first tick
    // comes one interval after the start).
    QElapsedTimer clock;
    std::vector<qint64> steps;
    QObject::connect(&window.Hub(), &TOrreryHub::dateShown, [&] { steps.push_back(clock.nsecsElapsed()); });
    for (auto _ : state) {
        steps.clear();
        clock.start();
        window.Hub().State().StartAnimation();
        QEventLoop loop;
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        loop.exec();
        window.Hub().State().StopAnimation();
    }
    if (steps.size() > 2) {
        // The last entry is the date shown again by "stop".
        const std::size_t ticks = steps.size() - 1;
        const double span = static_cast<double>(steps[ticks - 1] - steps.front()) * 1e-9;
        state.counters["steps_per_second"] = static_cast<double>(ticks - 1) / span;
    }
}
BENCHMARK(BM_AnimationRateWithCatalogue)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kestrane
