#pragma once
// The geocentric Moon from the lunar series fitted to DE404 (mean equator of
// date), with options to precess to J2000.0, nutate and choose the frame.
//
// Given:     jd, Julian Date; the user's UT is taken as the theory's TT, with
//            T = (jd - J2000.0) / 36525 Julian centuries.
// Returned:  geometric geocentric longitude and latitude (radians) and distance
//            (km) in the mean ecliptic and equinox of date; MoonPosition turns
//            them into AU in the mean equator of date, then optionally
//            precesses to J2000.0 and nutates (IAU 1980), and gives ecliptic
//            or equatorial coordinates.
// Notes:     no light time or aberration. The series differ from DE404 by up
//            to about 7" in longitude, 5" in latitude and 7.5 km in distance
//            over -3000..+3000; outside that span the error grows quickly.
// Reference: S. L. Moshier's lunar theory: an abridged ELP 2000-85
//            (M. Chapront-Touze and J. Chapront, A&A 190, 342, 1988) whose
//            mean elements and some terms were adjusted by least squares to
//            JPL DE404. Tables and their layout: ephemeris/data/moon/README.md.

#include "foundation/Types.h"

namespace kestrane {

// The series' kilometres are turned into AU with 149597870.66 km, the
// astronomical unit of JPL's DE200, not with the IAU values of
// foundation/Constants.h: the Earth is taken from the barycentre with this Moon,
// so another value would move every geocentric position.
constexpr Extended LunarSeriesKmPerAU = 149597870.66L;

// The lunar series for jd: Lon = longitude (radians, reduced to one circle
// keeping its sign), Lat = latitude (radians), R = distance in km; geometric,
// mean ecliptic and equinox of date, no nutation.
TSpherical LunarCoordinates(Extended jd);

// frame 0: ecliptic of date (sph = longitude, latitude, distance);
// frame 1: equatorial (sph = RA, Dec, distance). cart in AU.
void MoonPosition(bool correctToTrue, bool toJ2000, int frame, Extended jd, bool nutate, TVector3& cart,
                  TSpherical& sph);
// Ecliptic of date with nutation in longitude; used by the Moon object.
void MoonEclipticOfDate(TVector3& cart, TSpherical& sph, Extended jd);

}  // namespace kestrane
