#include "ephemeris/Elements.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/Errors.h"
#include "foundation/Mathematics.h"
#include "foundation/Matrices.h"
#include "tests/ephemeris/OrbitFixtures.h"

namespace kestrane {
namespace {

TEST(Elements, CircularOrbitInTheEclipticIsACircle) {
    const TOrbitalElements el = Orbit(2.5L, 0, 0, 40, 70, 10);
    for (Extended dt : {0.0L, 100.0L, 1234.5L}) {
        const Extended lambda = DegToRad(el.MeanLongitude + el.DailyMotion * dt);
        const TVector3 p = ElementsToPosition(el, el.Epoch + dt);
        EXPECT_NEAR(p.X, el.SemiMajorAxis * std::cos(lambda), 1e-15L);
        EXPECT_NEAR(p.Y, el.SemiMajorAxis * std::sin(lambda), 1e-15L);
        EXPECT_EQ(p.Z, 0);
    }
}

TEST(Elements, PerihelionAndAphelionDistances) {
    TOrbitalElements el = Orbit(3, 0.4L, 12, 80, 150, 150);
    EXPECT_NEAR(VectorLength(ElementsToPosition(el, el.Epoch)), 3 * (1 - 0.4L), 1e-15L);
    el.MeanLongitude = el.Perihelion + 180;
    EXPECT_NEAR(VectorLength(ElementsToPosition(el, el.Epoch)), 3 * (1 + 0.4L), 1e-15L);
}

TEST(Elements, ZeroInclinationStaysInThePlane) {
    const TOrbitalElements el = Orbit(1.7L, 0.3L, 0, 33, 99, 5);
    for (int k = 0; k < 20; ++k) EXPECT_EQ(ElementsToPosition(el, el.Epoch + 37 * k).Z, 0);
}

TEST(Elements, PositionSatisfiesTheOrbitEquation) {
    // r = a(1 - e cos E) must hold: the distance stays between the apsides.
    const TOrbitalElements el = Orbit(2.77L, 0.25L, 10.6L, 80.3L, 153.8L, 101.0L);
    for (int k = 0; k < 12; ++k) {
        const Extended jd = el.Epoch + 97 * k;
        const Extended r = VectorLength(ElementsToPosition(el, jd));
        EXPECT_GE(r, 2.77L * 0.75L - 1e-12L);
        EXPECT_LE(r, 2.77L * 1.25L + 1e-12L);
    }
}

TEST(Elements, VelocityIsTheDerivativeOfPosition) {
    // Mars, and a comet like Halley's passing perihelion (L = peri at the epoch).
    const TOrbitalElements orbits[] = {Orbit(1.52L, 0.093L, 1.85L, 49.5L, 336.0L, 355.4L),
                                       Orbit(17.8L, 0.967L, 162.2L, 58.4L, 170.0L, 170.0L)};
    const Extended h = 1e-3L;
    for (const TOrbitalElements& el : orbits) {
        for (Extended jd : {2451545.0L, 2451545.0L + 2.5L, 2455000.5L, 2460123.25L}) {
            const TVector3 v = ElementsToVelocity(el, jd);
            const TVector3 d =
                VectorScale(VectorSub(ElementsToPosition(el, jd + h), ElementsToPosition(el, jd - h)), 1 / (2 * h));
            EXPECT_NEAR(v.X, d.X, 1e-10L) << el.Eccentricity << " " << jd;
            EXPECT_NEAR(v.Y, d.Y, 1e-10L) << el.Eccentricity << " " << jd;
            EXPECT_NEAR(v.Z, d.Z, 1e-10L) << el.Eccentricity << " " << jd;
        }
    }
}

TEST(Elements, KeplersEquationConvergesUpToNearlyParabolicOrbits) {
    // Near perihelion of a very eccentric orbit 1 - e cos E is tiny and plain
    // Newton steps from E = M fly off; the residual must still vanish, also
    // for a mean anomaly grown over many revolutions.
    for (Extended e : {0.0L, 0.1L, 0.5L, 0.9L, 0.95L, 0.99L, 0.995L, 0.999L}) {
        for (Extended M : {0.0L, 1e-9L, 1e-5L, 0.003L, 0.1L, 0.5L, 1.0L, 2.0L, 3.0L, 3.14159L, -1e-6L, -0.2L, -2.9L,
                           10.0L, -47.3L, 1234.567L, 98765.4321L}) {
            const Extended E = EccentricAnomaly(M, e);
            const Extended m = std::remainder(M, TwoPi);
            EXPECT_LT(std::fabs(E - e * std::sin(E) - m), 1e-15L) << "e " << e << " M " << M;
            EXPECT_LE(std::fabs(E - m), e) << "e " << e << " M " << M;
        }
    }
}

TEST(Elements, NearlyParabolicOrbitsLieAtTheirTrueDistance) {
    // e = 0.99, a = 100 AU, 20 degrees of mean anomaly past perihelion: 73.9046
    // AU (four Newton steps from E = M gave 154 AU).
    EXPECT_NEAR(VectorLength(ElementsToPosition(Orbit(100, 0.99L, 0, 0, 0, 20), 2451545.0L)), 73.9045796335L, 1e-9L);
    // Along the whole orbit of e = 0.999 the position goes back to its mean
    // anomaly through its true anomaly, which takes no solver.
    const Extended e = 0.999L;
    for (Extended Mdeg : {1e-4L, 0.01L, 0.5L, 3.0L, 20.0L, 90.0L, 179.0L, 200.0L, 300.0L, 359.9L}) {
        const TVector3 p = ElementsToPosition(Orbit(40, e, 0, 0, 0, Mdeg), 2451545.0L);
        const Extended v = std::atan2(p.Y, p.X);
        const Extended E = 2 * std::atan(std::sqrt((1 - e) / (1 + e)) * std::tan(v / 2));
        EXPECT_NEAR(RadToDeg(Normalize2Pi(E - e * std::sin(E))), Mdeg, 1e-9L) << Mdeg;
        EXPECT_NEAR(VectorLength(p), 40 * (1 - e * std::cos(E)), 1e-12L) << Mdeg;
    }
}

TEST(Elements, SmallEccentricitiesKeepTheirFormerEccentricAnomaly) {
    // Four Newton steps from E = M, which converge for the planets' orbits:
    // the solver to convergence agrees with them to rounding.
    for (Extended e : {0.0L, 0.0167L, 0.0934L, 0.2056L, 0.25L}) {
        for (Extended M : {0.0L, 0.4L, 1.7L, 3.1L, -2.2L, 77.7L, 4321.0L}) {
            Extended former = M;
            for (int step = 0; step < 4; ++step)
                former += (M + e * std::sin(former) - former) / (1 - e * std::cos(former));
            EXPECT_NEAR(std::remainder(EccentricAnomaly(M, e) - former, TwoPi), 0, 1e-15L) << e << " " << M;
        }
    }
}

TEST(Elements, OsculatingElementsGiveBackTheOrbitOfAPositionAndVelocity) {
    // The set whose motion has a body's position and velocity at a date is the
    // set that moves it, whichever date of its orbit is taken; a circular or
    // flat orbit has no perihelion or node of its own, but the same motion.
    struct Case {
        TOrbitalElements el;
        bool distinct;  // node and perihelion defined
    };
    const Case cases[] = {
        {Orbit(39.5L, 0.249L, 17.14L, 110.3L, 224.1L, 224.4L), true},  // Pluto
        {Orbit(1.52L, 0.093L, 1.85L, 49.5L, 336.0L, 355.4L), true},
        {Orbit(17.8L, 0.967L, 162.2L, 58.4L, 170.0L, 171.0L), true},  // retrograde, near perihelion
        {Orbit(2.5L, 0, 5, 40, 70, 10), false},
        {Orbit(1.7L, 0.3L, 0, 33, 99, 5), false},
    };
    for (const Case& c : cases) {
        for (Extended dt : {0.0L, 400.25L, -3000.5L}) {
            const Extended jd = c.el.Epoch + dt;
            const TOrbitalElements got =
                OsculatingElements(ElementsToPosition(c.el, jd), ElementsToVelocity(c.el, jd), jd);
            EXPECT_EQ(got.Epoch, jd);
            EXPECT_NEAR(got.SemiMajorAxis / c.el.SemiMajorAxis, 1, 1e-14L) << c.el.SemiMajorAxis << " " << dt;
            EXPECT_NEAR(got.Eccentricity, c.el.Eccentricity, 1e-14L) << c.el.SemiMajorAxis << " " << dt;
            EXPECT_NEAR(got.Inclination, c.el.Inclination, 1e-11L) << c.el.SemiMajorAxis << " " << dt;
            EXPECT_NEAR(got.DailyMotion / c.el.DailyMotion, 1, 1e-14L) << c.el.SemiMajorAxis << " " << dt;
            if (c.distinct) {
                EXPECT_NEAR(std::remainder(got.Node - c.el.Node, 360), 0, 1e-10L) << c.el.SemiMajorAxis;
                EXPECT_NEAR(std::remainder(got.Perihelion - c.el.Perihelion, 360), 0, 1e-10L) << c.el.SemiMajorAxis;
            }
            for (Extended later : {0.0L, 123.4L, 5000.0L}) {
                const TVector3 a = ElementsToPosition(c.el, jd + later), b = ElementsToPosition(got, jd + later);
                EXPECT_LT(VectorLength(VectorSub(a, b)) / c.el.SemiMajorAxis, 1e-12L) << c.el.SemiMajorAxis;
            }
        }
    }
}

TEST(Elements, OpenOrbitsRaiseInsteadOfReturningNaN) {
    EXPECT_THROW(ElementsToPosition(Orbit(1, 1.0L), 2451545.0L), EInvalidOp);
    EXPECT_THROW(ElementsToPosition(Orbit(1, 1.5L), 2451545.0L), EInvalidOp);
    EXPECT_THROW(ElementsToVelocity(Orbit(1, 1.0L), 2451545.0L), EInvalidOp);
}

TEST(Elements, IsEllipticNamesTheUsableSets) {
    EXPECT_TRUE(IsElliptic(Orbit(1, 0)));
    EXPECT_FALSE(IsElliptic(Orbit(1, 1)));
    TOrbitalElements el = Orbit(1, 0.2L);
    el.DailyMotion = 0;
    EXPECT_FALSE(IsElliptic(el));
    el = Orbit(1, 0.2L);
    el.SemiMajorAxis = -1;
    EXPECT_FALSE(IsElliptic(el));
    el = Orbit(1, 0.2L);
    el.Node = NAN;
    EXPECT_FALSE(IsElliptic(el));
}

TEST(Elements, MeanElementsMatchTheTableCheckValues) {
    struct Case {
        int set, planet;
        Extended jd, L, a, e, i, node, peri;
    };
    // From the check values printed with the mean-element table.
    const Case cases[] = {
        {0, 1, 2475460.5L, 98123.494669L, 0.387098310L, 0.20564510L, 7.006171L, 49.107650L, 78.475382L},
        {1, 0, 2488069.5L, 36099.346489L, 1.000001018L, 0.01666646L, 0.013045L, 174.632126L, 103.260050L},
        {0, 7, 2415020.5L, 84.468675L, 30.110387036L, 0.00898168L, 1.779253L, 130.682127L, 46.697822L},
        {1, 4, 2268920.0L, -15140.179015L, 5.202602234L, 0.04766708L, 1.314024L, 99.604503L, 13.272183L},
    };
    for (const Case& c : cases) {
        const TOrbitalElements el = PlanetMeanElements(c.planet, c.set, c.jd);
        EXPECT_NEAR(el.MeanLongitude, c.L, 1e-6L) << c.planet;
        EXPECT_NEAR(el.SemiMajorAxis, c.a, 1e-9L) << c.planet;
        EXPECT_NEAR(el.Eccentricity, c.e, 1e-8L) << c.planet;
        EXPECT_NEAR(el.Inclination, c.i, 1e-6L) << c.planet;
        EXPECT_NEAR(el.Node, c.node, 1e-6L) << c.planet;
        EXPECT_NEAR(el.Perihelion, c.peri, 1e-6L) << c.planet;
        EXPECT_EQ(el.Epoch, c.jd);
        EXPECT_NEAR(el.DailyMotion, 0.9856076686L / std::pow(el.SemiMajorAxis, 1.5L), 1e-18L);
    }
}

TEST(Elements, PlutoHasFixedElementsAtItsOwnEpoch) {
    const TOrbitalElements a = PlanetMeanElements(8, 0, 2400000.5L);
    const TOrbitalElements b = PlanetMeanElements(8, 1, 2470000.5L);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.Epoch, 2447920.5L);
    EXPECT_EQ(a.SemiMajorAxis, 39.543L);
    EXPECT_THROW(PlanetMeanElements(9, 0, 2451545.0L), Exception);
}

TEST(Elements, MoonMeanOrbit) {
    const TMoonMeanOrbit m = MoonMeanElements(2451545.0L);
    EXPECT_EQ(m.SemiMajorAxis, 0.00257L);
    EXPECT_EQ(m.Eccentricity, 0.0549L);
    EXPECT_NEAR(RadToDeg(m.Inclination), 5.145396L, 1e-15L);
    EXPECT_NEAR(RadToDeg(m.Node), 125.0445479L, 1e-12L);
    EXPECT_NEAR(RadToDeg(m.Perigee), 83.3532465L, 1e-12L);
    EXPECT_NEAR(RadToDeg(m.MeanLongitude), 218.3164477L, 1e-12L);
}

TEST(Elements, PlanetConstants) {
    EXPECT_EQ(PlanetName(0), "Earth");
    EXPECT_EQ(PlanetName(8), "Pluto");
    EXPECT_EQ(PlanetName(9), "");
    EXPECT_EQ(BodyMass(4), 1.8988e27L);
    EXPECT_EQ(BodyMass(9), 1.989e30L);
    EXPECT_EQ(BodyMass(10), 7.35e22L);
    EXPECT_EQ(PlanetDiameter(5), 8.057333971e-4L);
}

}  // namespace
}  // namespace kestrane
