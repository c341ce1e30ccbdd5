#pragma once
// Kepler motion of many bodies at once, in double precision: the dots of the
// catalogue view. Each element set is turned once into the constants of its
// orbit (the orbit's plane as a rotation, a, e, n and the mean anomaly at
// J2000.0), kept lane by lane in blocks of KeplerLanes bodies, so that the
// positions of a block for a date come from loops over the lanes that the
// compiler vectorises. Positions agree with the extended-precision
// ElementsToPosition within 1e-9 AU (for e up to 0.999).
//
// Kepler's equation is solved to convergence: Danby's start value
// E0 = M + 0.85 e sign(M), then Danby's fourth-order correction until the
// corrections of all lanes are negligible (J. M. A. Danby, "The solution of
// Kepler's equation III", Celestial Mechanics 40 (1987) 303-312). Two or three
// corrections suffice for the usual asteroid orbit, at most seven up to e = 0.999.

#include <cstddef>

#include "ephemeris/Elements.h"
#include "foundation/InstructionSets.h"

namespace kestrane {

// Bodies per block.
inline constexpr std::size_t KeplerLanes = 16;
// Corrections of Kepler's equation per block at the most.
inline constexpr int KeplerMaxIterations = 10;

// The constants of the orbits of KeplerLanes bodies, field by field.
struct TKeplerBlock {
    // Unit quaternion (W, X, Y, Z) of the rotation Rz(node) Rx(i) Rz(argument
    // of perihelion): it turns the orbit's own frame (X to the perihelion, Z to
    // the orbit's pole) into the frame of the elements.
    double Qw[KeplerLanes];
    double Qx[KeplerLanes];
    double Qy[KeplerLanes];
    double Qz[KeplerLanes];
    double A[KeplerLanes];   // semi-major axis, AU
    double E[KeplerLanes];   // eccentricity
    double N[KeplerLanes];   // mean motion, radians per day
    double M0[KeplerLanes];  // mean anomaly at J2000.0 (JD 2451545.0), radians in [-pi, pi]
};

// Heliocentric rectangular positions of KeplerLanes bodies, AU, in the frame
// of their elements.
struct TPositionBlock {
    double X[KeplerLanes];
    double Y[KeplerLanes];
    double Z[KeplerLanes];
};

// Fills lane `lane` of `block` from an elliptic element set (IsElliptic),
// computing in extended precision and rounding the constants to double.
void PrepareKeplerLane(const TOrbitalElements& el, TKeplerBlock& block, std::size_t lane);
// An empty lane: a body at rest at the origin.
void ClearKeplerLane(TKeplerBlock& block, std::size_t lane);
// Lane `toLane` of `to` becomes a copy of lane `fromLane` of `from`.
void CopyKeplerLane(TKeplerBlock& to, std::size_t toLane, const TKeplerBlock& from, std::size_t fromLane);

// Days from J2000.0 (JD 2451545.0) to jd, the time argument of the positions.
double DaysFromJ2000(Extended jd);

// The positions of the block's bodies `days` days after J2000.0.
void KeplerBlockPositions(const TKeplerBlock& block, double days, TPositionBlock& out);
// The position of each lane j at its own date, days[j] days after J2000.0: a
// block of one body in every lane gives KeplerLanes points of its orbit.
void KeplerBlockPositions(const TKeplerBlock& block, const double (&days)[KeplerLanes], TPositionBlock& out);

// KeplerBlockPositions with the loops built for instruction-set level `set`,
// which the processor must run (SupportedInstructionSets): every level gives
// the same bits.
void KeplerBlockPositionsBuiltFor(TInstructionSet set, const TKeplerBlock& block, double days, TPositionBlock& out);

// Kepler's equation E - e sin E = M for each lane: M in radians within
// [-pi, pi], 0 <= e <= 0.999 (above that the corrections may end unconverged
// after KeplerMaxIterations). Gives E with its sine and cosine and returns the
// number of corrections made.
int SolveKeplerLanes(const double (&M)[KeplerLanes], const double (&e)[KeplerLanes], double (&E)[KeplerLanes],
                     double (&sinE)[KeplerLanes], double (&cosE)[KeplerLanes]);

}  // namespace kestrane
