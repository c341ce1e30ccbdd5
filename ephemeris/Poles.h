#pragma once
// Rotation poles of the planets and the Sun, and dates of perihelion and
// aphelion passages. Indexes: 0 Earth .. 8 Pluto, 9 the Sun.

#include "foundation/Types.h"

namespace kestrane {

// Rotation poles.
// Given:     body index and jd; T = (jd - J2000.0) / 36525.
// Returned:  the north pole's right ascension and declination, linear in T
//            (Neptune with its periodic terms), as a unit vector in the mean
//            equator and equinox of J2000.0, or precessed to that of jd.
// Reference: the rotational elements of the IAU/IAG/COSPAR Working Group on
//            Cartographic Coordinates and Rotational Elements of the Planets
//            and Satellites (M. E. Davies et al., Celest. Mech.).
//
// Apsis dates.
// Given:     planet index and jd (Julian Dates throughout).
// Returned:  the Julian Date of a perihelion or aphelion passage: for Earth to
//            Saturn from the cycle count k, JDE = a0 + a1 k + a2 k^2 (the Earth
//            with its correction for the Moon and the planets); for Uranus and
//            Neptune from a table of passage dates
//            (ephemeris/data/apsis-dates.txt); none for Pluto and the Sun.
// Reference: J. Meeus, Astronomical Algorithms, ch. 38 and table 38.A.

// Unit vector of the north pole, equatorial J2000.0; s = (RA, Dec, 1).
TVector3 PolePosition(int planet, TSpherical& s, Extended jd);
// PolePosition precessed to the mean equator of jd.
TVector3 PoleAtDate(int planet, TSpherical& s, Extended jd);
// Julian Date of a perihelion passage near jd; -1 when there is none.
Extended PerihelionNear(int planet, Extended jd);
// Julian Date of the next aphelion passage after the cycle estimate at jd; -1 when there is none.
Extended AphelionNext(int planet, Extended jd);

}  // namespace kestrane
