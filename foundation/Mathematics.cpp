#include "foundation/Mathematics.h"

#include <cmath>

#include "foundation/Errors.h"

namespace kestrane {

Extended DegToRad(Extended x) {
    return x * 0.017453292519943295769L;
}

Extended RadToDeg(Extended x) {
    return x * 57.295779513082320877L;
}

Extended Poly1(Extended a0, Extended a1, Extended x) {
    return a0 + a1 * x;
}

Extended Poly2(Extended a0, Extended a1, Extended a2, Extended x) {
    return a2 * x * x + a1 * x + a0;
}

Extended Poly3(Extended a0, Extended a1, Extended a2, Extended a3, Extended x) {
    return a3 * x * x * x + a2 * x * x + a1 * x + a0;
}

Extended Poly4(Extended a0, Extended a1, Extended a2, Extended a3, Extended a4, Extended x) {
    return a4 * x * x * x * x + a3 * x * x * x + a2 * x * x + a1 * x + a0;
}

Extended ArcTan2(Extended y, Extended x) {
    // The origin has angle 0 whatever the signs of its zeros (the library
    // gives pi for x = -0); a negative zero y would give -pi for x < 0, and
    // the range is (-pi, pi].
    if (y == 0) {
        if (x == 0) return 0;
        y = 0;
    }
    return std::atan2(y, x);
}

Extended ArcSin(Extended x) {
    if (!(x >= -1 && x <= 1)) throw EInvalidOp("Invalid floating point operation: arcsine of a value outside [-1, 1]");
    return ArcTan2(x, std::sqrt(1 - x * x));
}

Extended ArcCos(Extended x) {
    if (!(x >= -1 && x <= 1))
        throw EInvalidOp("Invalid floating point operation: arccosine of a value outside [-1, 1]");
    return ArcTan2(std::sqrt(1 - x * x), x);
}

Extended Tan(Extended x) {
    Extended s, c;
    SinCos(x, s, c);
    return s / c;
}

Extended Power(Extended b, Extended e) {
    if (b == 0) throw EZeroDivide("Floating point division by zero: logarithm of 0");
    if (!(b > 0)) throw EInvalidOp("Invalid floating point operation: logarithm of a negative number");
    return std::exp(e * std::log(b));
}

std::int32_t Sign(Extended x) {
    if (x > 0) return 1;
    if (x < 0) return -1;
    return 0;
}

Extended Int(Extended x) {
    return std::trunc(x);
}

Extended Frac(Extended x) {
    return x - std::trunc(x);
}

Extended NormalizePi(Extended x) {
    Extended a = Frac(x * 0.5L / Pi) * TwoPi;
    if (a > Pi) a -= TwoPi;
    if (a < -Pi) a += TwoPi;
    return a;
}

Extended Normalize2Pi(Extended x) {
    Extended a = NormalizePi(x);
    if (a < 0) a += TwoPi;
    return a;
}

Extended ReduceArcsec(Extended x) {
    return x - Int(x / ArcsecPerCircle) * ArcsecPerCircle;
}

std::int64_t RoundHalfEven(Extended x) {
    // nearbyint follows the current rounding mode, which is round-to-nearest-even.
    const Extended r = std::nearbyint(x);
    // Converting NaN or a value beyond 64 bits would be undefined; the
    // arithmetic unit reports such a conversion as an invalid operation.
    if (!(r >= -0x1p63L && r < 0x1p63L))
        throw EInvalidOp("Invalid floating point operation: the value does not round to a 64-bit integer");
    return static_cast<std::int64_t>(r);
}

}  // namespace kestrane
