#include "ephemeris/EclipticOfDate.h"

#include "ephemeris/Frames.h"
#include "foundation/Constants.h"
#include "foundation/Mathematics.h"
#include "foundation/Matrices.h"

namespace kestrane {

TFrameRotation J2000ToEclipticOfDate(Extended jd) {
    Nutation(jd);
    const Extended dPsi = CurrentNutation().DPsi;
    Extended s, c;
    SinCos(dPsi, s, c);
    TFrameRotation rotation;
    // Column k is the image of the J2000 axis k.
    const TVector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int k = 0; k < 3; ++k) {
        TSpherical ofDate;
        const TVector3 p = PrecessEcliptic(CartesianToSpherical(axes[k]), ofDate, EpochJ2000, jd);
        // Nutation in longitude turns about the ecliptic pole of date.
        const Extended x = c * p.X - s * p.Y, y = s * p.X + c * p.Y;
        rotation.M[0][static_cast<std::size_t>(k)] = x;
        rotation.M[1][static_cast<std::size_t>(k)] = y;
        rotation.M[2][static_cast<std::size_t>(k)] = p.Z;
    }
    return rotation;
}

}  // namespace kestrane
