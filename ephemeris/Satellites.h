#pragma once
// Planetocentric positions of the satellites of Jupiter (140..143), Saturn
// (156..167) and Uranus (170..174), in the ecliptic and equinox of J2000.0, AU.
// An identifier outside the operation's range gives the zero vector. Each
// non-zero result leaves the obliquity cache holding the mean obliquity of
// JD 2451544.5.

#include "foundation/Types.h"

namespace kestrane {

// The date the results are precessed to, 2000 January 1.0, half a day before
// J2000.0: the common conversion below refers every theory to it.
constexpr Extended SatelliteFrameJD = 2451544.5L;

TVector3 JupiterSatellitePosition(int id, Extended jd);
TVector3 SaturnSatellitePosition(int id, Extended jd);
TVector3 SaturnInnerSatellite(int id, Extended jd);  // ecliptic and equinox of B1950.0
TVector3 SaturnOuterSatellite(int id, Extended jd);  // ecliptic and equinox of B1950.0
TVector3 UranusSatellitePosition(int id, Extended jd);

// v turned by angle radians about axis 0, 1 or 2 (RotationMatrix and TransformPoint).
void RotateVector(int axis, TVector3& v, Extended angle);
// x += sign c cos(angle); y += sign c sin(angle); angle in radians.
void AddPeriodicTerm(int sign, Extended& x, Extended& y, Extended angle, Extended c);

// The conversion that ends every theory. Ecliptic of B1950.0 -> ecliptic of
// J2000.0: to the equator with the obliquity the cache holds on entry, then
// as below.
TVector3 SatelliteEclipticB1950ToJ2000(const TVector3& v);
// Equator of B1950.0 -> ecliptic of J2000.0: precession from JD 2433282.5 to
// JD 2451544.5, then to the ecliptic with the obliquity of JD 2451544.5, which
// the precession leaves in the cache.
TVector3 SatelliteEquatorialB1950ToJ2000(const TVector3& v);

}  // namespace kestrane
