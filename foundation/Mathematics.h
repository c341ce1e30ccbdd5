#pragma once
// Scalar operations: angle conversion and reduction, full-quadrant inverse
// trigonometry, short time polynomials. Extended precision throughout.

#include <cstdint>

#include "foundation/Types.h"

namespace kestrane {

constexpr Extended Pi = 3.14159265358979323846264338327950288L;
constexpr Extended TwoPi = 2 * Pi;
// Radians per arcsecond (pi / 648000).
constexpr Extended ArcsecToRad = 4.8481368110953599359e-6L;
// A full circle in arcseconds.
constexpr Extended ArcsecPerCircle = 1296000.0L;

Extended DegToRad(Extended x);   // x * 0.017453292519943295769
Extended RadToDeg(Extended x);   // x * 57.295779513082320877

// Polynomials, coefficients lowest order first, powers formed term by term.
Extended Poly1(Extended a0, Extended a1, Extended x);
Extended Poly2(Extended a0, Extended a1, Extended a2, Extended x);
Extended Poly3(Extended a0, Extended a1, Extended a2, Extended a3, Extended x);
Extended Poly4(Extended a0, Extended a1, Extended a2, Extended a3, Extended a4, Extended x);

void SinCos(Extended x, Extended& s, Extended& c);

// Angle of the point (x, y) in (-pi, pi]; (0, 0) gives 0.
Extended ArcTan2(Extended y, Extended x);
// In [-pi/2, pi/2]; EInvalidOp outside [-1, 1].
Extended ArcSin(Extended x);
// In [0, pi]; EInvalidOp outside [-1, 1].
Extended ArcCos(Extended x);
Extended Tan(Extended x);
// exp(e ln b): EZeroDivide for b = 0, EInvalidOp for b < 0.
Extended Power(Extended b, Extended e);
// 1, -1 or 0 (also for -0.0).
std::int32_t Sign(Extended x);

// Integer part toward zero, and the fraction with the sign of x.
Extended Int(Extended x);
Extended Frac(Extended x);

Extended NormalizePi(Extended x);    // into [-pi, pi]
Extended Normalize2Pi(Extended x);   // into [0, 2 pi)
// x modulo 1296000 arcseconds, keeping the sign of x.
Extended ReduceArcsec(Extended x);

// Rounding to the nearest integer with ties to even (the system's Round).
std::int64_t RoundHalfEven(Extended x);

}  // namespace kestrane
