#pragma once
// Rotation poles of the planets and the Sun, and dates of perihelion and
// aphelion passages. Indexes: 0 Earth .. 8 Pluto, 9 the Sun.

#include "foundation/Types.h"

namespace kestrane {

// Unit vector of the north pole, equatorial J2000.0; s = (RA, Dec, 1).
TVector3 PolePosition(int planet, TSpherical& s, Extended jd);
// PolePosition precessed to the mean equator of jd.
TVector3 PoleAtDate(int planet, TSpherical& s, Extended jd);
// Julian Date of a perihelion passage near jd; -1 when there is none.
Extended PerihelionNear(int planet, Extended jd);
// Julian Date of the next aphelion passage after the cycle estimate at jd; -1 when there is none.
Extended AphelionNext(int planet, Extended jd);

}  // namespace kestrane
