#pragma once
// Scalar operations: angle conversion and reduction, full-quadrant inverse
// trigonometry, short time polynomials. Extended precision throughout.

#include <cmath>
#include <cstdint>

#include "foundation/Types.h"

namespace kestrane {

constexpr Extended Pi = 3.14159265358979323846264338327950288L;
constexpr Extended TwoPi = 2 * Pi;
// Radians per arcsecond (pi / 648000).
constexpr Extended ArcsecToRad = 4.8481368110953599359e-6L;
// A full circle in arcseconds.
constexpr Extended ArcsecPerCircle = 1296000.0L;

Extended DegToRad(Extended x);  // x * 0.017453292519943295769
Extended RadToDeg(Extended x);  // x * 57.295779513082320877

// Polynomials, coefficients lowest order first, powers formed term by term.
Extended Poly1(Extended a0, Extended a1, Extended x);
Extended Poly2(Extended a0, Extended a1, Extended a2, Extended x);
Extended Poly3(Extended a0, Extended a1, Extended a2, Extended a3, Extended x);
Extended Poly4(Extended a0, Extended a1, Extended a2, Extended a3, Extended a4, Extended x);

// Sine and cosine from one combined evaluation. On x86 this is the x87
// FSINCOS instruction (about eight times faster than the library's
// extended-precision sincosl, and within 2e-19 of it for the arguments the
// theories use); very large arguments fall back to the library.
inline void SinCos(Extended x, Extended& s, Extended& c) {
#if defined(__x86_64__) || defined(__i386__)
    if (x < 0x1p62L && x > -0x1p62L) {
        __asm__("fsincos" : "=t"(c), "=u"(s) : "0"(x));
        return;
    }
#endif
    ::sincosl(x, &s, &c);
}
inline Extended Sin(Extended x) {
    Extended s, c;
    SinCos(x, s, c);
    return s;
}
inline Extended Cos(Extended x) {
    Extended s, c;
    SinCos(x, s, c);
    return c;
}

// Angle of the point (x, y) in (-pi, pi]; (0, 0) gives 0.
Extended ArcTan2(Extended y, Extended x);
// In [-pi/2, pi/2]; EInvalidOp outside [-1, 1].
Extended ArcSin(Extended x);
// In [0, pi]; EInvalidOp outside [-1, 1].
Extended ArcCos(Extended x);
Extended Tan(Extended x);
// The same functions of an angle in degrees, as the satellite theories state their arguments.
inline Extended SinDeg(Extended degrees) {
    return Sin(DegToRad(degrees));
}
inline Extended CosDeg(Extended degrees) {
    return Cos(DegToRad(degrees));
}
inline Extended TanDeg(Extended degrees) {
    return Tan(DegToRad(degrees));
}
// exp(e ln b): EZeroDivide for b = 0, EInvalidOp for b < 0.
Extended Power(Extended b, Extended e);
// 1, -1 or 0 (also for -0.0).
std::int32_t Sign(Extended x);

// Integer part toward zero, and the fraction with the sign of x.
Extended Int(Extended x);
Extended Frac(Extended x);

Extended NormalizePi(Extended x);   // into [-pi, pi]
Extended Normalize2Pi(Extended x);  // into [0, 2 pi)
// x modulo 1296000 arcseconds, keeping the sign of x.
Extended ReduceArcsec(Extended x);

// Rounding to the nearest integer with ties to even (the system's Round);
// EInvalidOp for NaN or a result beyond 64 bits.
std::int64_t RoundHalfEven(Extended x);

}  // namespace kestrane
