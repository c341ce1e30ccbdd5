#pragma once
// An independent solution of two-body motion on any conic, for tests: the
// universal-variable form of Kepler's equation (Stumpff functions) solved by
// bisection, started from perihelion.

#include <cmath>

#include "foundation/Mathematics.h"
#include "foundation/Matrices.h"
#include "foundation/Types.h"

namespace kestrane::testing {

inline constexpr Extended kGaussDegrees = 0.9856076686L;
inline const Extended kMu = DegToRad(kGaussDegrees) * DegToRad(kGaussDegrees);  // AU^3 / day^2

// Stumpff's functions C(z) and S(z).
inline Extended StumpffC(Extended z) {
    if (std::fabs(z) < 1e-3L) return 0.5L - z / 24 + z * z / 720;
    if (z > 0) return (1 - std::cos(std::sqrt(z))) / z;
    return (std::cosh(std::sqrt(-z)) - 1) / -z;
}
inline Extended StumpffS(Extended z) {
    if (std::fabs(z) < 1e-3L) return 1.0L / 6 - z / 120 + z * z / 5040;
    if (z > 0) return (std::sqrt(z) - std::sin(std::sqrt(z))) / (z * std::sqrt(z));
    return (std::sinh(std::sqrt(-z)) - std::sqrt(-z)) / (-z * std::sqrt(-z));
}

// Position t days after perihelion of an orbit with perihelion distance q
// and eccentricity e, turned by peri-node, inclination and node (degrees).
inline TVector3 Independent(Extended q, Extended e, Extended i, Extended node, Extended argPeri, Extended t) {
    const Extended alpha = (1 - e) / q;  // 1 / a
    const Extended vq = std::sqrt(kMu * (1 + e) / q);
    // sqrt(mu) t = (1 - alpha q) chi^3 S(alpha chi^2) + q chi rises with chi.
    auto time = [&](Extended chi) {
        return ((1 - alpha * q) * chi * chi * chi * StumpffS(alpha * chi * chi) + q * chi) / std::sqrt(kMu);
    };
    Extended low = -1, high = 1;
    while (time(low) > t) low *= 2;
    while (time(high) < t) high *= 2;
    for (int k = 0; k < 200; ++k) {
        const Extended mid = (low + high) / 2;
        (time(mid) < t ? low : high) = mid;
    }
    const Extended chi = (low + high) / 2, z = alpha * chi * chi;
    const Extended f = 1 - chi * chi * StumpffC(z) / q;
    const Extended g = t - chi * chi * chi * StumpffS(z) / std::sqrt(kMu);
    TVector3 p{f * q, g * vq, 0};
    // Rz(node) Rx(i) Rz(argPeri)
    auto rotZ = [](TVector3 v, Extended deg) {
        const Extended c = std::cos(DegToRad(deg)), s = std::sin(DegToRad(deg));
        return TVector3{c * v.X - s * v.Y, s * v.X + c * v.Y, v.Z};
    };
    p = rotZ(p, argPeri);
    const Extended c = std::cos(DegToRad(i)), s = std::sin(DegToRad(i));
    p = {p.X, c * p.Y - s * p.Z, s * p.Y + c * p.Z};
    return rotZ(p, node);
}

}  // namespace kestrane::testing
