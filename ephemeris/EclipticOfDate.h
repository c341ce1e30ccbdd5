#pragma once
// The rotation from the ecliptic and equinox J2000.0, the frame of minor-body
// element sets, to the ecliptic and true equinox of a date, the frame in
// which the planets are shown.
//
// Given:     jd, Julian Date (TT).
// Returned:  the rotation as a matrix (rows), and its use on a vector.
// Notes:     precession of the ecliptic from J2000.0 to jd (PrecessEcliptic,
//            Frames.h: Lieske's angles eta, pi and p), then the nutation in
//            longitude of jd (IAU 1980) about the ecliptic pole, as the
//            planets' longitudes get it (PlanetPosition.h). Sets the calling
//            thread's nutation cache to jd.
// Reference: J. Meeus, Astronomical Algorithms, ch. 21 and 22.

#include <array>

#include "foundation/Types.h"

namespace kestrane {

struct TFrameRotation {
    std::array<std::array<Extended, 3>, 3> M{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

    TVector3 Apply(const TVector3& v) const {
        return {M[0][0] * v.X + M[0][1] * v.Y + M[0][2] * v.Z, M[1][0] * v.X + M[1][1] * v.Y + M[1][2] * v.Z,
                M[2][0] * v.X + M[2][1] * v.Y + M[2][2] * v.Z};
    }
};

TFrameRotation J2000ToEclipticOfDate(Extended jd);

}  // namespace kestrane
