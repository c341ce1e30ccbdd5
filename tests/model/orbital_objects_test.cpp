/*
 * Checks bodies that move by a set of orbital elements: the light TOEObject, and TAsteroid, which
 * also gives an outline of points numbered from 1 to OrbitPointCount. A test builds elements with
 * the Orbit fixture, hands them to a body, calls Calculate for a date and then reads the position,
 * its spherical form or the outline. Expected values come from closed formulas, from a second body
 * calculated for another date, or from the conic functions. Element sets that allow no motion and
 * open orbits, whose outline is cut at a chosen reach, have tests of their own.
 */
#include "model/OrbitalObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "foundation/Mathematics.h"
#include "foundation/Matrices.h"
#include "tests/ephemeris/OrbitFixtures.h"

namespace kestrane {
namespace {

TEST(OrbitalObject, CircleAtZeroEccentricity) {
    TAsteroid body("Circle", Orbit(2.5L, 0, 7, 40, 70, 10), 0);
    body.Calculate(2451545.0L + 321.5L);
    EXPECT_NEAR(VectorLength(body.Position), 2.5L, 1e-15L);
    // The step of 37 samples ten points: 1, 38, 75 and so on up to 334.
    for (int k = 1; k <= OrbitPointCount; k += 37)
        EXPECT_NEAR(VectorLength(body.GetOrbitPoint(k)), 2.5L, 1e-15L) << "point " << k;
}

TEST(OrbitalObject, PerihelionAndAphelionDistances) {
    struct Case {
        Extended offset;    // MeanLongitude - Perihelion, degrees
        Extended distance;  // a (1 -/+ e)
    };
    // With these values the perihelion distance is 3 * 0.6 = 1.8 and the aphelion distance 3 * 1.4
    // = 4.2.
    const Extended a = 3, e = 0.4L;
    for (const Case c : {Case{0, a * (1 - e)}, Case{180, a * (1 + e)}}) {
        // The perihelion stays at 150 and the mean longitude is 150 or 330, so the mean anomaly at
        // the epoch is 0 or 180. At those two angles the true anomaly equals the mean one, and the
        // expected distance needs no solution of Kepler's equation.
        TOrbitalElements el = Orbit(a, e, 12, 80, 150, 150 + c.offset);
        TAsteroid body("Apsis", el, 0);
        body.Calculate(el.Epoch);
        EXPECT_NEAR(VectorLength(body.Position), c.distance, 1e-15L) << "offset " << c.offset;
        EXPECT_NEAR(body.GetPolar().R, c.distance, 1e-15L);
    }
}

TEST(OrbitalObject, ZeroInclinationKeepsTheWholeOutlineInThePlane) {
    TAsteroid body("Flat", Orbit(1.7L, 0.3L, 0, 33, 99, 5), 0);
    body.Calculate(2451000.5L);
    // The comparison is exact because the sine of a zero inclination is exactly zero, so no
    // rounding can leave a small Z.
    EXPECT_EQ(body.Position.Z, 0);
    for (int k = 1; k <= OrbitPointCount; ++k) ASSERT_EQ(body.GetOrbitPoint(k).Z, 0) << "point " << k;
}

TEST(OrbitalObject, Point359IsThePositionOnePeriodLater) {
    const TOrbitalElements el = Orbit(2.77L, 0.25L, 10.6L, 80.3L, 153.8L, 101.0L);
    const Extended jd = 2455000.5L;
    TAsteroid body("Ceres-like", el, 0);
    body.Calculate(jd);

    // 360 degrees divided by the daily motion is the period in days. The outline takes 359 steps
    // for it, so point 359 closes the revolution and point 360 lies one step beyond.
    TOEObject later("later", el, 0, MinorBodyId);
    later.Calculate(jd + 360 / el.DailyMotion);
    const TVector3 p359 = body.GetOrbitPoint(359);
    EXPECT_NEAR(p359.X, later.Position.X, 1e-12L);
    EXPECT_NEAR(p359.Y, later.Position.Y, 1e-12L);
    EXPECT_NEAR(p359.Z, later.Position.Z, 1e-12L);
    // Point 1 is one step after the current date, not the current position.
    EXPECT_NE(body.GetOrbitPoint(1), body.Position);
}

TEST(OrbitalObject, OutlineHasNoPointZeroAndNoPoint361) {
    TAsteroid body("Bounds", Orbit(1, 0.1L, 1, 2, 3, 4), 0);
    body.Calculate(2451545.0L);
    EXPECT_THROW(body.GetOrbitPoint(0), std::out_of_range);
    EXPECT_THROW(body.GetOrbitPoint(361), std::out_of_range);
    EXPECT_NO_THROW(body.GetOrbitPoint(360));
}

TEST(OEObject, PolarIsTheSphericalFormOfThePosition) {
    TOEObject body("Light", Orbit(1.3L, 0.2L, 25, 10, 20, 30), 0, MinorBodyId);
    body.Calculate(2452000.5L);
    const TSpherical expected = CartesianToSpherical(body.Position);
    // Exact equality holds only while GetPolar goes through the same conversion of the same
    // Position; another formula could differ in the last bits.
    EXPECT_EQ(body.GetPolar(), expected);
}

TEST(OEObject, StaysLightForTheWholeCatalogue) {
    // A million catalogue bodies are held as TOEObject; with the allocator's
    // overhead and the list's pointer each must stay within 300 bytes.
    EXPECT_LE(sizeof(TOEObject), 256u);
}

// Element sets that no conic motion can move: the body stays at the zero
// position, with a zero outline, and says so.
TEST(OrbitalObject, SetsOfNoConicGiveNoPositionAndNoOutline) {
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    struct Case {
        const char* what;
        Extended a, e, n;
    };
    const Case cases[] = {
        {"parabola without q", 0, 1, 0.5L}, {"hyperbola without motion", -2, 1.5L, 0},
        {"zero axis", 0, 0.1L, 0.5L},       {"negative axis", -2, 0.1L, 0.5L},
        {"no motion", 1, 0.1L, 0},          {"negative e", 1, -0.1L, 0.5L},
        {"NaN axis", nan, 0.1L, 0.5L},
    };
    for (const Case& c : cases) {
        // Start from a valid ellipse and overwrite just a, e and n, so that the angles and the
        // epoch cannot be what makes the body refuse the set.
        TOrbitalElements el = Orbit(1, 0.1L, 5, 6, 7, 8);
        el.SemiMajorAxis = c.a;
        el.Eccentricity = c.e;
        el.DailyMotion = c.n;
        TAsteroid body(c.what, el, 0);
        // A nonzero position beforehand shows that Calculate itself writes the zero, and does not
        // merely leave the initial value.
        body.Position = {1, 2, 3};
        EXPECT_NO_THROW(body.Calculate(2451545.0L)) << c.what;
        EXPECT_FALSE(body.HasOrbit()) << c.what;
        EXPECT_FALSE(body.HasEllipticOrbit()) << c.what;
        EXPECT_EQ(body.Position, TVector3{}) << c.what;
        EXPECT_EQ(body.GetPolar(), TSpherical{}) << c.what;
        for (int k = 1; k <= OrbitPointCount; k += 59) EXPECT_EQ(body.GetOrbitPoint(k), TVector3{}) << c.what;

        TOEObject light(c.what, el, 0, MinorBodyId);
        EXPECT_NO_THROW(light.Calculate(2451545.0L)) << c.what;
        EXPECT_EQ(light.Position, TVector3{}) << c.what;
    }
}

// Parabolas and hyperbolas move, and their outline is the open arc within the
// reach asked for: both ends at that distance, perihelion in the middle, every
// point on the orbit (r = p / (1 + e cos v) in its plane).
TEST(OrbitalObject, OpenOrbitsMoveAndOutlineTheArcWithinTheReach) {
    struct Case {
        const char* what;
        Extended a, e, n;
    };
    // For e = 1 the SemiMajorAxis field carries the perihelion distance, here 0.8, and a daily
    // motion of zero is accepted. The hyperbola has a negative axis and needs a motion: its
    // perihelion distance is -1.5 * (1 - 1.4) = 0.6.
    for (const Case c : {Case{"parabola", 0.8L, 1, 0}, Case{"hyperbola", -1.5L, 1.4L, 0.9856076686L / 1.837117L}}) {
        // Perihelion and mean longitude are both 100, so the body passes perihelion at the epoch
        // and 30 days later must be farther out than that.
        TOrbitalElements el = Orbit(1, 0.1L, 30, 60, 100, 100);
        el.SemiMajorAxis = c.a;
        el.Eccentricity = c.e;
        el.DailyMotion = c.n;
        TAsteroid body(c.what, el, 0);
        ASSERT_TRUE(body.HasOrbit()) << c.what;
        EXPECT_FALSE(body.HasEllipticOrbit()) << c.what;
        body.Calculate(el.Epoch + 30);
        EXPECT_EQ(body.Position, ConicPosition(el, el.Epoch + 30)) << c.what;
        EXPECT_GT(VectorLength(body.Position), PerihelionDistance(el)) << c.what;

        // The orbit equation at v = 0 gives q = p / (1 + e), hence p = 1.6 for the parabola and
        // 1.44 for the hyperbola.
        const Extended q = PerihelionDistance(el), p = q * (1 + c.e);
        for (Extended reach : {5.0L, 60.0L}) {
            TOrbitOutline outline;
            body.ComputeOutline(outline, reach);
            EXPECT_NEAR(VectorLength(outline.Point(1)), reach, 1e-9L * reach) << c.what;
            EXPECT_NEAR(VectorLength(outline.Point(OrbitPointCount)), reach, 1e-9L * reach) << c.what;
            Extended nearest = reach;
            for (int k = 1; k <= OrbitPointCount; ++k) {
                const TVector3 point = outline.Point(k);
                const Extended r = VectorLength(point);
                nearest = std::min(nearest, r);
                // cos v from the point's projection on the perihelion direction.
                TVector3 P, Q;
                // Q is filled but not used: r depends on cos v alone, so the arms before and after
                // perihelion obey the same equation.
                OrbitPlaneAxes(el, P, Q);
                const Extended cosV = (point.X * P.X + point.Y * P.Y + point.Z * P.Z) / r;
                EXPECT_NEAR(r, p / (1 + c.e * cosV), 1e-9L * r) << c.what << " point " << k;
            }
            // The sampled points need not hit the perihelion itself, so this tolerance is far
            // wider than the 1e-9 for lying on the curve.
            EXPECT_NEAR(nearest, q, 1e-4L * q) << c.what;
        }
    }
}

TEST(Asteroid, IsAMinorBodyWithItsElementsAndVisible) {
    const TOrbitalElements el = Orbit(2, 0.1L, 3, 4, 5, 6);
    TAsteroid body("(433) Eros", el, 0x0000FF);
    EXPECT_EQ(body.Id, MinorBodyId);
    EXPECT_EQ(body.Elements, el);
    EXPECT_EQ(body.Color, 0x0000FF);
    EXPECT_TRUE(body.Visible);
    EXPECT_EQ(body.Position, TVector3{});
}

}  // namespace
}  // namespace kestrane
