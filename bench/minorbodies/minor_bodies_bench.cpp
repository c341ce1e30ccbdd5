// Speed of perturbed minor-body motion on one core: the first position of a
// body 20 years from its epoch (with the shared perturber table cold, once per
// process, and warm), and a date step of 100 perturbed bodies as an animation
// takes it.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/CeresElements.h"
#include "ephemeris/PerturbedMotion.h"
#include "model/OrbitalObjects.h"

namespace kestrane {
namespace {

constexpr Extended kTwentyYears = 20 * 365.25L;

// Ceres from its epoch to 20 years later; the force evaluations it took.
std::size_t FirstPosition20Years() {
    TPerturbedOrbit orbit(CeresElements());
    TVector3 p, v;
    orbit.StateAt(CeresElements().Epoch + kTwentyYears, p, v);
    benchmark::DoNotOptimize(p);
    return orbit.Evaluations();
}

// The first call of the process: every perturber segment is fitted on the way.
void BM_FirstPosition20YearsColdTable(benchmark::State& state) {
    for (auto _ : state) FirstPosition20Years();
}
BENCHMARK(BM_FirstPosition20YearsColdTable)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FirstPosition20Years(benchmark::State& state) {
    for (auto _ : state) state.counters["evaluations"] = static_cast<double>(FirstPosition20Years());
}
BENCHMARK(BM_FirstPosition20Years)->Unit(benchmark::kMillisecond);

// 100 main-belt bodies spread in size, shape and phase; each date step is one
// day of animation, the bodies computed one after another.
void BM_DateStep100PerturbedBodies(benchmark::State& state) {
    std::vector<std::unique_ptr<TAsteroid>> bodies;
    for (int k = 0; k < 100; ++k) {
        TOrbitalElements el = CeresElements();
        el.SemiMajorAxis = 2.2L + 0.012L * k;
        el.DailyMotion = 0.9856076686L / (el.SemiMajorAxis * std::sqrt(el.SemiMajorAxis));
        el.Eccentricity = 0.02L + 0.002L * k;
        el.MeanLongitude += 37.0L * k;
        el.Node += 11.0L * k;
        bodies.push_back(std::make_unique<TAsteroid>("Body", el, 0));
        bodies.back()->SetPerturbed(true);
    }
    Extended jd = 2460310.5L;  // 2024 January 1: the animation has started
    for (auto& body : bodies) body->Calculate(jd);
    for (auto _ : state) {
        jd += 1;
        for (auto& body : bodies) body->Calculate(jd);
        benchmark::DoNotOptimize(bodies.front()->Position);
    }
}
BENCHMARK(BM_DateStep100PerturbedBodies)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kestrane
