/*
 * Splits an index range among threads and carries their exceptions back to the caller. The
 * constructor starts the work, each chunk leaves its exception in its own slot of errors_, and
 * Wait joins before it reads those slots, so they need no lock. RunTasks uses the same class with
 * one chunk per thread and a shared counter to hand out tasks.
 */
#include "engine/ParallelRanges.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace kestrane {

std::size_t ChunkCountFor(std::size_t count, std::size_t minPerChunk) {
    // hardware_concurrency may return 0 when the count is unknown; the maximum keeps the clamp's
    // upper bound at 1 or more.
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp<std::size_t>(count / std::max<std::size_t>(minPerChunk, 1), 1, cores);
}

TParallelRanges::TParallelRanges(std::size_t count, std::size_t chunks, TWork work)
    : work_(std::move(work)), errors_(std::max<std::size_t>(chunks, 1)) {
    if (chunks <= 1) {
        try {
            work_(0, count, 0);
        } catch (...) {
            errors_[0] = std::current_exception();
        }
        return;
    }
    threads_.reserve(chunks);
    for (std::size_t c = 0; c < chunks; ++c) {
        const std::size_t first = ChunkFirst(count, chunks, c);
        // Neighbouring chunks share this bound, so no index is lost or repeated: 10 items in 3
        // chunks give [0, 3), [3, 6) and [6, 10).
        const std::size_t last = ChunkFirst(count, chunks, c + 1);
        threads_.emplace_back([this, first, last, c] {
            try {
                work_(first, last, c);
            } catch (...) {
                errors_[c] = std::current_exception();
            }
        });
    }
}

TParallelRanges::~TParallelRanges() {
    Join();
}

void TParallelRanges::Join() {
    for (auto& thread : threads_) {
        if (thread.joinable()) thread.join();
    }
}

void RunTasks(const std::vector<std::function<void()>>& tasks) {
    std::atomic<std::size_t> next{0};
    const std::size_t threads = ChunkCountFor(tasks.size(), 1);
    TParallelRanges workers(threads, threads, [&](std::size_t, std::size_t, std::size_t) {
        for (std::size_t i = next++; i < tasks.size(); i = next++) tasks[i]();
    });
    workers.Wait();
}

void TParallelRanges::Wait() {
    Join();
    for (auto& error : errors_) {
        // The exchange empties the slot, so a later Wait does not raise the same error again.
        if (error) std::rethrow_exception(std::exchange(error, nullptr));
    }
}

}  // namespace kestrane
