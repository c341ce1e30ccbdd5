#pragma once
// Orbital element sets, Kepler motion, the planets' mean orbits, the Moon's
// mean orbit and the planets' physical constants.

#include <array>
#include <string_view>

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

// True for a set that Kepler motion can move: 0 <= e < 1, a > 0, n != 0, all finite.
bool IsElliptic(const TOrbitalElements& el);

// Eccentric anomaly E (radians, in [-pi, pi]) with E - e sin E = M reduced to
// [-pi, pi], for M in radians and 0 <= e < 1: Newton's method converged to a
// residual below 1e-15 rad (in practice 1e-18) in at most a few steps, for
// every e up to 0.999 and beyond. (A negative e gives the root as well.)
Extended EccentricAnomaly(Extended M, Extended e);

// Position at jd (AU, frame of the elements); EInvalidOp for e >= 1.
TVector3 ElementsToPosition(const TOrbitalElements& el, Extended jd);
// The same position and its spherical form.
TVector3 ElementsToSpherical(const TOrbitalElements& el, TSpherical& s, Extended jd);
// Velocity at jd, AU per day; EInvalidOp for e >= 1.
TVector3 ElementsToVelocity(const TOrbitalElements& el, Extended jd);

// The heliocentric element set whose Kepler motion has this position (AU) and
// velocity (AU per day) at epoch, in the frame of both vectors: the osculating
// orbit about the Sun of Gauss's constant, with DailyMotion = 0.9856076686 /
// a^1.5 as in the mean elements. For an orbit in the reference plane the node
// is 0; for a circular one the perihelion lies at the node. Elliptic motion only.
TOrbitalElements OsculatingElements(const TVector3& position, const TVector3& velocity, Extended epoch);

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
