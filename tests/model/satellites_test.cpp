/*
 * Checks the satellites: the Earth's Moon, whose position comes from the lunar theory, and the
 * moons of Jupiter, Saturn and Uranus, whose constants come from a catalogue by id. A satellite is
 * built with its planet and a colour, Calculate moves it to a date, and its position and outline
 * are then compared with direct calls of the theory functions or with a second satellite.
 * Positions are in AU while the axes are in kilometres, so distances are converted before they are
 * compared. The frame functions share a cached obliquity, which makes the order of calls part of
 * some results.
 */
#include "model/SatelliteObjects.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "ephemeris/Frames.h"
#include "ephemeris/Moon.h"
#include "ephemeris/Satellites.h"
#include "foundation/Matrices.h"
#include "model/Planet.h"

namespace kestrane {
namespace {

constexpr Extended kKmPerAu = 149597870;
constexpr Extended kJD = 2455197.5L;  // 2010 January 1

TEST(EarthMoon, ConstructorConstants) {
    TPlanet earth(0, 0);
    TEarthMoon moon(&earth, 0x808080);
    EXPECT_EQ(moon.Name, "Moon");
    EXPECT_EQ(moon.Id, 13);
    EXPECT_EQ(moon.Planet, &earth);
    EXPECT_EQ(moon.Period, 27.3L);
    EXPECT_EQ(moon.Mass, 7.35e22L);
    EXPECT_EQ(moon.Diameter, 3475.996268172L);
    EXPECT_EQ(moon.SemiMajorAxis, 384400);
    EXPECT_EQ(moon.Eccentricity, 0.0549L);
    EXPECT_EQ(moon.Inclination, 5.15L);
    // Node and perigee are zero only until the first Calculate, which replaces them with the
    // angles of the date.
    EXPECT_EQ(moon.Node, 0);
    EXPECT_EQ(moon.Perigee, 0);
    EXPECT_EQ(moon.Designation, "");
}

TEST(EarthMoon, CalculateTakesTheMeanOrbitOfTheDate) {
    TEarthMoon moon(nullptr, 0);
    moon.Calculate(kJD);
    EXPECT_NEAR(moon.SemiMajorAxis, 0.00257L * kKmPerAu, 1e-6L);
    // The literal pins the kilometre constant as well: 0.00257 * 149597870 = 384466.5259, while
    // 149597870.7 would give 384466.5277 and fail.
    EXPECT_NEAR(moon.SemiMajorAxis, 384466.5259L, 1e-4L);
    EXPECT_NEAR(moon.Inclination, 5.145396L, 1e-9L);
    EXPECT_GE(moon.Node, 0);
    EXPECT_LT(moon.Node, 360);
    EXPECT_GE(moon.Perigee, 0);
    EXPECT_LT(moon.Perigee, 360);
}

TEST(EarthMoon, PositionAndOutlineComeFromTheLunarTheory) {
    TEarthMoon moon(nullptr, 0);
    moon.Calculate(kJD);
    TVector3 cart;
    TSpherical sph;
    MoonEclipticOfDate(cart, sph, kJD);
    EXPECT_EQ(moon.Position, cart);
    EXPECT_EQ(moon.GetPolar(), sph);
    // The Moon's distance swings between perigee and apogee, so only a range can be given without
    // repeating the theory.
    EXPECT_GT(moon.PlanetocentricDistance() * kKmPerAu, 356000);
    EXPECT_LT(moon.PlanetocentricDistance() * kKmPerAu, 407000);
    // Point 359 lies one period (27.3 days) after the date.
    MoonEclipticOfDate(cart, sph, kJD + 359 * (27.3L / 359));
    // A step is 27.3 / 359, about 0.076 days. The perturbed lunar orbit does not close on itself,
    // so the point is compared with the theory at the later date and not with moon.Position.
    const TVector3 p359 = moon.GetOrbitPoint(359);
    EXPECT_NEAR(p359.X, cart.X, 1e-15L);
    EXPECT_NEAR(p359.Y, cart.Y, 1e-15L);
    EXPECT_NEAR(p359.Z, cart.Z, 1e-15L);
    EXPECT_THROW(moon.GetOrbitPoint(0), std::out_of_range);
}

TEST(TheorySatellites, ConstantsComeFromTheCatalogueByIdAndThePlanetsMass) {
    TPlanet jupiter(4, 0), saturn(5, 0), uranus(6, 0);
    TJupiterMoon europa(141, &jupiter, 0x00FFFF);
    EXPECT_EQ(europa.Name, "Europa");
    EXPECT_EQ(europa.Designation, "J II");
    EXPECT_EQ(europa.Id, 141);
    EXPECT_EQ(europa.Color, 0x00FFFF);
    EXPECT_EQ(europa.Period, 3.551181041L);
    // The catalogue gives the mass as a fraction of the planet's, so the constructor reads the
    // planet, which must already have its own mass.
    EXPECT_EQ(europa.Mass, 2.52e-05L * jupiter.Mass);
    EXPECT_EQ(europa.Diameter, 3138);
    EXPECT_EQ(europa.SemiMajorAxis, 671000);
    EXPECT_EQ(europa.Eccentricity, 0.009L);
    EXPECT_EQ(europa.Inclination, 0.47L);

    TSaturnMoon phoebe(167, &saturn, 0);
    EXPECT_EQ(phoebe.Designation, "S IX");
    EXPECT_EQ(phoebe.Inclination, 177);
    TUranusMoon oberon(174, &uranus, 0);
    EXPECT_EQ(oberon.Name, "Oberon");
    EXPECT_EQ(oberon.Mass, 3.47e-05L * uranus.Mass);

    // An id of another planet's theory would silently give no position.
    EXPECT_THROW(TJupiterMoon(156, &jupiter, 0), std::out_of_range);
    // 143 is Callisto, a moon of Jupiter, and 175 is one past Oberon's 174.
    EXPECT_THROW(TSaturnMoon(143, &saturn, 0), std::out_of_range);
    EXPECT_THROW(TUranusMoon(175, &uranus, 0), std::out_of_range);
}

TEST(TheorySatellites, TelestoSharesTethysOrbitConstantsButNotItsPosition) {
    TPlanet saturn(5, 0);
    TSaturnMoon tethys(158, &saturn, 0), telesto(159, &saturn, 0);
    EXPECT_EQ(telesto.Period, tethys.Period);
    EXPECT_EQ(telesto.SemiMajorAxis, tethys.SemiMajorAxis);
    EXPECT_EQ(telesto.Inclination, tethys.Inclination);
    EXPECT_EQ(telesto.Mass, 0);
    tethys.Calculate(kJD);
    telesto.Calculate(kJD);
    EXPECT_NE(telesto.Position, tethys.Position);
    // Both moons move on orbits of the same size, so their distances agree within 2% although
    // their places along the orbit differ.
    EXPECT_NEAR(telesto.PlanetocentricDistance(), tethys.PlanetocentricDistance(),
                0.02L * tethys.PlanetocentricDistance());
}

TEST(TheorySatellites, PositionIsTheTheoryVectorTurnedIntoTheEclipticOfDate) {
    TPlanet jupiter(4, 0);
    TJupiterMoon io(140, &jupiter, 0);
    // The theory's first turn uses whatever obliquity the shared cache holds,
    // so both computations start from the same cache state.
    Obliquity(2451544.5L);
    io.Calculate(kJD);

    // io.Calculate has changed the cached obliquity, so it is set again before the same steps are
    // repeated by hand.
    Obliquity(2451544.5L);
    TVector3 v = JupiterSatellitePosition(140, kJD);
    // Precession acts on equatorial vectors, so the ecliptic vector is turned, precessed and
    // turned back. The steps cannot be swapped, because the first turn reads the obliquity left in
    // the cache.
    v = EclipticToEquatorialVector(v);
    TSpherical s;
    v = Precess(v, -1, s, kJD);
    v = EquatorialToEclipticVector(v);
    EXPECT_NEAR(io.Position.X, v.X, 1e-18L);
    EXPECT_NEAR(io.Position.Y, v.Y, 1e-18L);
    EXPECT_NEAR(io.Position.Z, v.Z, 1e-18L);
    EXPECT_NEAR(io.PlanetocentricDistance() * kKmPerAu, io.SemiMajorAxis, 0.02L * io.SemiMajorAxis);
    EXPECT_EQ(io.GetPolar(), TSpherical{}) << "Polar is not kept for theory satellites";

    // Precession over ten years turns the vector but keeps its length.
    EXPECT_NEAR(io.PlanetocentricDistance(), VectorLength(JupiterSatellitePosition(140, kJD)), 1e-15L);
}

TEST(TheorySatellites, OutlineSpansOnePeriod) {
    TPlanet uranus(6, 0);
    TUranusMoon ariel(171, &uranus, 0);
    ariel.Calculate(kJD);
    TUranusMoon later(171, &uranus, 0);
    // One period after the date of ariel, which is the date of its point 359.
    later.Calculate(kJD + ariel.Period);
    const TVector3 p359 = ariel.GetOrbitPoint(359);
    EXPECT_NEAR(p359.X, later.Position.X, 1e-12L);
    EXPECT_NEAR(p359.Y, later.Position.Y, 1e-12L);
    EXPECT_NEAR(p359.Z, later.Position.Z, 1e-12L);
    // Samples eight points, 1, 46 and so on up to 316.
    for (int k = 1; k <= OrbitPointCount; k += 45)
        EXPECT_NEAR(VectorLength(ariel.GetOrbitPoint(k)) * kKmPerAu, ariel.SemiMajorAxis, 0.02L * ariel.SemiMajorAxis);
}

}  // namespace
}  // namespace kestrane
