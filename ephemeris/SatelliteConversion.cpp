// What the satellite theories share: the vector rotation of the planets'
// frames, the periodic-term accumulator of the Uranus series, and the final
// conversion from the B1950.0 frames of the theories to the ecliptic of J2000.0.

#include "ephemeris/Satellites.h"

#include "ephemeris/Frames.h"
#include "foundation/Mathematics.h"
#include "foundation/Matrices.h"

namespace kestrane {

namespace {
constexpr Extended kB1950 = 2433282.5L;  // JD of the theories' equinox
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

namespace {

// Precession between two fixed epochs is one fixed rotation: its matrix is
// taken once from PrecessEpochs itself (the images of the three axes), which
// spares the two precessions per call that the orbit outlines would repeat
// 361 times per date.
const TMatrix4& B1950ToJ2000Precession() {
    static const TMatrix4 matrix = [] {
        TMatrix4 m = ZeroMatrix();
        m[3][3] = 1;
        TSpherical unused;
        for (int k = 0; k < 3; ++k) {
            TVector3 axis;
            axis[k] = 1;
            const TVector3 image = PrecessEpochs(axis, unused, kB1950, SatelliteFrameJD);
            for (int i = 0; i < 3; ++i) m[i][k] = image[i];
        }
        return m;
    }();
    return matrix;
}

}  // namespace

TVector3 SatelliteEquatorialB1950ToJ2000(const TVector3& v) {
    const TVector3 w = TransformPoint(v, B1950ToJ2000Precession());
    // PrecessEpochs ends with the obliquity of SatelliteFrameJD in the cache; the turn
    // to the ecliptic below and the caller's next conversion rely on that.
    Obliquity(SatelliteFrameJD);
    return EquatorialToEclipticVector(w);
}

TVector3 SatelliteEclipticB1950ToJ2000(const TVector3& v) {
    // The cache is deliberately not set to B1950.0 first: the turn uses the
    // obliquity of the most recent Obliquity call, whatever its date.
    return SatelliteEquatorialB1950ToJ2000(EclipticToEquatorialVector(v));
}

}  // namespace kestrane
