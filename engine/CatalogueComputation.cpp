// The catalogue list can hold every body of the catalogue (a million and
// more). Its bodies are light element-set bodies whose computation shares no
// state, so the list is cut into contiguous ranges computed on all cores;
// every body gets exactly the value the serial loop would give it.

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

#include "engine/SolarSystem.h"

namespace kestrane {

namespace {

// Below this many bodies the threads cost more than they save.
constexpr std::size_t ParallelThreshold = 20000;

}  // namespace

void TSolarSystem::CalculateCatalogue(Extended jd) {
    const std::size_t count = AsteroidsFullList.Count();
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    if (count < ParallelThreshold || cores == 1) {
        AsteroidsFullList.CalculateAll(jd);
        return;
    }
    const std::size_t chunks = std::min(cores, count / (ParallelThreshold / 4));
    std::vector<std::thread> workers;
    std::vector<std::exception_ptr> errors(chunks);
    workers.reserve(chunks);
    for (std::size_t c = 0; c < chunks; ++c) {
        const std::size_t first = count * c / chunks;
        const std::size_t last = count * (c + 1) / chunks;
        workers.emplace_back([this, first, last, jd, &error = errors[c]] {
            try {
                AsteroidsFullList.CalculateRange(first, last, jd);
            } catch (...) {
                error = std::current_exception();
            }
        });
    }
    for (auto& worker : workers) worker.join();
    for (const auto& error : errors) {
        if (error) std::rethrow_exception(error);
    }
}

}  // namespace kestrane
