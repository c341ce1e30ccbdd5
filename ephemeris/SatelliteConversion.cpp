// What the satellite theories share: the vector rotation of the planets'
// frames, the periodic-term accumulator of the Uranus series, and the final
// conversion from the B1950.0 frames of the theories to the ecliptic of J2000.0.

#include "ephemeris/Satellites.h"

#include "ephemeris/Frames.h"
#include "foundation/Mathematics.h"
#include "foundation/Matrices.h"

namespace kestrane {

namespace {
constexpr Extended kB1950 = 2433282.5L;      // JD of the theories' equinox
constexpr Extended kJ2000Day = 2451544.5L;   // JD the results are precessed to
}  // namespace

void RotateVector(int axis, TVector3& v, Extended angle) {
    v = TransformPoint(v, RotationMatrix(axis, angle));
}

void AddPeriodicTerm(int sign, Extended& x, Extended& y, Extended angle, Extended c) {
    Extended s, co;
    SinCos(angle, s, co);
    x += sign * c * co;
    y += sign * c * s;
}

TVector3 SatelliteEquatorialB1950ToJ2000(const TVector3& v) {
    TSpherical unused;
    // PrecessEpochs ends with the obliquity of kJ2000Day in the cache, and the
    // turn to the ecliptic below uses exactly that value.
    const TVector3 w = PrecessEpochs(v, unused, kB1950, kJ2000Day);
    return EquatorialToEclipticVector(w);
}

TVector3 SatelliteEclipticB1950ToJ2000(const TVector3& v) {
    // The cache is deliberately not set to B1950.0 first: the turn uses the
    // obliquity of the most recent Obliquity call, whatever its date.
    return SatelliteEquatorialB1950ToJ2000(EclipticToEquatorialVector(v));
}

}  // namespace kestrane
