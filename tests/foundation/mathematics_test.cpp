/*
 * Checks the numeric helpers of the foundation: angle reduction, signs, inverse trigonometry,
 * powers, polynomials and rounding. Results that carry rounding error are compared within a
 * tolerance, and results that come out exact use EXPECT_EQ. Arguments outside a function's domain
 * must raise an exception rather than return a value. The tests share only the tolerance, so they
 * can run in any order.
 */
#include "foundation/Mathematics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "foundation/Errors.h"

namespace kestrane {
namespace {

// EXPECT_NEAR converts its arguments to double, whose spacing near Pi is about 4.4e-16, so this
// allows about two steps of a double there.
constexpr Extended kEps = 1e-15L;

// The range is closed: an odd multiple of Pi keeps the sign of its input, so 3 * Pi gives Pi and
// -3 * Pi gives -Pi.
TEST(Mathematics, NormalizePiKeepsBothEndsOfTheRange) {
    struct Case {
        Extended in, expected;
    };
    const Case cases[] = {
        {3 * Pi, Pi},           {-3 * Pi, -Pi},        {0, 0}, {Pi / 2, Pi / 2}, {5 * Pi / 2, Pi / 2},
        {-5 * Pi / 2, -Pi / 2}, {7 * Pi / 4, -Pi / 4},
    };
    for (const Case& c : cases) EXPECT_NEAR(NormalizePi(c.in), c.expected, kEps) << c.in;
}

TEST(Mathematics, Normalize2PiIsHalfOpen) {
    struct Case {
        Extended in, expected;
    };
    const Case cases[] = {
        {-Pi, Pi}, {2 * Pi, 0}, {-Pi / 2, 3 * Pi / 2}, {DegToRad(-10), DegToRad(350)}, {DegToRad(370), DegToRad(10)}};
    for (const Case& c : cases) EXPECT_NEAR(Normalize2Pi(c.in), c.expected, kEps) << c.in;
}

TEST(Mathematics, ReduceArcsecKeepsTheSign) {
    // A circle has 360 * 3600 = 1296000 arcseconds, and the remainder takes the sign of the input:
    // -1300000 leaves -4000, not 1292000.
    EXPECT_EQ(ReduceArcsec(-1300000), -4000);
    EXPECT_EQ(ReduceArcsec(1300000), 4000);
    EXPECT_EQ(ReduceArcsec(1296000), 0);
    EXPECT_EQ(ReduceArcsec(100), 100);
}

TEST(Mathematics, SignOfZeroIsZeroWhateverItsSign) {
    EXPECT_EQ(Sign(-0.0L), 0);
    EXPECT_EQ(Sign(0.0L), 0);
    EXPECT_EQ(Sign(-1e-300L), -1);
    EXPECT_EQ(Sign(2.5L), 1);
}

TEST(Mathematics, ArcTan2CoversTheHalfOpenCircle) {
    // The origin has angle 0 whatever the signs of its zeros: a computed
    // vector along the pole (X = -0) has longitude 0, not pi.
    for (const Extended y : {0.0L, -0.0L})
        for (const Extended x : {0.0L, -0.0L}) EXPECT_EQ(ArcTan2(y, x), 0) << y << " " << x;
    EXPECT_NEAR(ArcTan2(0, -1), Pi, kEps);
    EXPECT_NEAR(ArcTan2(-0.0L, -1), Pi, kEps);  // never -pi
    EXPECT_NEAR(ArcTan2(-1, 0), -Pi / 2, kEps);
}

TEST(Mathematics, InverseSineAndCosineStayInTheirQuadrants) {
    EXPECT_NEAR(ArcSin(1), Pi / 2, kEps);
    EXPECT_NEAR(ArcSin(-1), -Pi / 2, kEps);
    EXPECT_NEAR(ArcSin(0.5L), Pi / 6, kEps);
    EXPECT_NEAR(ArcCos(-1), Pi, kEps);
    EXPECT_NEAR(ArcCos(1), 0, kEps);
    EXPECT_NEAR(ArcCos(0.5L), Pi / 3, kEps);
}

TEST(Mathematics, DomainErrorsRaiseInsteadOfInventingValues) {
    EXPECT_THROW(ArcSin(1.0000001L), EInvalidOp);
    EXPECT_THROW(ArcCos(-2), EInvalidOp);
    EXPECT_THROW(ArcSin(NAN), EInvalidOp);
    EXPECT_THROW(Power(0, 2), EZeroDivide);
    EXPECT_THROW(Power(-8, 1.0L / 3), EInvalidOp);
    EXPECT_NEAR(Power(8, 1.0L / 3), 2, 1e-17L);
}

TEST(Mathematics, PolynomialsTakeCoefficientsLowestOrderFirst) {
    // The last argument is the point, the ones before it the coefficients from the constant term
    // up: 1 + 2 * 3 = 7.
    EXPECT_EQ(Poly1(1, 2, 3), 7);
    EXPECT_EQ(Poly2(1, 2, 3, 2), 17);
    EXPECT_EQ(Poly3(1, 2, 3, 4, 2), 49);
    EXPECT_EQ(Poly4(1, 2, 3, 4, 5, 2), 129);
}

TEST(Mathematics, AngleUnitsAndRounding) {
    EXPECT_NEAR(RadToDeg(DegToRad(123.456L)), 123.456L, 1e-15L);
    EXPECT_EQ(RoundHalfEven(2.5L), 2);
    EXPECT_EQ(RoundHalfEven(3.5L), 4);
    EXPECT_EQ(RoundHalfEven(-2.5L), -2);
    EXPECT_EQ(RoundHalfEven(-0x1p63L), INT64_MIN);
    // Holding 2^63 - 1 takes a 64-bit mantissa; a double would round it up to 2^63, which is
    // already out of range.
    EXPECT_EQ(RoundHalfEven(0x1p63L - 1), INT64_MAX);
    // No 64-bit integer to round to: an invalid operation, not an undefined conversion.
    EXPECT_THROW(RoundHalfEven(0x1p63L), EInvalidOp);
    EXPECT_THROW(RoundHalfEven(-1e30L), EInvalidOp);
    EXPECT_THROW(RoundHalfEven(NAN), EInvalidOp);
    EXPECT_EQ(Frac(-1.25L), -0.25L);
    EXPECT_EQ(Int(-1.75L), -1);
}

}  // namespace
}  // namespace kestrane
