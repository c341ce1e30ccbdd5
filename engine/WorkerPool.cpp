/*
 * Spreads the indices of a job over a fixed set of threads, the calling one included. RunWithSlots
 * publishes the task under mutex_ and raises generation_ to wake the workers, then draws indices
 * from next_ alongside them as slot 0. Jobs shared with the workers run one at a time under
 * runMutex_. A failing task does not stop the rest: its error is raised in the caller once the job
 * has ended.
 */
#include "engine/WorkerPool.h"

#include <algorithm>
#include <utility>

namespace kestrane {

namespace {

// Set while a thread runs a task of a pool, so that a Run from inside a task
// does not wait for threads that are busy with the outer job.
thread_local bool InsideTask = false;

// Every task on this thread, in index order; the first error is raised after all have run.
void RunAlone(std::size_t count, const std::function<void(std::size_t, std::size_t)>& task) {
    std::exception_ptr error;
    for (std::size_t i = 0; i < count; ++i) {
        try {
            task(i, 0);
        } catch (...) {
            if (!error) error = std::current_exception();
        }
    }
    if (error) std::rethrow_exception(error);
}

}  // namespace

TWorkerPool& TWorkerPool::Shared() {
    static TWorkerPool pool(std::max(1u, std::thread::hardware_concurrency()));
    return pool;
}

// The caller is one of the threads, so a pool of 4 starts 3 workers, which use slots 1 to 3.
TWorkerPool::TWorkerPool(std::size_t threads) : limit_(std::max<std::size_t>(threads, 1)) {
    workers_.reserve(limit_ - 1);
    for (std::size_t w = 0; w + 1 < limit_; ++w) workers_.emplace_back([this, w] { WorkerLoop(w); });
}

TWorkerPool::~TWorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& worker : workers_) worker.join();
}

std::size_t TWorkerPool::ThreadCount() const {
    std::lock_guard lock(mutex_);
    return limit_;
}

void TWorkerPool::LimitThreads(std::size_t threads) {
    // Taken first, so the limit cannot change while the workers share a job.
    std::lock_guard run(runMutex_);
    std::lock_guard lock(mutex_);
    limit_ = std::clamp<std::size_t>(threads, 1, workers_.size() + 1);
}

void TWorkerPool::Work(std::size_t slot) {
    InsideTask = true;
    for (std::size_t i = next_++; i < count_; i = next_++) {
        try {
            (*task_)(i, slot);
        } catch (...) {
            std::lock_guard lock(mutex_);
            // The error of the lowest index wins, as in RunAlone, whichever thread fails first.
            if (!error_ || i < errorIndex_) {
                error_ = std::current_exception();
                errorIndex_ = i;
            }
        }
    }
    InsideTask = false;
}

void TWorkerPool::WorkerLoop(std::size_t worker) {
    std::size_t seen = 0;
    for (;;) {
        bool join = false;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) return;
            seen = generation_;
            // With a limit of 3, workers 0 and 1 join and worker 2 only reports back below.
            join = worker + 1 < limit_;
        }
        if (join) Work(worker + 1);
        std::lock_guard lock(mutex_);
        if (--busyWorkers_ == 0) done_.notify_one();
    }
}

void TWorkerPool::Run(std::size_t count, const std::function<void(std::size_t)>& task) {
    RunWithSlots(count, [&task](std::size_t i, std::size_t) { task(i); });
}

void TWorkerPool::RunWithSlots(std::size_t count, const std::function<void(std::size_t, std::size_t)>& task) {
    if (count == 0) return;
    if (InsideTask || count == 1 || workers_.empty()) return RunAlone(count, task);
    std::lock_guard run(runMutex_);
    if (ThreadCount() == 1) return RunAlone(count, task);
    {
        std::lock_guard lock(mutex_);
        task_ = &task;
        count_ = count;
        next_ = 0;
        error_ = nullptr;
        // Counts the workers beyond the limit too, since each one wakes and counts down once per
        // generation.
        busyWorkers_ = workers_.size();
        ++generation_;
    }
    wake_.notify_all();
    Work(0);
    std::exception_ptr error;
    {
        std::unique_lock lock(mutex_);
        // The task belongs to the caller, so no worker may still be using it when this returns.
        done_.wait(lock, [&] { return busyWorkers_ == 0; });
        task_ = nullptr;
        count_ = 0;
        error = std::exchange(error_, nullptr);
    }
    if (error) std::rethrow_exception(error);
}

}  // namespace kestrane
