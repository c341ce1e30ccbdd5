// Two-body motion on parabolas and hyperbolas against an independent
// solution: the universal-variable form of Kepler's equation
// (tests/ephemeris/UniversalVariables.h).

#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/Conics.h"
#include "ephemeris/Elements.h"
#include "foundation/Mathematics.h"
#include "foundation/Matrices.h"
#include "tests/ephemeris/UniversalVariables.h"

namespace kestrane {
namespace {

using testing::Independent;
using testing::kGaussDegrees;

// An open orbit is stated by perihelion distance, eccentricity and angles, and its numbers take
// two routes: Independent uses them directly, while Elements turns them into a TOrbitalElements
// for ConicState and ConicPosition. The later tests need no second solution: they rebuild orbits
// from their own states, compare ellipses with ElementsToPosition and ElementsToVelocity, and put
// HyperbolicAnomaly back into its equation. IsConic is held to a list of accepted and refused
// sets.
struct OpenOrbitCase {
    const char* Name;
    Extended q, e, i, node, argPeri;
    // Negative values put the passage after the epoch: -45 means perihelion at Epoch + 45.
    Extended DaysBeforeEpochAtPerihelion;  // perihelion passage = Epoch - this
};

// Builds the element set whose motion passes perihelion at the case's date. The flag matters only
// for e == 1; a hyperbola gets its daily motion either way.
TOrbitalElements Elements(const OpenOrbitCase& c, bool withDailyMotion) {
    TOrbitalElements el;
    el.Epoch = 2458000.5L;
    el.Eccentricity = c.e;
    el.Inclination = c.i;
    el.Node = c.node;
    // The set stores the longitude of perihelion, node plus argument: 24.60 + 241.81 = 266.41
    // degrees for the first case.
    el.Perihelion = c.node + c.argPeri;
    if (c.e == 1) {
        // A parabola has no finite semi-major axis, and q / (1 - e) would divide by zero, so this
        // field carries the perihelion distance instead.
        el.SemiMajorAxis = c.q;
        el.DailyMotion = withDailyMotion ? kGaussDegrees / (c.q * std::sqrt(c.q)) : 0;
    } else {
        // Negative for e > 1: q = 2 and e = 3.5 give 2 / -2.5 = -0.8. The sign is turned before
        // the square root below, which would otherwise be NaN.
        el.SemiMajorAxis = c.q / (1 - c.e);
        const Extended alpha = -el.SemiMajorAxis;
        el.DailyMotion = kGaussDegrees / (alpha * std::sqrt(alpha));
    }
    // The mean anomaly at the epoch is the days since perihelion times the daily motion. With a
    // daily motion of 0 the offset vanishes and perihelion falls on the epoch itself.
    el.MeanLongitude = el.Perihelion + c.DaysBeforeEpochAtPerihelion * el.DailyMotion;
    return el;
}

TEST(ConicMotion, OpenOrbitsAgreeWithTheUniversalVariableSolution) {
    const OpenOrbitCase cases[] = {
        {"1I/'Oumuamua-like hyperbola", 0.2559L, 1.2011L, 122.74L, 24.60L, 241.81L, 12},
        {"near-parabolic hyperbola", 1.35L, 1.0003L, 40.0L, 300.0L, 10.0L, -30},
        {"strong hyperbola", 2.0L, 3.5L, 5.0L, 100.0L, 200.0L, 0},
        {"parabola", 1.0L, 1.0L, 60.0L, 45.0L, 120.0L, 0},
        {"parabola passing later", 0.3L, 1.0L, 160.0L, 250.0L, 80.0L, -45},
    };
    for (const OpenOrbitCase& c : cases) {
        for (bool withDailyMotion : {true, false}) {
            // Elements ignores the flag for hyperbolas, so a second pass would repeat the first.
            if (c.e != 1 && !withDailyMotion) continue;
            // Zero daily motion cannot carry an offset from the epoch, so only a parabola with its
            // perihelion at the epoch can be tested that way.
            if (c.e == 1 && !withDailyMotion && c.DaysBeforeEpochAtPerihelion != 0) continue;
            const TOrbitalElements el = Elements(c, withDailyMotion);
            ASSERT_TRUE(IsConic(el)) << c.Name;
            EXPECT_NEAR(PerihelionDistance(el), c.q, 1e-15L) << c.Name;
            for (Extended days : {-3000.0L, -400.0L, -20.0L, -1.0L, 0.0L, 0.5L, 7.0L, 90.0L, 1000.0L, 20000.0L}) {
                const Extended jd = el.Epoch + days;
                // Independent counts from perihelion, not from the epoch: 20 days before the epoch
                // with an offset of 12 is t = -8.
                const Extended t = days + c.DaysBeforeEpochAtPerihelion;
                const TVector3 expected = Independent(c.q, c.e, c.i, c.node, c.argPeri, t);
                TVector3 position, velocity;
                ConicState(el, jd, position, velocity);
                EXPECT_LT(VectorLength(VectorSub(position, expected)), 1e-9L) << c.Name << " at " << days;
                // Exact equality: both entry points must give the same position to the last bit.
                EXPECT_EQ(ConicPosition(el, jd), position);
                // The velocity is the derivative of the independent positions.
                const Extended h = 1e-3L;
                // The central difference divides by 2h = 0.002 day, which magnifies rounding in
                // the positions 500 times; the velocity tolerance is wider than that of the
                // position.
                const TVector3 ahead = Independent(c.q, c.e, c.i, c.node, c.argPeri, t + h);
                const TVector3 behind = Independent(c.q, c.e, c.i, c.node, c.argPeri, t - h);
                const TVector3 derivative = VectorScale(VectorSub(ahead, behind), 1 / (2 * h));
                EXPECT_LT(VectorLength(VectorSub(velocity, derivative)), 1e-8L) << c.Name << " at " << days;
            }
        }
    }
}

TEST(ConicMotion, TheOsculatingConicOfAStateMovesThroughIt) {
    // From a state on each kind of orbit, the osculating conic of the state
    // gives it back, and moves on as the original orbit does.
    const OpenOrbitCase hyperbola{"hyperbola", 0.2559L, 1.2011L, 122.74L, 24.60L, 241.81L, 12};
    // Positional initialisation: epoch, inclination, node, perihelion, semi-major axis, daily
    // motion, eccentricity, mean longitude. Reordering the fields of TOrbitalElements would
    // silently change this orbit.
    TOrbitalElements ellipse{2458000.5L, 10.6L, 80.3L, 153.8L, 2.7666L, 0.9856076686L / std::pow(2.7666L, 1.5L),
                             0.0786L,    262.8L};
    for (const TOrbitalElements& el : {Elements(hyperbola, true), ellipse}) {
        for (Extended days : {-200.0L, 0.0L, 35.0L}) {
            TVector3 p, v;
            ConicState(el, el.Epoch + days, p, v);
            const TOrbitalElements osculating = OsculatingConic(p, v, el.Epoch + days);
            EXPECT_NEAR(osculating.Eccentricity, el.Eccentricity, 1e-12L);
            // For the hyperbola, going back 400 days from the epoch or from day 35 crosses its
            // perihelion at Epoch - 12, so both branches are covered.
            for (Extended later : {0.0L, 50.0L, -400.0L}) {
                const Extended jd = el.Epoch + days + later;
                EXPECT_LT(VectorLength(VectorSub(ConicPosition(osculating, jd), ConicPosition(el, jd))), 1e-11L)
                    << el.Eccentricity << " " << days << " " << later;
            }
        }
    }
    // A parabolic state gives the parabola with its perihelion passage as epoch.
    const OpenOrbitCase parabola{"parabola", 0.3L, 1.0L, 160.0L, 250.0L, 80.0L, -45};
    const TOrbitalElements el = Elements(parabola, true);
    TVector3 p, v;
    ConicState(el, el.Epoch, p, v);
    const TOrbitalElements osculating = OsculatingConic(p, v, el.Epoch);
    // No tolerance here: e == 1 decides that SemiMajorAxis means perihelion distance, which is how
    // the next check reads it.
    EXPECT_EQ(osculating.Eccentricity, 1);
    EXPECT_NEAR(osculating.SemiMajorAxis, 0.3L, 1e-12L);
    EXPECT_NEAR(osculating.Epoch, el.Epoch + 45, 1e-8L);
    EXPECT_LT(VectorLength(VectorSub(ConicPosition(osculating, el.Epoch + 90), ConicPosition(el, el.Epoch + 90))),
              1e-11L);
}

TEST(ConicMotion, EllipsesMoveAsKeplerMotionDoes) {
    TOrbitalElements el{2451545.0L, 10.6L, 80.3L, 153.8L, 2.7666L, 0.2141L, 0.0786L, 262.8L};
    for (Extended jd : {2440000.5L, 2451545.0L, 2460000.5L}) {
        TVector3 position, velocity;
        ConicState(el, jd, position, velocity);
        // Below e = 1 the results must be identical to those of the elliptic functions, not merely
        // close.
        EXPECT_EQ(position, ElementsToPosition(el, jd));
        EXPECT_EQ(velocity, ElementsToVelocity(el, jd));
    }
}

TEST(ConicMotion, WhatIsAConic) {
    const Extended inf = HUGE_VALL;
    struct Case {
        Extended a, n, e;
        bool Conic;
    };
    // Columns are a, n, e and the verdict. A hyperbola passes with either sign of a but needs a
    // finite nonzero a and a nonzero n; a parabola may have n = 0 but needs a positive a.
    for (const Case c : {Case{2.0L, 0.3L, 0.1L, true}, Case{-2.0L, 0.3L, 1.5L, true}, Case{2.0L, 0.3L, 1.5L, true},
                         Case{1.0L, 0.0L, 1.0L, true}, Case{0.0L, 0.0L, 1.0L, false}, Case{-1.0L, 0.1L, 1.0L, false},
                         Case{-2.0L, 0.0L, 1.5L, false}, Case{0.0L, 0.3L, 1.5L, false}, Case{2.0L, 0.3L, -0.1L, false},
                         Case{inf, 0.3L, 1.5L, false}}) {
        const TOrbitalElements el{2451545.0L, 1, 2, 3, c.a, c.n, c.e, 4};
        EXPECT_EQ(IsConic(el), c.Conic) << c.a << " " << c.n << " " << c.e;
    }
}

TEST(ConicMotion, HyperbolicAnomalySolvesItsEquation) {
    for (Extended e : {1.0001L, 1.2L, 3.0L, 50.0L}) {
        for (Extended M : {-1e6L, -30.0L, -1e-3L, 0.0L, 1e-8L, 0.5L, 7.0L, 1e4L}) {
            const Extended H = HyperbolicAnomaly(M, e);
            // The bound is absolute up to |M| = 1 and relative beyond: 1e-15 for M = 0.5, 1e-9 for
            // M = -1e6. Near H = 0 with e = 1.0001 the slope e cosh H - 1 is only 0.0001, the
            // hardest spot for a solver.
            EXPECT_LE(std::fabs(e * std::sinh(H) - H - M), 1e-15L * std::max(Extended(1), std::fabs(M)))
                << e << " " << M;
        }
    }
}

}  // namespace
}  // namespace kestrane
