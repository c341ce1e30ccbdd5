#pragma once
// The extended-precision position of an element set, the reference of the
// double-precision catalogue dots: ElementsToPosition, or, where its fixed
// four Newton steps have not converged (orbits above e = 0.9 near their
// perihelion), the same formulas with Kepler's equation solved to the last bit.

#include <cmath>

#include "ephemeris/Elements.h"
#include "foundation/Mathematics.h"
#include "foundation/Matrices.h"

namespace kestrane::testing {

// Kepler's equation E - e sin E = M solved in extended precision by Newton's
// method kept inside a shrinking bracket; M within [-pi, pi].
inline Extended ConvergedEccentricAnomaly(Extended M, Extended e) {
    Extended low = -Pi, high = Pi, E = M;
    for (int k = 0; k < 200; ++k) {
        const Extended f = E - e * std::sin(E) - M;
        if (f > 0) high = E;
        if (f < 0) low = E;
        Extended next = E - f / (1 - e * std::cos(E));
        if (!(next > low && next < high)) next = (low + high) / 2;
        if (next == E) break;
        E = next;
    }
    return E;
}

inline TVector3 ConvergedPosition(const TOrbitalElements& el, Extended jd) {
    const Extended i = DegToRad(el.Inclination), node = DegToRad(el.Node), peri = DegToRad(el.Perihelion);
    const Extended e = el.Eccentricity;
    const Extended M = NormalizePi((jd - el.Epoch) * DegToRad(el.DailyMotion) + DegToRad(el.MeanLongitude) - peri);
    const Extended E = ConvergedEccentricAnomaly(M, e);
    const Extended v = 2 * std::atan(std::sqrt((1 + e) / (1 - e)) * std::tan(E / 2));
    const Extended r = el.SemiMajorAxis * (1 - e * e) / (1 + e * std::cos(v));
    const Extended u = v + peri - node;
    return {r * (std::cos(u) * std::cos(node) - std::sin(u) * std::cos(i) * std::sin(node)),
            r * (std::cos(u) * std::sin(node) + std::sin(u) * std::cos(i) * std::cos(node)),
            r * std::sin(u) * std::sin(i)};
}

inline TVector3 ReferencePosition(const TOrbitalElements& el, Extended jd) {
    const TVector3 extended = ElementsToPosition(el, jd);
    const TVector3 converged = ConvergedPosition(el, jd);
    return VectorLength(VectorSub(extended, converged)) < 1e-12L ? extended : converged;
}

}  // namespace kestrane::testing
