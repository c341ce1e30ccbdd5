#pragma once
// Two-body motion on any conic: ellipses (e < 1), parabolas (e = 1) and
// hyperbolas (e > 1), from one element set (foundation/OrbitalElements.h).

#include "foundation/OrbitalElements.h"
#include "foundation/Types.h"

namespace kestrane {

// How an element set describes an orbit that is not an ellipse:
// - e > 1: SemiMajorAxis is a = q / (1 - e), negative as the element files
//   give it (its magnitude is used, so a positive value means the same);
//   DailyMotion n = k / |a|^1.5 and MeanLongitude - Perihelion is the
//   hyperbolic mean anomaly at Epoch (both as for an ellipse).
// - e = 1: SemiMajorAxis holds the perihelion distance q (a is infinite);
//   the body passes perihelion at Epoch - (MeanLongitude - Perihelion) / n,
//   and at Epoch itself when DailyMotion is 0.
// True for every set that two-body motion can move: all values finite,
// 0 <= e, a perihelion distance above 0, and a daily motion other than 0
// unless e = 1. IsElliptic sets are a part of them.
bool IsConic(const TOrbitalElements& el);

// Perihelion distance q, AU, of a set with IsConic.
Extended PerihelionDistance(const TOrbitalElements& el);

// Conic motion.
// Given:     an element set with IsConic and jd.
// Returned:  position (AU) and velocity (AU per day) at jd about the Sun of
//            Gauss's constant, in the frame of the elements.
// Notes:     ellipses exactly as ElementsToPosition / ElementsToVelocity;
//            hyperbolas from e sinh H - H = M solved by Newton's method;
//            parabolas from Barker's equation solved in closed form. The
//            time from perihelion is (jd - Epoch) + (L - peri) / n.
// Reference: J. M. A. Danby, Fundamentals of Celestial Mechanics, 2nd ed.,
//            ch. 6; J. Meeus, Astronomical Algorithms, ch. 34 and 35.
TVector3 ConicPosition(const TOrbitalElements& el, Extended jd);
void ConicState(const TOrbitalElements& el, Extended jd, TVector3& position, TVector3& velocity);

// The osculating conic through position (AU) and velocity (AU per day) at
// epoch, in their frame, about the Sun of Gauss's constant: the element set
// that ConicPosition moves through them. Ellipses as OsculatingElements
// (ephemeris/Elements.h); hyperbolas with a < 0 and the mean anomaly at
// epoch; within 1e-12 of e = 1, the parabola with Epoch at perihelion.
TOrbitalElements OsculatingConic(const TVector3& position, const TVector3& velocity, Extended epoch);

// Unit vectors of the orbit plane in the frame of the elements: P towards
// perihelion, Q 90 degrees on in the sense of motion (from i, node, peri).
void OrbitPlaneAxes(const TOrbitalElements& el, TVector3& P, TVector3& Q);

// Hyperbolic anomaly H with e sinh H - H = M, for e > 1 and any M (radians).
Extended HyperbolicAnomaly(Extended M, Extended e);

}  // namespace kestrane
