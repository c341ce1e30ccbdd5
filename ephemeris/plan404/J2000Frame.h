#pragma once
// The library's output frame: the J2000 ecliptic positions of the series turned
// to the mean equator and equinox of J2000.0.

#include "foundation/Mathematics.h"
#include "foundation/Types.h"

namespace kestrane {

// Mean obliquity of the ecliptic at J2000.0, rad: Laskar's expansion at t = 0,
// the value the frame machinery computes for JD 2451545.0, so that turning the
// library's vector back to the ecliptic with that obliquity is exact.
constexpr Extended ObliquityJ2000 = 84381.448L * ArcsecToRad;

// (lambda, beta, r) to rectangular coordinates in the same frame; unit of r.
TVector3 PolarToRectangular(const TSpherical& polar);

// Ecliptic J2000 to mean equator J2000: a turn about the x axis by ObliquityJ2000.
TVector3 EclipticToEquatorialJ2000(const TVector3& ecliptic);

}  // namespace kestrane
