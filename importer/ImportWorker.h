#pragma once
// Where the importer's window runs an import: off its own thread in the
// program, at once in a test. The worker reports the counters and the end to
// the window's state (TImportFormState::Counted, RunEnded, RunFailed) on the
// window's thread.

#include "importer/ImportRun.h"

namespace kestrane {

class TImportWorker {
public:
    virtual ~TImportWorker() = default;
    // Starts the run; false (and nothing started) while another one runs.
    // The request's Progress and StopRequested are the worker's own.
    virtual bool Start(TImportRequest request) = 0;
    virtual bool Running() const = 0;
    // Asks the run to stop and waits until it has (an older table stays).
    virtual void StopAndWait() = 0;
};

}  // namespace kestrane
