#pragma once
// Orbital element sets, Kepler motion, the planets' mean orbits, the Moon's
// mean orbit and the planets' physical constants.

#include <array>
#include <string_view>

#include "foundation/OrbitalElements.h"
#include "foundation/Types.h"

namespace kestrane {

// True for a set that Kepler motion can move: 0 <= e < 1, a > 0, n != 0, all finite.
bool IsElliptic(const TOrbitalElements& el);

// Position at jd (AU, frame of the elements); EInvalidOp for e >= 1.
TVector3 ElementsToPosition(const TOrbitalElements& el, Extended jd);
// The same position and its spherical form.
TVector3 ElementsToSpherical(const TOrbitalElements& el, TSpherical& s, Extended jd);
// Velocity at jd, AU per day; EInvalidOp for e >= 1.
TVector3 ElementsToVelocity(const TOrbitalElements& el, Extended jd);

// Planet indexes: 0 Earth, 1 Mercury, 2 Venus, 3 Mars, 4 Jupiter, 5 Saturn,
// 6 Uranus, 7 Neptune, 8 Pluto.
constexpr int PlanetCount = 9;
// Element set 0: mean ecliptic and equinox of date; set 1: ecliptic and equinox of J2000.0.
TOrbitalElements PlanetMeanElements(int planet, int set, Extended jd);

// The Moon's mean orbit for jd: a in AU, angles in radians.
struct TMoonMeanOrbit {
    Extended SemiMajorAxis, Inclination, Eccentricity, Perigee, Node, MeanLongitude;
};
TMoonMeanOrbit MoonMeanElements(Extended jd);

std::string_view PlanetName(int planet);  // "Earth" .. "Pluto"
Extended PlanetDiameter(int planet);      // AU
// Masses in kg: 0..8 the planets, 9 the Sun, 10 the Moon.
Extended BodyMass(int body);
constexpr Extended EarthEquatorialRadiusKm = 6378.14L;

}  // namespace kestrane
