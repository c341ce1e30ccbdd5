/*
 * Runs one import at a time on a worker thread and reports back through signals that Qt queues to
 * the thread the runner lives in. The stop flag is the state both threads share; running_ changes
 * on the owner's side alone, so it needs no lock.
 */
#include "importer/qt/ImportRunner.h"

namespace kestrane {

TImportRunner::TImportRunner(QObject* parent) : QObject(parent) {
    qRegisterMetaType<TImportCounters>();
    qRegisterMetaType<TImportResult>();
    connect(this, &TImportRunner::finished, this, [this] { running_ = false; });
    connect(this, &TImportRunner::failed, this, [this] { running_ = false; });
}

TImportRunner::~TImportRunner() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

bool TImportRunner::Start(TImportRequest request) {
    if (running_) return false;
    // A run that ended by itself leaves its thread joinable, and assigning over a joinable
    // std::thread would terminate the program.
    if (worker_.joinable()) worker_.join();
    running_ = true;
    stop_ = false;
    worker_ = std::thread([this, request = std::move(request)]() mutable {
        auto last = std::chrono::steady_clock::now() - CounterInterval;
        request.Progress = [this, &last](const TImportCounters& n) {
            // The clock is read once per 1024 lines: the run goes at full speed.
            if (n.Processed % 1024 != 0) return;
            const auto now = std::chrono::steady_clock::now();
            if (now - last < CounterInterval) return;
            last = now;
            emit counted(n);
        };
        request.StopRequested = [this] { return stop_.load(); };
        try {
            TImportResult result = RunImport(request);
            emit counted(result.Counters);
            emit finished(result);
        } catch (const std::exception& e) {
            emit failed(QString::fromUtf8(e.what()));
        }
    });
    return true;
}

void TImportRunner::StopAndWait() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
    running_ = false;
}

}  // namespace kestrane
