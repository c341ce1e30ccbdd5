#include "importer/qt/ImportRunner.h"

namespace kestrane {

TImportRunner::TImportRunner(QObject* parent) : QObject(parent) {
    qRegisterMetaType<TImportCounters>();
    qRegisterMetaType<TImportResult>();
    connect(this, &TImportRunner::Finished, this, [this] { Running_ = false; });
    connect(this, &TImportRunner::Failed, this, [this] { Running_ = false; });
}

TImportRunner::~TImportRunner() {
    Stop_ = true;
    if (Worker_.joinable()) Worker_.join();
}

bool TImportRunner::Start(TImportRequest request) {
    if (Running_) return false;
    if (Worker_.joinable()) Worker_.join();
    Running_ = true;
    Stop_ = false;
    Worker_ = std::thread([this, request = std::move(request)]() mutable {
        auto last = std::chrono::steady_clock::now() - CounterInterval;
        request.Progress = [this, &last](const TImportCounters& n) {
            // The clock is read once per 1024 lines: the run goes at full speed.
            if (n.Processed % 1024 != 0) return;
            const auto now = std::chrono::steady_clock::now();
            if (now - last < CounterInterval) return;
            last = now;
            emit Counted(n);
        };
        request.StopRequested = [this] { return Stop_.load(); };
        try {
            TImportResult result = RunImport(request);
            emit Counted(result.Counters);
            emit Finished(result);
        } catch (const std::exception& e) {
            emit Failed(QString::fromUtf8(e.what()));
        }
    });
    return true;
}

void TImportRunner::StopAndWait() {
    Stop_ = true;
    if (Worker_.joinable()) Worker_.join();
    Running_ = false;
}

}  // namespace kestrane
