#pragma once
// A heliocentric element set for tests: epoch J2000.0, the given shape and
// orientation (degrees, AU) and the mean daily motion of Kepler's third law.

#include <cmath>

#include "ephemeris/Elements.h"

namespace kestrane {

inline TOrbitalElements Orbit(Extended a, Extended e, Extended i = 0, Extended node = 0, Extended peri = 0,
                              Extended L = 0) {
    TOrbitalElements el;
    el.Epoch = 2451545.0L;
    el.SemiMajorAxis = a;
    el.Eccentricity = e;
    el.Inclination = i;
    el.Node = node;
    el.Perihelion = peri;
    el.MeanLongitude = L;
    el.DailyMotion = 0.9856076686L / (a * std::sqrt(a));
    return el;
}

}  // namespace kestrane
