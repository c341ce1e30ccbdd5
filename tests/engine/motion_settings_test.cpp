// The engine's time scale and minor-body motion: dates are Universal Time,
// the theories get Terrestrial Time (checked against JPL's positions, which
// are given in TT), and both switches give back the old behaviour exactly.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "engine/SolarSystem.h"
#include "ephemeris/Conics.h"
#include "ephemeris/DeltaT.h"
#include "foundation/Mathematics.h"
#include "foundation/Matrices.h"
#include "tests/support/CalendarDate.h"

namespace kestrane {
namespace {

using testing::Date;

Extended ArcsecondsBetween(const TVector3& a, const TVector3& b) {
    const TVector3 cross{a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
    return RadToDeg(std::atan2(VectorLength(cross), a.X * b.X + a.Y * b.Y + a.Z * b.Z)) * 3600;
}

TEST(EngineTimeScale, TypedDatesAreUniversalTimeAndTheTheoriesGetTerrestrialTime) {
    // planets.csv gives TT. The engine's date is that instant in UT (to the
    // whole second a date holds): the Earth (0.04"/s) and the Moon (0.55"/s)
    // land within the theories' accuracy only with Delta T (about a minute)
    // applied; without it the Earth is 2 to 3" off.
    std::ifstream in(std::string(KX_SOURCE_DIR) + "/tests/data/reference/planets.csv");
    std::string line;
    std::getline(in, line);
    TSolarSystem engine;
    int checked = 0;
    while (std::getline(in, line)) {
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream fields(line);
        Extended jdTT, lon, lat, r;
        std::string body;
        if (!(fields >> jdTT >> body >> lon >> lat >> r) || (body != "Earth" && body != "Moon")) continue;
        // UT of the instant: TT - Delta T, Delta T taken at that UT.
        Extended jdUT = jdTT - DeltaTSeconds(jdTT) / 86400;
        jdUT = jdTT - DeltaTSeconds(jdUT) / 86400;
        if (jdUT < 2415020.5L || jdUT > 2488069.5L) continue;  // 1900 to 2100, where Delta T is measured or near it
        engine.SetDate(JDToDateRec(0, jdUT));
        const TSpherical theirs{DegToRad(lon), DegToRad(lat), 1};
        const TAstronomialObject& ours = body == "Earth" ? static_cast<const TAstronomialObject&>(*engine.Planet(0))
                                                         : engine.Planet(0)->Satellites[0];
        const TSpherical polar = ours.GetPolar();
        const Extended angle =
            ArcsecondsBetween(SphericalToCartesian({polar.Lon, polar.Lat, 1}), SphericalToCartesian(theirs));
        EXPECT_LT(angle, body == "Earth" ? 1.0L : 5.5L) << body << " at JD " << jdTT << " (TT)";
        ++checked;
    }
    EXPECT_GT(checked, 30);
}

TEST(EngineTimeScale, DeltaTCanBeSwitchedOff) {
    TSolarSystem engine;
    engine.SetDate(Date(2020, 1, 1));
    EXPECT_TRUE(engine.ApplyDeltaT());
    EXPECT_NEAR(engine.AppliedDeltaT(), 69.36L, 0.02L);
    EXPECT_EQ(engine.JD(), engine.UniversalJD() + engine.AppliedDeltaT() / 86400);
    TPlanet mars(3, 0);
    mars.Calculate(engine.JD());
    EXPECT_EQ(engine.Planet(3)->Position, mars.Position);

    engine.SetApplyDeltaT(false);
    EXPECT_EQ(engine.JD(), engine.UniversalJD());
    EXPECT_EQ(engine.AppliedDeltaT(), 0);
    mars.Calculate(engine.UniversalJD());
    EXPECT_EQ(engine.Planet(3)->Position, mars.Position);
}

TEST(EngineMinorBodies, PerturbedByDefaultAndTwoBodyExactlyWhenSwitchedOff) {
    // Vesta's elements of 2022 August 9, twenty years later.
    const TOrbitalElements vesta{2459800.5L, 7.14078L,
                                 103.80081L, 103.80081L + 151.25778L,
                                 2.3619872L, 0.9856076686L / std::pow(2.3619872L, 1.5L),
                                 0.0884019L, 103.80081L + 151.25778L + 61.19230L};
    TSolarSystem engine;
    auto owned = std::make_unique<TAsteroid>("Vesta", vesta, 0x008080);
    TAsteroid* body = owned.get();
    engine.AsteroidsList.Add(std::move(owned));
    engine.SetDate(Date(2042, 8, 9));
    ASSERT_TRUE(engine.PerturbedMinorBodies());
    ASSERT_TRUE(body->MovedPerturbed());
    const TVector3 perturbed = body->Position;
    // The planets' pull moves Vesta by degrees in twenty years.
    EXPECT_GT(ArcsecondsBetween(perturbed, ConicPosition(vesta, engine.JD())), 600);
    // The drawn orbit is the osculating one of the date: it passes through the body.
    EXPECT_LT(VectorLength(VectorSub(ConicPosition(body->OrbitElements(), engine.JD()), perturbed)), 1e-12L);
    EXPECT_EQ(body->Elements, vesta) << "the stored elements stay";

    engine.SetPerturbedMinorBodies(false);
    EXPECT_FALSE(body->MovedPerturbed());
    EXPECT_EQ(body->Position, ElementsToPosition(vesta, engine.JD()));
    EXPECT_EQ(&body->OrbitElements(), &body->Elements);
    engine.SetPerturbedMinorBodies(true);
    EXPECT_LT(VectorLength(VectorSub(body->Position, perturbed)), 1e-10L);
}

TEST(EngineMinorBodies, NamedBodiesStandInTheEclipticOfDateWhereJPLPutsThem) {
    // asteroids.csv gives longitude and latitude of the true equinox of date
    // (TT). Ceres and Vesta through the engine, from their 2022 elements, at
    // the dates within ten years of the epoch: within 2" as the planets are
    // shown. In the frame of the elements they would be off by the precession
    // since 2000 (50" a year).
    const TOrbitalElements ceres{2459800.5L, 10.58680L,
                                 80.26644L,  80.26644L + 73.53163L,
                                 2.7666190L, 0.9856076686L / std::pow(2.7666190L, 1.5L),
                                 0.0786358L, 80.26644L + 73.53163L + 334.32717L};
    const TOrbitalElements vesta{2459800.5L, 7.14078L,
                                 103.80081L, 103.80081L + 151.25778L,
                                 2.3619872L, 0.9856076686L / std::pow(2.3619872L, 1.5L),
                                 0.0884019L, 103.80081L + 151.25778L + 61.19230L};
    TSolarSystem engine;
    engine.AsteroidsList.Add(std::make_unique<TAsteroid>("Ceres", ceres, 0x008080));
    engine.AsteroidsList.Add(std::make_unique<TAsteroid>("Vesta", vesta, 0x008080));
    std::ifstream in(std::string(KX_SOURCE_DIR) + "/tests/data/reference/asteroids.csv");
    std::string line;
    std::getline(in, line);
    int checked = 0;
    while (std::getline(in, line)) {
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream fields(line);
        Extended jdTT, x, y, z, lon, lat;
        int number;
        if (!(fields >> jdTT >> number >> x >> y >> z >> lon >> lat) || (number != 1 && number != 4)) continue;
        if (std::fabs(jdTT - 2459800.5L) > 3652.5L) continue;
        Extended jdUT = jdTT - DeltaTSeconds(jdTT) / 86400;
        jdUT = jdTT - DeltaTSeconds(jdUT) / 86400;
        engine.SetDate(JDToDateRec(0, jdUT));
        const TAstronomialObject& body = engine.AsteroidsList[number == 1 ? 0 : 1];
        const TSpherical polar = body.GetPolar();
        const Extended angle = ArcsecondsBetween(SphericalToCartesian({polar.Lon, polar.Lat, 1}),
                                                 SphericalToCartesian({DegToRad(lon), DegToRad(lat), 1}));
        EXPECT_LT(angle, 2) << number << " at JD " << jdTT;
        ++checked;
    }
    EXPECT_GT(checked, 10);
}

}  // namespace
}  // namespace kestrane
