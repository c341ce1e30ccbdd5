#pragma once
// Main-belt-like minor bodies with random elements for the benchmarks: the
// same bodies on every run, so that runs compare.

#include <cmath>
#include <cstddef>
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

}  // namespace kestrane::bench
