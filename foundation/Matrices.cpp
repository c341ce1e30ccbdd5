/*
 * Implements vector, spherical and matrix arithmetic on plain values. Points are column vectors:
 * rotations fill the upper 3x3 block, the translation sits in column 3, and TransformPoint applies
 * both. The spherical conversions go through the colatitude, pi/2 - Lat, measured from the
 * positive Z axis.
 */
#include "foundation/Matrices.h"

#include <cmath>

#include "foundation/Errors.h"
#include "foundation/Mathematics.h"

namespace kestrane {

Extended VectorLength(const TVector3& v) {
    return std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z);
}

TVector3 VectorAdd(const TVector3& a, const TVector3& b) {
    return {a.X + b.X, a.Y + b.Y, a.Z + b.Z};
}

TVector3 VectorSub(const TVector3& a, const TVector3& b) {
    return {a.X - b.X, a.Y - b.Y, a.Z - b.Z};
}

TVector3 VectorScale(const TVector3& v, Extended f) {
    return {v.X * f, v.Y * f, v.Z * f};
}

TSpherical CartesianToSpherical(const TVector3& v) {
    TSpherical s;
    s.R = VectorLength(v);
    if (s.R == 0) throw EInvalidOp("Invalid floating point operation: spherical form of the zero vector");
    s.Lat = Pi / 2 - ArcCos(v.Z / s.R);
    // On the Z axis X and Y are both 0 and the longitude becomes 0: (0, 0, 2) gives R = 2, Lat =
    // pi/2, Lon = 0.
    s.Lon = ArcTan2(v.Y, v.X);
    return s;
}

TVector3 SphericalToCartesian(const TSpherical& s) {
    Extended sc, cc, sl, cl;
    SinCos(Pi / 2 - s.Lat, sc, cc);
    SinCos(s.Lon, sl, cl);
    return {sc * s.R * cl, sc * s.R * sl, cc * s.R};
}

TMatrix4 ZeroMatrix() {
    return TMatrix4{};
}

TMatrix4 RotationMatrix(int axis, Extended angle) {
    TMatrix4 m = ZeroMatrix();
    m[3][3] = 1;
    Extended s, c;
    SinCos(angle, s, c);
    switch (axis) {
        case 0:
            m[0][0] = 1;
            m[1][1] = c;
            m[1][2] = -s;
            m[2][1] = s;
            m[2][2] = c;
            break;
        case 1:
            m[0][0] = c;
            m[0][2] = s;
            m[1][1] = 1;
            m[2][0] = -s;
            m[2][2] = c;
            break;
        case 2:
            // With angle pi/2, c is about 0 and s is 1, so (1, 0, 0) turns to (0, 1, 0).
            m[0][0] = c;
            m[0][1] = -s;
            m[1][0] = s;
            m[1][1] = c;
            m[2][2] = 1;
            break;
        default: break;
    }
    return m;
}

// Under TransformPoint the product applies b first, then a, provided row 3 of b is 0, 0, 0, 1.
TMatrix4 MatrixMultiply(const TMatrix4& a, const TMatrix4& b) {
    TMatrix4 c = ZeroMatrix();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            Extended sum = 0;
            for (int k = 0; k < 4; ++k) sum += a[i][k] * b[k][j];
            c[i][j] = sum;
        }
    return c;
}

TVector3 TransformPoint(const TVector3& v, const TMatrix4& m) {
    TVector3 w;
    for (int i = 0; i < 3; ++i) w[i] = m[i][0] * v.X + m[i][1] * v.Y + m[i][2] * v.Z + m[i][3];
    return w;
}

}  // namespace kestrane
