#pragma once
// Work over the index range [0, count) cut into contiguous chunks, each run
// on a thread of its own. The catalogue list (a million bodies and more) is
// computed and projected this way; every index gets exactly the value the
// serial loop would give it.

#include <cstddef>
#include <exception>
#include <functional>
#include <thread>
#include <vector>

namespace kestrane {

// Number of chunks worth running for `count` independent items: 1 below
// `minPerChunk` items per chunk, at most the number of cores.
std::size_t ChunkCountFor(std::size_t count, std::size_t minPerChunk);

// First index of chunk c of `chunks` over [0, count).
inline std::size_t ChunkFirst(std::size_t count, std::size_t chunks, std::size_t c) {
    return count * c / chunks;
}

// Chunk c of `chunks` covers [count * c / chunks, count * (c + 1) / chunks).
class TParallelRanges {
public:
    using TWork = std::function<void(std::size_t first, std::size_t last, std::size_t chunk)>;

    // Starts the threads; with one chunk the work runs here at once.
    TParallelRanges(std::size_t count, std::size_t chunks, TWork work);
    // Waits for the threads (errors are dropped if Wait was not called).
    ~TParallelRanges();
    TParallelRanges(const TParallelRanges&) = delete;
    TParallelRanges& operator=(const TParallelRanges&) = delete;

    // Waits for every chunk and raises the first chunk's error, if any.
    void Wait();

private:
    void Join();

    TWork work_;
    std::vector<std::thread> threads_;
    std::vector<std::exception_ptr> errors_;
};

// Runs independent tasks on up to as many threads as there are cores; each
// thread takes the next task not yet started, so put the longest first. Raises
// the first error after every task has ended.
void RunTasks(const std::vector<std::function<void()>>& tasks);

}  // namespace kestrane
