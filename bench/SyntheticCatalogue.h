#pragma once
// Minor bodies with random elements for the benchmarks: the same bodies on
// every run, so that runs compare.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>

#include "model/CatalogueBodies.h"

namespace kestrane::bench {

// Appends `count` bodies with semi-major axes of 2 to 3.5 AU, eccentricities
// below 0.3 and inclinations below 30 degrees, at epoch JD 2455000.5.
inline void AddSyntheticCatalogue(TCatalogueBodies& list, std::size_t count) {
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    list.Reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        TOrbitalElements el;
        el.Epoch = 2455000.5L;
        el.SemiMajorAxis = 2.0L + 1.5L * unit(random);
        el.Eccentricity = 0.3L * unit(random);
        el.Inclination = 30.0L * unit(random);
        el.Node = 360.0L * unit(random);
        el.Perihelion = 360.0L * unit(random);
        el.MeanLongitude = 360.0L * unit(random);
        el.DailyMotion = 0.9856076686L / (el.SemiMajorAxis * std::sqrt(el.SemiMajorAxis));
        list.Add(el);
    }
}

// The populations of a distinct-orbit catalogue, in shares of the whole
// roughly as the Minor Planet Center's catalogue has them in the 2020s.
struct TPopulationShares {
    double NearEarth = 0.025;  // perihelion below 1.3 AU
    double Hildas = 0.004;     // the 3:2 resonance with Jupiter, about 4 AU
    double Trojans = 0.011;    // around Jupiter's L4 and L5 points
    double TransNeptunian = 0.004;
    // The rest: the main belt, 2.1 to 3.3 AU.
};

// One element set drawn from the populations above, at epoch JD 2460000.5.
// Every orbit is its own (no two bodies share elements), so that a catalogue
// of millions lights hundreds of thousands of pixels of a picture of the
// inner solar system, as a real one of that size would.
class TDistinctOrbits {
public:
    explicit TDistinctOrbits(std::uint64_t seed = 42) : random_(seed) {}

    TOrbitalElements Next() {
        TOrbitalElements el;
        el.Epoch = Epoch;
        el.Node = Uniform(0, 360);
        el.Perihelion = Uniform(0, 360);
        el.MeanLongitude = Uniform(0, 360);
        double which = Uniform(0, 1);
        double a, e, i;
        if (which < shares_.NearEarth) {
            a = Uniform(0.7, 3.5);
            const double q = Uniform(std::max(0.08, 0.3 * a), std::min(1.3, 0.98 * a));
            e = 1 - q / a;
            i = std::abs(Normal(0, 15));
        } else if ((which -= shares_.NearEarth) < shares_.Hildas) {
            a = Normal(3.97, 0.06);
            e = Uniform(0.05, 0.3);
            i = std::abs(Normal(0, 8));
        } else if ((which -= shares_.Hildas) < shares_.Trojans) {
            a = Normal(5.2, 0.05);
            e = std::abs(Normal(0, 0.07));
            i = std::abs(Normal(0, 12));
            // Leading or trailing Jupiter by about 60 degrees.
            el.MeanLongitude =
                std::fmod(JupiterMeanLongitude + (Uniform(0, 1) < 0.6 ? 60 : -60) + Normal(0, 15) + 360, 360);
        } else if ((which -= shares_.Trojans) < shares_.TransNeptunian) {
            a = Uniform(0, 1) < 0.8 ? Uniform(36, 48) : Uniform(30, 150);
            e = a < 48 ? std::abs(Normal(0, 0.1)) : Uniform(0.2, 0.7);
            i = std::abs(Normal(0, 12));
        } else {
            a = Uniform(2.1, 3.3);
            e = std::abs(Normal(0.14, 0.07));
            i = std::abs(Normal(0, 8));
        }
        el.SemiMajorAxis = a;
        el.Eccentricity = std::min(e, 0.97);
        el.Inclination = std::min(i, 90.0);
        el.DailyMotion = 0.9856076686L / (el.SemiMajorAxis * std::sqrt(el.SemiMajorAxis));
        return el;
    }

private:
    static constexpr Extended Epoch = 2460000.5L;
    // Jupiter's mean longitude at that epoch, degrees (J2000.0 value plus its mean motion).
    static constexpr double JupiterMeanLongitude = 34.40 + 0.0830853 * (2460000.5 - 2451545.0) - 2 * 360.0;

    double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
    double Normal(double mean, double sigma) { return std::normal_distribution<double>(mean, sigma)(random_); }

    std::mt19937_64 random_;
    TPopulationShares shares_;
};

// Appends `count` bodies of distinct orbits (TDistinctOrbits).
inline void AddDistinctOrbitCatalogue(TCatalogueBodies& list, std::size_t count) {
    TDistinctOrbits orbits;
    list.Reserve(list.Count() + count);
    for (std::size_t k = 0; k < count; ++k) list.Add(orbits.Next());
}

}  // namespace kestrane::bench
