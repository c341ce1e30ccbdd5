#pragma once
// The orbital element set: a plain record shared by the catalogue, which reads
// it from its tables, and the ephemeris, which moves it on a Kepler ellipse
// (ephemeris/Elements.h). It lives here so that the catalogue, and with it the
// element importer, needs nothing of the ephemeris library.

#include "foundation/Types.h"

namespace kestrane {

// Mean orbital elements; angles in degrees (not normalised), a in AU, n in
// degrees per day, Epoch a Julian Date. Positions come out in the frame of
// whoever supplied the elements.
struct TOrbitalElements {
    Extended Epoch = 0;
    Extended Inclination = 0;
    Extended Node = 0;
    Extended Perihelion = 0;  // longitude of perihelion, node + argument of perihelion
    Extended SemiMajorAxis = 0;
    Extended DailyMotion = 0;
    Extended Eccentricity = 0;   // below 1
    Extended MeanLongitude = 0;  // at Epoch
    friend bool operator==(const TOrbitalElements&, const TOrbitalElements&) = default;
};

}  // namespace kestrane
