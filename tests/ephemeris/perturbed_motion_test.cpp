// Minor bodies integrated with the planets' pull against JPL's integration of
// the same bodies (tests/data/reference/asteroids.csv), from JPL's osculating
// elements of 2022 August 9 (tests/data/reference/mpcorb-six.dat); and the
// shared perturber table against the theories it is fitted to.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ephemeris/Conics.h"
#include "ephemeris/PerturbedMotion.h"
#include "foundation/Constants.h"
#include "foundation/Mathematics.h"
#include "foundation/Matrices.h"

namespace kestrane {
namespace {

std::string ReferenceFile(const std::string& name) {
    return std::string(KX_SOURCE_DIR) + "/tests/data/reference/" + name;
}

// The element sets of mpcorb-six.dat by number (MPC one-line layout).
std::map<int, TOrbitalElements> SampleElements() {
    std::map<int, TOrbitalElements> out;
    std::ifstream in(ReferenceFile("mpcorb-six.dat"));
    std::string line;
    while (std::getline(in, line)) {
        auto number = [&](std::size_t first, std::size_t count) { return std::stold(line.substr(first, count)); };
        TOrbitalElements el;
        el.Epoch = 2459800.5L;  // K2289: 2022 August 9.0 TT
        el.Node = number(48, 9);
        el.Inclination = number(59, 9);
        el.Eccentricity = number(70, 9);
        el.SemiMajorAxis = number(92, 11);
        el.Perihelion = el.Node + number(37, 9);
        el.MeanLongitude = el.Perihelion + number(26, 9);
        el.DailyMotion = GaussianDailyMotionDegrees / (el.SemiMajorAxis * std::sqrt(el.SemiMajorAxis));
        out[static_cast<int>(std::stol(line.substr(0, 5)))] = el;
    }
    return out;
}

struct TAsteroidRow {
    Extended JD;
    int Number;
    TVector3 J2000;
};

std::vector<TAsteroidRow> AsteroidRows() {
    std::vector<TAsteroidRow> rows;
    std::ifstream in(ReferenceFile("asteroids.csv"));
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream fields(line);
        TAsteroidRow row;
        if (fields >> row.JD >> row.Number >> row.J2000.X >> row.J2000.Y >> row.J2000.Z) rows.push_back(row);
    }
    return rows;
}

Extended ArcsecondsBetween(const TVector3& a, const TVector3& b) {
    const TVector3 cross{a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
    return RadToDeg(std::atan2(VectorLength(cross), a.X * b.X + a.Y * b.Y + a.Z * b.Z)) * 3600;
}

TEST(PerturbedMotion, TheSixReferenceBodiesFollowJPLsIntegration) {
    // Within 10 years of the epoch: 2" in direction and 1e-5 in distance;
    // within 30 years: 10". Dates are taken sparsely (every third row of a
    // body) to keep the test short; each integration continues from the
    // nearest state it kept.
    const auto elements = SampleElements();
    ASSERT_EQ(elements.size(), 6u);
    const auto rows = AsteroidRows();
    ASSERT_EQ(rows.size(), 300u);
    std::map<int, TPerturbedOrbit> orbits;
    for (const auto& [number, el] : elements) orbits.emplace(number, el);
    std::map<int, int> seen;
    std::map<std::string, Extended> worst;  // reported in the XML output
    for (const TAsteroidRow& row : rows) {
        if (seen[row.Number]++ % 3 != 0) continue;
        const Extended years = std::fabs(row.JD - 2459800.5L) / DaysPerJulianYear;
        if (years > 30) continue;
        TVector3 position, velocity;
        orbits.at(row.Number).StateAt(row.JD, position, velocity);
        const Extended angle = ArcsecondsBetween(position, row.J2000);
        const Extended distance = std::fabs(VectorLength(position) / VectorLength(row.J2000) - 1);
        const std::string body = std::to_string(row.Number);
        if (years <= 10) {
            EXPECT_LT(angle, 2) << body << " at JD " << row.JD;
            EXPECT_LT(distance, 1e-5L) << body << " at JD " << row.JD;
            worst[body + "_10y_arcsec"] = std::max(worst[body + "_10y_arcsec"], angle);
        }
        EXPECT_LT(angle, 10) << body << " at JD " << row.JD;
        worst[body + "_30y_arcsec"] = std::max(worst[body + "_30y_arcsec"], angle);
    }
    for (const auto& [key, value] : worst) {
        std::ostringstream text;
        text.precision(3);
        text << static_cast<double>(value);
        ::testing::Test::RecordProperty(key, text.str());
    }
}

TEST(PerturbedMotion, StartsOnTheElementsAndGoesBothWays) {
    const TOrbitalElements ceres = SampleElements().at(1);
    TPerturbedOrbit orbit(ceres);
    ASSERT_TRUE(orbit.Valid());
    // Ceres does not pull on itself; every other perturber does.
    EXPECT_FALSE(orbit.Pulls(TPerturber::Ceres));
    EXPECT_TRUE(orbit.Pulls(TPerturber::Vesta));
    EXPECT_TRUE(orbit.Pulls(TPerturber::Jupiter));
    TVector3 p, v, p0, v0;
    orbit.StateAt(ceres.Epoch, p, v);
    ConicState(ceres, ceres.Epoch, p0, v0);
    EXPECT_LT(VectorLength(VectorSub(p, p0)), 1e-15L);
    // Near the epoch the pull of the planets moves the body by little.
    orbit.StateAt(ceres.Epoch + 10, p, v);
    EXPECT_LT(VectorLength(VectorSub(p, ConicPosition(ceres, ceres.Epoch + 10))), 1e-6L);
    // Forward and back again from a kept state gives the same place, and a
    // date step continues from where the body is.
    TVector3 later, laterVelocity;
    orbit.StateAt(ceres.Epoch + 3000, later, laterVelocity);
    orbit.StateAt(ceres.Epoch - 500, p, v);
    const std::size_t before = orbit.Evaluations();
    TVector3 again, againVelocity;
    orbit.StateAt(ceres.Epoch + 3000, again, againVelocity);
    EXPECT_LT(VectorLength(VectorSub(again, later)), 1e-11L);
    orbit.StateAt(ceres.Epoch + 3001, p, v);
    EXPECT_LT(orbit.Evaluations() - before, 400u) << "a day's step is a short integration";
    // An element set of no conic has no orbit.
    TOrbitalElements none = ceres;
    none.SemiMajorAxis = 0;
    TPerturbedOrbit invalid(none);
    EXPECT_FALSE(invalid.Valid());
    invalid.StateAt(ceres.Epoch, p, v);
    EXPECT_EQ(p, TVector3{});
}

TEST(PerturberEphemeris, TheTableFollowsTheTheories) {
    TPerturberReader reader;
    TPerturberPositions fromTable;
    double worst = 0;
    // Every 151 days over a century: many places within each segment of every
    // perturber (the shortest are Mercury's 48 days, the longest 2048 days).
    for (double jd = 2433282.5 + 0.37; jd < 2469807.5; jd += 151.13) {
        reader.Positions(jd, fromTable);
        const TPerturberPositions direct = PerturberPositionsFromTheories(jd);
        for (std::size_t j = 0; j < PerturberCount; ++j) {
            const auto& a = fromTable.Position[j];
            const auto& b = direct.Position[j];
            const double error = std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
            EXPECT_LT(error, 1e-7) << "perturber " << j << " at JD " << jd;
            worst = std::max(worst, error);
        }
    }
    ::testing::Test::RecordProperty("worst_au", std::to_string(worst));
    // Away from the Earth the Moon may come from its mean orbit: the Earth
    // stays within 1e-6 AU.
    TPerturberPositions coarse;
    reader.Positions(2451547.5, coarse, false);
    const TPerturberPositions exact = PerturberPositionsFromTheories(2451547.5);
    const auto& e1 = coarse.Position[static_cast<std::size_t>(TPerturber::Earth)];
    const auto& e2 = exact.Position[static_cast<std::size_t>(TPerturber::Earth)];
    EXPECT_LT(std::hypot(e1[0] - e2[0], e1[1] - e2[1], e1[2] - e2[2]), 1e-6);
    // Away from Mercury, Mercury may come from its mean orbit: within 5e-5 AU
    // over 1900-2100, while the others stay as they were.
    double worstMercury = 0;
    for (double jd = 2415020.5 + 0.29; jd < 2488070.5; jd += 211.7) {
        TPerturberPositions mean;
        reader.Positions(jd, mean, true, false);
        const TPerturberPositions direct = PerturberPositionsFromTheories(jd);
        for (std::size_t j = 0; j < PerturberCount; ++j) {
            const auto& a = mean.Position[j];
            const auto& b = direct.Position[j];
            const double error = std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
            EXPECT_LT(error, j == static_cast<std::size_t>(TPerturber::Mercury) ? 5e-5 : 1e-7)
                << "perturber " << j << " at JD " << jd;
            if (j == static_cast<std::size_t>(TPerturber::Mercury)) worstMercury = std::max(worstMercury, error);
        }
    }
    EXPECT_GT(worstMercury, 1e-7) << "the mean orbit was read, not the series";
    // The Earth's place: 0.983 AU from the Sun at perihelion in early January.
    const TPerturberPositions january = PerturberPositionsFromTheories(2451547.5);
    const auto& earth = january.Position[static_cast<std::size_t>(TPerturber::Earth)];
    EXPECT_NEAR(std::hypot(earth[0], earth[1], earth[2]), 0.9833, 2e-4);
}

}  // namespace
}  // namespace kestrane
