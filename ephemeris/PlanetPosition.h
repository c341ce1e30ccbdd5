#pragma once
// The bridge to the planetary theory: heliocentric planets, the Earth separated
// from the Earth-Moon barycentre, precessed and nutated to the ecliptic of date.

#include "ephemeris/Elements.h"
#include "foundation/Types.h"

namespace kestrane {

// Both switches are on for the whole run.
constexpr bool CorrectToTrue = true;
constexpr bool ApplyNutation = true;
// Earth-Moon mass fraction 1/(1 + 81.300585).
constexpr Extended EarthMoonMassFraction = 0.012150581918706896191L;

// The theory for one planet index (0..8) and date: rect in AU, J2000 mean
// equator; both outputs zero and no call for an index outside 0..8.
void CallPlanetTheory(int planet, TVector3& rect, TVector3& sph, Extended jd);
// frame 0 ecliptic of date, frame 1 equatorial of date.
void PlanetPosition(int planet, bool correctToTrue, bool keepJ2000, Extended jd, int frame, bool nutate, TVector3& cart,
                    TSpherical& sph);
// Heliocentric ecliptic of date (AU), longitude including nutation.
void PlanetEclipticOfDate(int planet, TVector3& cart, TSpherical& sph, Extended jd);
// The osculating orbit of the date: the element set (Epoch = jd) whose Kepler
// motion passes through PlanetEclipticOfDate with the theory's velocity, in the
// same frame (ecliptic of date, longitudes including nutation). Leaves the
// obliquity and nutation caches as PlanetEclipticOfDate does.
TOrbitalElements PlanetOsculatingElements(int planet, Extended jd);

}  // namespace kestrane
