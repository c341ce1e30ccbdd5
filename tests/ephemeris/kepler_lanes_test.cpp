// The double-precision Kepler lanes: Kepler's equation solved to the last
// bits in a bounded number of corrections up to e = 0.999, and the orbit
// constants turned into the positions the element sets describe, bit for bit
// the same from the build of every instruction-set level the processor runs.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "OrbitFixtures.h"
#include "ephemeris/KeplerLanes.h"
#include "foundation/Mathematics.h"
#include "foundation/Matrices.h"

namespace kestrane {
namespace {

TEST(KeplerLanes, ConvergesUpToEccentricity0999) {
    // Each block mixes one eccentricity over 16 mean anomalies, so that every
    // part of [-pi, pi] meets every e; near M = 0 (the perihelion) the start
    // value is worst.
    const double eccentricities[] = {0, 0.05, 0.2, 0.5, 0.8, 0.9, 0.95, 0.99, 0.995, 0.999};
    int worst = 0;
    for (double e : eccentricities) {
        for (int block = 0; block < 200; ++block) {
            double M[KeplerLanes], es[KeplerLanes], E[KeplerLanes], s[KeplerLanes], c[KeplerLanes];
            for (std::size_t j = 0; j < KeplerLanes; ++j) {
                const double x = (static_cast<double>(block * KeplerLanes + j) + 0.5) / (200.0 * KeplerLanes);
                // Dense near 0: x^3 spreads the anomalies from -pi to pi.
                M[j] = (2 * x - 1) * (2 * x - 1) * (2 * x - 1) * 3.141592653589793;
                es[j] = e;
            }
            const int iterations = SolveKeplerLanes(M, es, E, s, c);
            ASSERT_LT(iterations, KeplerMaxIterations) << "not converged, e = " << e;
            worst = std::max(worst, iterations);
            for (std::size_t j = 0; j < KeplerLanes; ++j) {
                const Extended residual =
                    static_cast<Extended>(E[j]) - e * std::sin(static_cast<Extended>(E[j])) - M[j];
                ASSERT_LT(std::abs(residual), 2e-15L) << "e = " << e << ", M = " << M[j];
                ASSERT_NEAR(s[j], std::sin(E[j]), 1e-15) << "e = " << e << ", M = " << M[j];
                ASSERT_NEAR(c[j], std::cos(E[j]), 1e-15) << "e = " << e << ", M = " << M[j];
            }
        }
    }
    EXPECT_LE(worst, 7);
}

TEST(KeplerLanes, ConstantsDescribeTheOrbit) {
    // Lane 0: a circle in the ecliptic, (a cos L, a sin L, 0) at the epoch.
    // Lane 1: perihelion and aphelion distances. Lane 2: an inclined circle
    // reaches its highest point 90 degrees past the node. The other lanes
    // stay empty: at rest at the origin.
    TKeplerBlock block;
    for (std::size_t lane = 0; lane < KeplerLanes; ++lane) ClearKeplerLane(block, lane);
    PrepareKeplerLane(Orbit(2, 0, 0, 0, 0, 30), block, 0);
    PrepareKeplerLane(Orbit(3, 0.5, 20, 40, 100, 100), block, 1);
    PrepareKeplerLane(Orbit(1, 0, 30, 50, 0, 140), block, 2);
    TPositionBlock at;
    KeplerBlockPositions(block, DaysFromJ2000(2451545.0L), at);
    EXPECT_NEAR(at.X[0], 2 * std::cos(Pi / 6), 1e-15);
    EXPECT_NEAR(at.Y[0], 2 * std::sin(Pi / 6), 1e-15);
    EXPECT_EQ(at.Z[0], 0);
    EXPECT_NEAR(std::hypot(at.X[1], at.Y[1], at.Z[1]), 1.5, 1e-14);
    EXPECT_NEAR(at.Z[2], std::sin(DegToRad(30)), 1e-15);
    for (std::size_t lane = 3; lane < KeplerLanes; ++lane) EXPECT_EQ(at.X[lane] + at.Y[lane] + at.Z[lane], 0);
    // Half a period later the eccentric orbit stands at its aphelion.
    const double halfPeriod = 180 / static_cast<double>(Orbit(3, 0.5).DailyMotion);
    KeplerBlockPositions(block, DaysFromJ2000(2451545.0L) + halfPeriod, at);
    EXPECT_NEAR(std::hypot(at.X[1], at.Y[1], at.Z[1]), 4.5, 1e-13);
}

TEST(KeplerLanes, EachLaneAtItsOwnDate) {
    // One orbit copied into every lane and taken at 16 dates (points of its
    // outline) gives, lane by lane, the bits of the whole block at that date.
    TKeplerBlock one, copies;
    PrepareKeplerLane(Orbit(2.77L, 0.25L, 10.6L, 80.3L, 153.8L, 101), one, 0);
    for (std::size_t lane = 0; lane < KeplerLanes; ++lane) CopyKeplerLane(copies, lane, one, 0);
    double days[KeplerLanes];
    for (std::size_t lane = 0; lane < KeplerLanes; ++lane) days[lane] = -3000.25 + 97.5 * static_cast<double>(lane);
    TPositionBlock each, all;
    KeplerBlockPositions(copies, days, each);
    for (std::size_t lane = 0; lane < KeplerLanes; ++lane) {
        KeplerBlockPositions(copies, days[lane], all);
        EXPECT_EQ(each.X[lane], all.X[lane]) << lane;
        EXPECT_EQ(each.Y[lane], all.Y[lane]) << lane;
        EXPECT_EQ(each.Z[lane], all.Z[lane]) << lane;
    }
    // The copies are the orbit: its perihelion and aphelion bound them all.
    for (std::size_t lane = 0; lane < KeplerLanes; ++lane) {
        const double r = std::hypot(each.X[lane], each.Y[lane], each.Z[lane]);
        EXPECT_GE(r, 2.77 * 0.75 - 1e-12);
        EXPECT_LE(r, 2.77 * 1.25 + 1e-12);
    }
}

TEST(KeplerLanes, EveryInstructionSetGivesTheSameBits) {
    // Random orbits over the whole range of the lanes (e up to 0.999, a from
    // 0.1 to 1000 AU, any orientation) at dates across two centuries.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const std::vector<TInstructionSet> sets = SupportedInstructionSets();
    ASSERT_EQ(sets.front(), TInstructionSet::Baseline);
    int compared = 0;
    for (int round = 0; round < 400; ++round) {
        TKeplerBlock block;
        for (std::size_t lane = 0; lane < KeplerLanes; ++lane) {
            const Extended e = unit(random) < 0.2 ? 0.9L + 0.099L * unit(random) : 0.5L * unit(random);
            PrepareKeplerLane(Orbit(0.1L * std::pow(1e4L, unit(random)), e, 180 * unit(random), 360 * unit(random),
                                    360 * unit(random), 360 * unit(random)),
                              block, lane);
        }
        const double days = -36525 + 73050 * unit(random);
        TPositionBlock expected;
        KeplerBlockPositionsBuiltFor(TInstructionSet::Baseline, block, days, expected);
        TPositionBlock chosen;
        KeplerBlockPositions(block, days, chosen);
        ASSERT_EQ(std::memcmp(&chosen, &expected, sizeof expected), 0) << "the chosen build, round " << round;
        for (const TInstructionSet set : sets) {
            TPositionBlock at;
            KeplerBlockPositionsBuiltFor(set, block, days, at);
            ASSERT_EQ(std::memcmp(&at, &expected, sizeof expected), 0) << InstructionSetName(set) << " " << round;
            ++compared;
        }
    }
    RecordProperty("instruction_sets", static_cast<int>(sets.size()));
    EXPECT_EQ(compared, 400 * static_cast<int>(sets.size()));
}

}  // namespace
}  // namespace kestrane
