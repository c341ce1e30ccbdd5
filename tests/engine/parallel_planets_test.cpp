// The engine computes planets, satellites, minor bodies and the catalogue on
// the threads of its worker pool; the scene must equal the plain serial
// computation bit for bit, including the state of the frame caches that the
// drawing reads afterwards, whatever the pool's threads computed before.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/SolarSystem.h"
#include "ephemeris/Frames.h"

namespace kestrane {
namespace {

// Every computed value of the planets and their satellites, in list order.
std::vector<TVector3> Snapshot(const TSolarSystem& engine) {
    std::vector<TVector3> values;
    for (int p = 0; p < PlanetCount; ++p) {
        const TPlanet& planet = *engine.Planet(p);
        values.push_back(planet.Position);
        values.push_back({planet.GetPolar().Lon, planet.GetPolar().Lat, planet.GetPolar().R});
        for (int k = 1; k <= OrbitPointCount; ++k) values.push_back(planet.GetOrbitPoint(k));
        for (const auto& satellite : planet.Satellites) {
            values.push_back(satellite->Position);
            values.push_back({satellite->SemiMajorAxis, satellite->Inclination, satellite->Eccentricity});
            for (int k = 1; k <= OrbitPointCount; ++k) values.push_back(satellite->GetOrbitPoint(k));
        }
    }
    for (const auto& body : engine.AsteroidsList) {
        const auto& asteroid = dynamic_cast<const TAsteroid&>(*body);
        values.push_back(asteroid.Position);
        for (int k = 1; k <= OrbitPointCount; ++k) values.push_back(asteroid.GetOrbitPoint(k));
    }
    return values;
}

TEST(ParallelPlanets, EqualTheSerialComputationBitForBit) {
    // J2000.0 itself is included: there precession is the identity and leaves
    // the obliquity cache alone, a state the threads must recreate too.
    const TOrbitalElements ceres{2451545, 10.6L, 80.4L, 153.9L, 2.767L, 0.2141L, 0.079L, 262.8L};
    for (Extended jd : {2451545.0L, 2415020.5L, 2460676.625L, 2488069.5L}) {
        TSolarSystem engine;
        engine.AsteroidsList.Add(std::make_unique<TAsteroid>("Ceres", ceres, 0x008080));
        engine.AsteroidsList.Add(std::make_unique<TAsteroid>("Vesta", ceres, 0x008080));
        for (int i = 0; i < 20000; ++i) engine.AsteroidsFullList.Add(ceres);
        engine.SetDate(JDToDateRec(0, jd));
        const Extended engineJd = engine.JD();
        const std::vector<TVector3> parallel = Snapshot(engine);
        const TObliquityCache obliquity = CurrentObliquity();
        const TNutationCache nutation = CurrentNutation();

        // The same planets again, one after another on this thread.
        Obliquity(engineJd);
        engine.PlanetsList.CalculateAll(engineJd);
        engine.AsteroidsList.CalculateAll(engineJd);
        EXPECT_EQ(Snapshot(engine), parallel) << jd;
        EXPECT_EQ(CurrentObliquity().JD, obliquity.JD) << jd;
        EXPECT_EQ(CurrentObliquity().Eps, obliquity.Eps) << jd;
        EXPECT_EQ(CurrentNutation().JD, nutation.JD) << jd;
        EXPECT_EQ(CurrentNutation().DPsi, nutation.DPsi) << jd;
    }
}

}  // namespace
}  // namespace kestrane
