#pragma once
// The CPU time of all threads of the benchmark's process per iteration, as
// the counter process_cpu_ms: on a machine shared with other work, the time
// a step would take on idle cores is about this over the number of cores.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>

namespace kestrane::bench {

// CPU seconds of all threads of this process so far.
inline double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec);
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Counts from its making to its end, over the iterations of `state`.
class TProcessCpu {
public:
    explicit TProcessCpu(benchmark::State& state) : state_(state), start_(ProcessCpuSeconds()) {}
    ~TProcessCpu() {
        state_.counters["process_cpu_ms"] =
            1e3 * (ProcessCpuSeconds() - start_) /
            static_cast<double>(std::max<benchmark::IterationCount>(state_.iterations(), 1));
    }
    TProcessCpu(const TProcessCpu&) = delete;
    TProcessCpu& operator=(const TProcessCpu&) = delete;

private:
    benchmark::State& state_;
    double start_;
};

}  // namespace kestrane::bench
