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

Q_DECLARE_METATYPE(kestrane::TImportCounters)
Q_DECLARE_METATYPE(kestrane::TImportResult)

namespace kestrane {

class TImportRunner : public QObject {
    Q_OBJECT
public:
    // Counters are sent at most this often (and at the end).
    static constexpr std::chrono::milliseconds CounterInterval{100};

    explicit TImportRunner(QObject* parent = nullptr);
    // Stops a run still going and waits for it.
    ~TImportRunner() override;

    // Starts the run; false (and nothing started) while another one runs.
    // The request's Progress and StopRequested are the runner's own.
    bool Start(TImportRequest request);
    bool Running() const { return Running_; }
    // Asks the run to stop and waits until it has (an older table stays).
    void StopAndWait();

signals:
    void Counted(kestrane::TImportCounters counters);
    void Finished(kestrane::TImportResult result);
    void Failed(QString message);

private:
    std::thread Worker_;
    std::atomic<bool> Stop_ = false;
    bool Running_ = false;
};

}  // namespace kestrane
