#pragma once
// A typical minor-body element set for the benchmarks: Ceres, ecliptic and
// equinox of J2000.0, epoch 2022 August 9.

#include "ephemeris/Elements.h"

namespace kestrane {

inline TOrbitalElements CeresElements() {
    TOrbitalElements el;
    el.Epoch = 2459800.5L;
    el.Inclination = 10.5868L;
    el.Node = 80.26644L;
    el.Perihelion = 153.79807L;
    el.SemiMajorAxis = 2.766619L;
    el.DailyMotion = 0.9856262L / (el.SemiMajorAxis * 1.66331517L);  // a^1.5 with sqrt(a) = 1.66331517
    el.Eccentricity = 0.0786358L;
    el.MeanLongitude = 488.12524L;
    return el;
}

}  // namespace kestrane
