#pragma once
// One pool of worker threads for the life of the program. The planets, the
// Moon, the satellites and the catalogue bodies are computed on it, and the
// catalogue dots are projected on it: one thread per core in all, the calling
// thread being one of them, so that these jobs never compete for the cores
// with threads of their own.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kestrane {

class TWorkerPool {
public:
    // The program's pool: as many threads as the machine has cores (the
    // caller of Run being one of them), started on first use.
    static TWorkerPool& Shared();

    // A pool of `threads` threads in all (at least 1), the calling thread of
    // Run included, so threads - 1 workers are started.
    explicit TWorkerPool(std::size_t threads);
    ~TWorkerPool();
    TWorkerPool(const TWorkerPool&) = delete;
    TWorkerPool& operator=(const TWorkerPool&) = delete;

    // The threads that take part in Run, the calling thread included.
    std::size_t ThreadCount() const;
    // Lets at most `threads` threads (1 .. the pool's size) take part in the
    // next Runs; 1 runs every task on the calling thread.
    void LimitThreads(std::size_t threads);

    // Runs task(0) ... task(count - 1), each once, on the pool's threads and
    // the calling thread, which take the tasks in index order (put the longest
    // first). Returns when every task has ended, then raises the error of the
    // lowest-numbered task that failed. Runs from several threads take turns;
    // a Run from inside a task runs its tasks on that thread alone.
    void Run(std::size_t count, const std::function<void(std::size_t)>& task);
    // The same, each task also told the slot of the thread that runs it: a
    // number below ThreadCount() that no other thread running tasks of this
    // Run has, so that a thread may fill memory of its own (slot 0 is the
    // calling thread's, and every slot of a Run that runs alone).
    void RunWithSlots(std::size_t count, const std::function<void(std::size_t task, std::size_t slot)>& task);

private:
    void WorkerLoop(std::size_t worker);
    // Takes tasks of the current job until none is left, as thread `slot`.
    void Work(std::size_t slot);

    std::vector<std::thread> workers_;
    std::mutex runMutex_;  // one Run at a time

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::size_t generation_ = 0;   // counts the jobs handed to the workers
    std::size_t busyWorkers_ = 0;  // workers that have not finished the current job
    std::size_t limit_;
    bool stopping_ = false;

    // The current job.
    const std::function<void(std::size_t, std::size_t)>* task_ = nullptr;
    std::size_t count_ = 0;
    std::atomic<std::size_t> next_{0};  // the next task to take
    std::exception_ptr error_;          // guarded by mutex_
    std::size_t errorIndex_ = 0;
};

// Run on the program's pool, where a function of that shape is asked for
// (a parallel reading of the catalogue).
inline void RunOnSharedPool(std::size_t count, const std::function<void(std::size_t)>& task) {
    TWorkerPool::Shared().Run(count, task);
}

}  // namespace kestrane
