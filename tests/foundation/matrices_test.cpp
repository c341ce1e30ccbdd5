/*
 * Checks the vector and 4x4 matrix helpers: conversion between Cartesian and spherical
 * coordinates, axis rotations, matrix products and the application of a matrix to a point. The
 * matrix tests start from RotationMatrix, some write a translation into the last column by hand,
 * and the effect is read from the elements or through TransformPoint.
 */
#include "foundation/Matrices.h"

#include <gtest/gtest.h>

#include "foundation/Errors.h"
#include "foundation/Mathematics.h"

namespace kestrane {
namespace {

// EXPECT_NEAR works on doubles, so for values near 1 this demands equal doubles; it leaves room
// only close to zero.
constexpr Extended kEps = 1e-17L;

void ExpectNear(const TVector3& a, const TVector3& b, Extended eps = kEps) {
    EXPECT_NEAR(a.X, b.X, eps);
    EXPECT_NEAR(a.Y, b.Y, eps);
    EXPECT_NEAR(a.Z, b.Z, eps);
}

TEST(Matrices, SphericalFormOfAxes) {
    const TSpherical minusX = CartesianToSpherical({-1, 0, 0});
    EXPECT_NEAR(minusX.Lon, Pi, kEps);
    EXPECT_NEAR(minusX.Lat, 0, kEps);
    EXPECT_EQ(minusX.R, 1);
    const TSpherical pole = CartesianToSpherical({0, 0, 1});
    EXPECT_NEAR(pole.Lat, Pi / 2, kEps);
    EXPECT_EQ(pole.Lon, 0);
}

TEST(Matrices, SphericalRoundTrip) {
    const TVector3 v{0.3L, -1.7L, 0.9L};
    ExpectNear(SphericalToCartesian(CartesianToSpherical(v)), v, 1e-17L);
}

TEST(Matrices, ZeroVectorHasNoSphericalForm) {
    EXPECT_THROW(CartesianToSpherical({0, 0, 0}), EInvalidOp);
}

TEST(Matrices, RotationsTurnCounterClockwiseAboutTheirAxis) {
    // Seen from the positive end of each axis, a quarter turn maps the next axis onto the one after.
    ExpectNear(TransformPoint({0, 1, 0}, RotationMatrix(0, Pi / 2)), {0, 0, 1});
    ExpectNear(TransformPoint({0, 0, 1}, RotationMatrix(1, Pi / 2)), {1, 0, 0});
    ExpectNear(TransformPoint({1, 0, 0}, RotationMatrix(2, Pi / 2)), {0, 1, 0});
}

TEST(Matrices, UnknownAxisGivesOnlyTheCorner) {
    const TMatrix4 m = RotationMatrix(3, 1.0L);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(m[i][j], (i == 3 && j == 3) ? 1 : 0) << i << j;
}

TEST(Matrices, MultiplyIntoAnInputGivesTheSameProduct) {
    TMatrix4 a = RotationMatrix(0, 0.3L);
    a[0][3] = 5;  // a translation column takes part too
    const TMatrix4 b = RotationMatrix(2, -1.1L);
    const TMatrix4 separate = MatrixMultiply(a, b);
    // The result goes into its own left operand; an element overwritten before it is read would
    // make it differ from the separate product.
    a = MatrixMultiply(a, b);
    EXPECT_EQ(a, separate);
}

TEST(Matrices, TransformAddsTheTranslationColumn) {
    // A turn by 0 is the identity, which leaves the translation alone to act: (1, 1, 1) + (1, 2,
    // 3) = (2, 3, 4).
    TMatrix4 m = RotationMatrix(2, 0);
    m[0][3] = 1;
    m[1][3] = 2;
    m[2][3] = 3;
    ExpectNear(TransformPoint({1, 1, 1}, m), {2, 3, 4});
}

TEST(Matrices, VectorArithmetic) {
    const TVector3 a{1, 2, 3}, b{4, -5, 6};
    EXPECT_EQ(VectorAdd(a, b), (TVector3{5, -3, 9}));
    EXPECT_EQ(VectorSub(a, b), (TVector3{-3, 7, -3}));
    EXPECT_EQ(VectorScale(a, 2), (TVector3{2, 4, 6}));
    EXPECT_EQ(VectorLength({3, 4, 12}), 13);
}

}  // namespace
}  // namespace kestrane
