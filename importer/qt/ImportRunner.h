#pragma once
// The import run on a helper thread: the window stays responsive, hears the
// counters at least five times a second and the end through queued signals,
// and can stop the run.

#include <QObject>
#include <QString>
#include <atomic>
#include <chrono>
#include <thread>

#include "importer/ImportRun.h"
#include "importer/ImportWorker.h"

Q_DECLARE_METATYPE(kestrane::TImportCounters)
Q_DECLARE_METATYPE(kestrane::TImportResult)

namespace kestrane {

class TImportRunner : public QObject, public TImportWorker {
    Q_OBJECT
public:
    // Counters are sent at most this often (and at the end).
    static constexpr std::chrono::milliseconds CounterInterval{100};

    explicit TImportRunner(QObject* parent = nullptr);
    // Stops a run still going and waits for it.
    ~TImportRunner() override;

    // Starts the run; false (and nothing started) while another one runs.
    // The request's Progress and StopRequested are the runner's own.
    bool Start(TImportRequest request) override;
    bool Running() const override { return running_; }
    // Asks the run to stop and waits until it has (an older table stays).
    void StopAndWait() override;

signals:
    void counted(kestrane::TImportCounters counters);
    void finished(kestrane::TImportResult result);
    void failed(QString message);

private:
    std::thread worker_;
    std::atomic<bool> stop_ = false;
    bool running_ = false;
};

}  // namespace kestrane
