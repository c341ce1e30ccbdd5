#include "model/Planet.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "ephemeris/Frames.h"
#include "ephemeris/PlanetPosition.h"
#include "ephemeris/Satellites.h"
#include "foundation/Matrices.h"

namespace kestrane {
namespace {

TEST(Planet, ConstructionTakesTheConstantsOfItsIndex) {
    struct Case {
        int index;
        const char* name;
        bool retrograde;
    };
    const Case cases[] = {
        {0, "Earth", false},  {1, "Mercury", false}, {2, "Venus", true},    {3, "Mars", false}, {4, "Jupiter", false},
        {5, "Saturn", false}, {6, "Uranus", true},   {7, "Neptune", false}, {8, "Pluto", true},
    };
    for (const Case& c : cases) {
        TPlanet planet(c.index, 0x102030);
        EXPECT_EQ(planet.Id, c.index);
        EXPECT_EQ(planet.Name, c.name);
        EXPECT_EQ(planet.RotatesRetrograde(), c.retrograde) << c.name;
        EXPECT_EQ(planet.Color, 0x102030);
        EXPECT_TRUE(planet.Visible);
        EXPECT_EQ(planet.Mass, BodyMass(c.index));
        EXPECT_EQ(planet.Diameter, PlanetDiameter(c.index));
        EXPECT_EQ(planet.Elements,
                  c.index == 8 ? PlanetOsculatingElements(8, 2451544.5L) : PlanetMeanElements(c.index, 0, 2451544.5L))
            << c.name;
        EXPECT_EQ(planet.Period(), 360 / planet.Elements.DailyMotion);
        EXPECT_EQ(planet.MeanSemiMajorAxis(), planet.Elements.SemiMajorAxis);
        EXPECT_EQ(planet.Position, TVector3{});
        EXPECT_EQ(planet.Satellites.Count(), 0u);
    }
    EXPECT_THROW(TPlanet(9, 0), std::out_of_range);
    EXPECT_THROW(TPlanet(-1, 0), std::out_of_range);
}

TEST(Planet, FindSatelliteGivesTheLastMatchOrNone) {
    TPlanet saturn(5, 0);
    saturn.Satellites.Add(std::make_unique<TSaturnMoon>(158, &saturn, 1));
    TSatellite* second = saturn.Satellites.Add(std::make_unique<TSaturnMoon>(158, &saturn, 2));
    saturn.Satellites.Add(std::make_unique<TSaturnMoon>(159, &saturn, 3));
    EXPECT_EQ(saturn.FindSatellite(158), second);
    EXPECT_EQ(saturn.FindSatellite(159)->Name, "Telesto");
    EXPECT_EQ(saturn.FindSatellite(160), nullptr);

    saturn.SetSatellitesColor(0x00FFFF);
    for (const auto& satellite : saturn.Satellites) EXPECT_EQ(satellite->Color, 0x00FFFF);
}

TEST(Planet, PlutoTakesTheTheoryPositionAndItsOrbitOfTheDate) {
    // Pluto's fixed 1990 elements put it 0.3 degrees off in 2000 and 1.5 in
    // 1900; the theory gives its position, and its drawn orbit, the osculating
    // orbit of the date, passes through it.
    TPlanet pluto(8, 0);
    for (Extended jd : {2415020.5L, 2460000.5L}) {
        pluto.Calculate(jd);
        TVector3 cart;
        TSpherical sph;
        PlanetEclipticOfDate(8, cart, sph, jd);
        EXPECT_EQ(pluto.Position, cart);
        EXPECT_EQ(pluto.GetPolar(), sph);
        EXPECT_EQ(pluto.Elements, PlanetOsculatingElements(8, jd));
        EXPECT_EQ(pluto.Period(), 360 / pluto.Elements.DailyMotion);
        // Point 359 closes the revolution on the planet.
        EXPECT_LT(VectorLength(VectorSub(pluto.GetOrbitPoint(359), pluto.Position)), 1e-9L) << jd;
        EXPECT_GT(VectorLength(VectorSub(ElementsToPosition(PlanetMeanElements(8, 0, jd), jd), cart)), 0.1L) << jd;
    }
}

TEST(Planet, OtherPlanetsTakeTheTheoryPositionAndTheMeanOutline) {
    TPlanet mars(3, 0);
    const Extended jd = 2451545.0L + 4000;
    mars.Calculate(jd);
    TVector3 cart;
    TSpherical sph;
    PlanetEclipticOfDate(3, cart, sph, jd);
    EXPECT_EQ(mars.Position, cart);
    EXPECT_EQ(mars.GetPolar(), sph);
    const TOrbitalElements el = PlanetMeanElements(3, 0, jd);
    EXPECT_EQ(mars.Elements, el);
    EXPECT_EQ(mars.Period(), 360 / el.DailyMotion);
    // The outline comes from the double-precision Kepler lanes, within 1e-9 AU.
    const TVector3 p359 = ElementsToPosition(el, jd + 359 * (360 / el.DailyMotion / 359));
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(mars.GetOrbitPoint(359)[axis], p359[axis], 1e-9L);
    // The accurate position lies close to, but not on, the mean orbit of the date.
    EXPECT_NEAR(VectorLength(mars.Position), VectorLength(ElementsToPosition(el, jd)), 0.01L);
}

TEST(Planet, CalculateMovesTheSatellitesToo) {
    TPlanet earth(0, 0);
    auto* moon = static_cast<TEarthMoon*>(earth.Satellites.Add(std::make_unique<TEarthMoon>(&earth, 0)));
    earth.Calculate(2451545.0L);
    EXPECT_NE(moon->Position, TVector3{});
    EXPECT_NE(moon->SemiMajorAxis, 384400);
    EXPECT_NE(moon->GetOrbitPoint(1), TVector3{});
}

TEST(Planet, SatellitePositionsAreThoseOfTheSequenceWithOutlines) {
    // Jupiter's theory turns its vector with whatever obliquity the cache
    // holds. The outlines follow on first use, yet each satellite's position
    // starts from the state that the outline before it leaves: the obliquity
    // of that outline's point 360.
    const Extended jd = 2455197.5L;
    TPlanet jupiter(4, 0);
    TSatellite* io = jupiter.Satellites.Add(std::make_unique<TJupiterMoon>(140, &jupiter, 0));
    TSatellite* europa = jupiter.Satellites.Add(std::make_unique<TJupiterMoon>(141, &jupiter, 0));
    jupiter.Calculate(jd);

    TJupiterMoon afterOutline(141, &jupiter, 0), afterPosition(141, &jupiter, 0);
    Obliquity(jd + OrbitPointCount * io->Period / (OrbitPointCount - 1));
    afterOutline.Calculate(jd);
    Obliquity(jd);
    afterPosition.Calculate(jd);
    EXPECT_EQ(europa->Position, afterOutline.Position);
    EXPECT_NE(europa->Position, afterPosition.Position);
}

TEST(Planet, SatelliteOutlineFollowsOnFirstUseAndKeepsTheCallersCaches) {
    // The outline computed on first use equals the theory's points computed
    // right after the position, whatever this thread computed in between.
    const Extended jd = 2455197.5L;
    TPlanet jupiter(4, 0);
    TSatellite* io = jupiter.Satellites.Add(std::make_unique<TJupiterMoon>(140, &jupiter, 0));
    jupiter.Calculate(jd);
    Obliquity(2400000.5L);
    Nutation(2400000.5L);
    const TVector3 first = io->GetOrbitPoint(1);
    EXPECT_EQ(CurrentObliquity().JD, 2400000.5L);
    EXPECT_EQ(CurrentNutation().JD, 2400000.5L);

    // The plain sequence: the position leaves the obliquity of jd; each point
    // is the theory's vector turned into the ecliptic of its date.
    Obliquity(jd);
    for (int k = 1; k <= OrbitPointCount; ++k) {
        const Extended t = jd + k * io->Period / (OrbitPointCount - 1);
        TVector3 v = EclipticToEquatorialVector(JupiterSatellitePosition(140, t));
        TSpherical unused;
        v = EquatorialToEclipticVector(Precess(v, -1, unused, t));
        ASSERT_EQ(io->GetOrbitPoint(k), v) << "point " << k;
    }
    EXPECT_EQ(first, io->GetOrbitPoint(1));
    // The next Calculate moves the outline to its date.
    jupiter.Calculate(jd + 1);
    EXPECT_NE(io->GetOrbitPoint(1), first);
}

}  // namespace
}  // namespace kestrane
