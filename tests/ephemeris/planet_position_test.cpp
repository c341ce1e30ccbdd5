// The bridge to the planetary theory: body mapping, the Earth from the
// barycentre, precession, nutation and frames.

#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/Frames.h"
#include "ephemeris/Moon.h"
#include "ephemeris/PlanetPosition.h"
#include "ephemeris/plan404/Plan404.h"
#include "foundation/Errors.h"
#include "foundation/Mathematics.h"
#include "foundation/Matrices.h"

namespace kestrane {
namespace {

constexpr Extended J2000 = 2451545.0L;
constexpr Extended AstronomicalUnitKm = 149597870.66L;

TVector3 TheoryVector(std::int32_t body, Extended jd) {
    TPlan404Data data{};
    data.JD = static_cast<double>(jd);
    data.Body = body;
    Plan404(&data);
    return {data.Rectangular[0], data.Rectangular[1], data.Rectangular[2]};
}

TEST(PlanetBridge, MapsPlanetIndexesToTheTheorysBodies) {
    const std::int32_t bodies[9] = {3, 1, 2, 4, 5, 6, 7, 8, 9};
    const Extended jd = 2460676.5L;
    for (int planet = 0; planet < 9; ++planet) {
        TVector3 rect, sph;
        CallPlanetTheory(planet, rect, sph, jd);
        EXPECT_EQ(rect, TheoryVector(bodies[planet], jd)) << planet;
        EXPECT_GT(VectorLength(rect), 0.3L) << planet;
    }
    for (int planet : {-1, 9, 13}) {
        TVector3 rect{1, 2, 3}, sph{4, 5, 6};
        CallPlanetTheory(planet, rect, sph, jd);
        EXPECT_EQ(rect, TVector3{}) << planet;
        EXPECT_EQ(sph, TVector3{}) << planet;
    }
}

TEST(PlanetBridge, EarthIsTheBarycentreLessMuTimesTheMoon) {
    for (Extended jd : {J2000, 2460676.5L, 2433282.5L}) {
        TVector3 barycentre, earth, moon;
        TSpherical s;
        PlanetPosition(0, false, true, jd, 2, false, barycentre, s);
        EXPECT_EQ(barycentre, TheoryVector(3, jd));
        PlanetPosition(0, true, true, jd, 2, false, earth, s);
        MoonPosition(true, true, 1, jd, false, moon, s);
        const TVector3 offset = VectorSub(barycentre, earth);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(static_cast<double>(offset[i]), static_cast<double>(EarthMoonMassFraction * moon[i]), 1e-19);
        const Extended km = VectorLength(offset) * AstronomicalUnitKm;
        EXPECT_GT(km, 4300);
        EXPECT_LT(km, 5000);
    }
}

TEST(PlanetBridge, AtJ2000TheEclipticVectorIsTheTheorysTurned) {
    TVector3 cart;
    TSpherical sph;
    PlanetPosition(4, true, false, J2000, 0, false, cart, sph);
    Obliquity(J2000);
    const TVector3 expected = EquatorialToEclipticVector(TheoryVector(5, J2000));
    EXPECT_EQ(cart, expected);
    EXPECT_EQ(sph, SphericalOf(expected));
}

TEST(PlanetBridge, NutationShiftsTheLongitudeByDeltaPsi) {
    for (int planet : {0, 3, 5}) {
        const Extended jd = 2460676.5L + planet;
        TVector3 mean, cart;
        TSpherical meanSph, sph;
        PlanetPosition(planet, true, false, jd, 0, false, mean, meanSph);
        PlanetEclipticOfDate(planet, cart, sph, jd);
        EXPECT_EQ(CurrentNutation().JD, jd);
        EXPECT_EQ(CurrentObliquity().JD, jd);
        EXPECT_NEAR(static_cast<double>(sph.Lon - meanSph.Lon), static_cast<double>(CurrentNutation().DPsi), 1e-18);
        EXPECT_NEAR(static_cast<double>(NormalizePi(std::atan2(cart.Y, cart.X) - meanSph.Lon)),
                    static_cast<double>(CurrentNutation().DPsi), 1e-15);
        EXPECT_NEAR(static_cast<double>(cart.Z), static_cast<double>(sph.R * std::sin(sph.Lat)), 1e-18);
    }
}

TEST(PlanetBridge, FramesKeepTheRadius) {
    for (int planet : {5, 6, 7, 8}) {
        const Extended jd = 2415020.5L;
        const Extended r = VectorLength(TheoryVector(planet + 1, jd));
        for (int frame : {0, 1}) {
            TVector3 cart;
            TSpherical sph;
            PlanetPosition(planet, true, false, jd, frame, true, cart, sph);
            EXPECT_NEAR(static_cast<double>(sph.R / r), 1, 1e-17) << planet << " frame " << frame;
            EXPECT_NEAR(static_cast<double>(VectorLength(cart) / r), 1, 1e-17) << planet << " frame " << frame;
        }
    }
}

TEST(PlanetBridge, EquatorialOfDateIsThePrecessedAndNutatedVector) {
    const Extended jd = 2488069.5L;
    TVector3 cart;
    TSpherical sph, s;
    PlanetPosition(2, true, false, jd, 1, true, cart, sph);
    TVector3 expected = Precess(TheoryVector(2, jd), -1, s, jd);
    Nutate(expected, jd);
    EXPECT_EQ(cart, expected);
    EXPECT_EQ(sph, SphericalOf(expected));
    // keepJ2000 leaves the theory's frame; an unknown frame leaves the vector as it is.
    PlanetPosition(2, true, true, jd, 7, true, cart, sph);
    EXPECT_EQ(cart, TheoryVector(2, jd));
}

TEST(PlanetBridge, EarthNearPerihelionOf2000) {
    // 2000 January 3.0: the Earth 0.98333 AU from the Sun at longitude 101.907 deg (the Sun's
    // low-precision true longitude, 281.911 deg, turned half a circle, plus the nutation).
    TVector3 cart;
    TSpherical sph;
    PlanetEclipticOfDate(0, cart, sph, 2451546.5L);
    EXPECT_NEAR(static_cast<double>(sph.R), 0.98333, 1e-4);
    EXPECT_NEAR(static_cast<double>(RadToDeg(Normalize2Pi(sph.Lon))), 101.907, 0.01);
    EXPECT_NEAR(static_cast<double>(RadToDeg(sph.Lat)), 0, 1e-3);
}

TEST(PlanetBridge, UnknownPlanetHasNoDirection) {
    TVector3 cart;
    TSpherical sph;
    EXPECT_THROW(PlanetEclipticOfDate(9, cart, sph, J2000 + 1), EInvalidOp);
}

TEST(PlanetBridge, OsculatingOrbitPassesThroughTheTheorysPosition) {
    // Pluto's orbit of the date: its Kepler position at the epoch is the
    // theory's, and its shape is Pluto's (the fixed 1990 set has a = 39.543,
    // e = 0.249, i = 17.14; perturbations move a by a few tenths of an AU).
    for (Extended jd : {2415020.5L, J2000, 2460676.5L, 2488069.5L}) {
        const TOrbitalElements el = PlanetOsculatingElements(8, jd);
        TVector3 cart;
        TSpherical sph;
        PlanetEclipticOfDate(8, cart, sph, jd);
        EXPECT_LT(VectorLength(VectorSub(ElementsToPosition(el, jd), cart)), 1e-12L) << jd;
        EXPECT_EQ(el.Epoch, jd);
        EXPECT_NEAR(el.SemiMajorAxis, 39.45L, 0.3L) << jd;
        EXPECT_NEAR(el.Eccentricity, 0.249L, 0.006L) << jd;
        EXPECT_NEAR(el.Inclination, 17.14L, 0.06L) << jd;
        EXPECT_EQ(el.DailyMotion, 0.9856076686L / (el.SemiMajorAxis * std::sqrt(el.SemiMajorAxis)));
    }
    // The caches end as the position leaves them.
    Obliquity(J2000);
    PlanetOsculatingElements(8, 2460676.5L);
    EXPECT_EQ(CurrentObliquity().JD, 2460676.5L);
    EXPECT_EQ(CurrentNutation().JD, 2460676.5L);
}

TEST(PlanetBridge, OsculatingOrbitsOfTheInnerPlanetsAreTheirMeanOrbits) {
    // Mercury, Venus and Mars are hardly perturbed: the osculating node and
    // mean longitude agree with the mean elements of the date (same frame,
    // ecliptic and equinox of date) within a few hundredths of a degree, which
    // a missed precession (0.7 degrees in 50 years) or nutation would break.
    for (int planet : {1, 2, 3}) {
        for (Extended jd : {2415020.5L, J2000, 2488069.5L}) {
            const TOrbitalElements osculating = PlanetOsculatingElements(planet, jd);
            const TOrbitalElements mean = PlanetMeanElements(planet, 0, jd);
            auto difference = [](Extended a, Extended b) { return RadToDeg(NormalizePi(DegToRad(a - b))); };
            EXPECT_NEAR(osculating.SemiMajorAxis / mean.SemiMajorAxis, 1, 1e-4L) << planet << " " << jd;
            EXPECT_NEAR(osculating.Eccentricity, mean.Eccentricity, 3e-4L) << planet << " " << jd;
            EXPECT_NEAR(osculating.Inclination, mean.Inclination, 0.005L) << planet << " " << jd;
            EXPECT_NEAR(difference(osculating.Node, mean.Node), 0, 0.02L) << planet << " " << jd;
            EXPECT_NEAR(difference(osculating.MeanLongitude, mean.MeanLongitude), 0, 0.03L) << planet << " " << jd;
        }
    }
}

}  // namespace
}  // namespace kestrane
