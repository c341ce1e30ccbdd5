#pragma once
// 3-vectors, their spherical form, and 4x4 matrices for rotations and the view
// transform. Results are returned by value, so an output may replace an input.

#include "foundation/Types.h"

namespace kestrane {

Extended VectorLength(const TVector3& v);  // sqrt(x^2 + y^2 + z^2)
TVector3 VectorAdd(const TVector3& a, const TVector3& b);
TVector3 VectorSub(const TVector3& a, const TVector3& b);
TVector3 VectorScale(const TVector3& v, Extended f);

// R = length, Lat = pi/2 - ArcCos(Z/R), Lon = ArcTan2(Y, X) in (-pi, pi].
// The zero vector raises EInvalidOp (0/0).
TSpherical CartesianToSpherical(const TVector3& v);
TVector3 SphericalToCartesian(const TSpherical& s);

TMatrix4 ZeroMatrix();
// Rotation by angle radians about axis 0 (X), 1 (Y) or 2 (Z), counter-clockwise
// seen from the positive end of the axis; any other axis gives only m[3][3] = 1.
TMatrix4 RotationMatrix(int axis, Extended angle);
TMatrix4 MatrixMultiply(const TMatrix4& a, const TMatrix4& b);
// Rotation part times v plus the translation column; row 3 is not used.
TVector3 TransformPoint(const TVector3& v, const TMatrix4& m);

}  // namespace kestrane
