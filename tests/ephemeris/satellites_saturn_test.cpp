// Saturn's satellites: identifier ranges, obliquity cache, the geometry of the
// orbits (distances, planes, sense of motion), the co-orbital moons, and the
// turn of the inner orbits from Saturn's equator to the ecliptic.

#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/Frames.h"
#include "ephemeris/Poles.h"
#include "ephemeris/SatelliteCatalogue.h"
#include "ephemeris/Satellites.h"
#include "foundation/Mathematics.h"
#include "foundation/Matrices.h"

namespace kestrane {
namespace {

constexpr Extended kJ2000Day = 2451544.5L;
constexpr Extended kKmPerAU = 149597870.7L;

Extended Dot(const TVector3& a, const TVector3& b) {
    return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}
TVector3 Cross(const TVector3& a, const TVector3& b) {
    return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}
TVector3 Unit(const TVector3& v) {
    return VectorScale(v, 1 / VectorLength(v));
}
Extended AngleDeg(const TVector3& a, const TVector3& b) {
    return RadToDeg(std::atan2(VectorLength(Cross(a, b)), Dot(a, b)));
}

// One date per decade, 1950 to 2050.
Extended DecadeJD(int k) {
    return 2433282.5L + k * 3652.5L;
}

TVector3 Position(int id, Extended jd) {
    Obliquity(kJ2000Day);
    return SaturnSatellitePosition(id, jd);
}

// Saturn's north pole in the ecliptic of J2000.0.
TVector3 SaturnPole(Extended jd) {
    Obliquity(kJ2000Day);
    TSpherical unused;
    return EquatorialToEclipticVector(PolePosition(5, unused, jd));
}

// Direction of the orbital angular momentum from two nearby positions.
TVector3 OrbitNormal(int id, Extended jd) {
    const Extended step = FindSatelliteConstants(id)->Period / 50;
    return Unit(Cross(Position(id, jd), Position(id, jd + step)));
}

TEST(SaturnSatellites, InnerAndOuterOperationsServeOnlyTheirOwnIdentifiers) {
    for (int id : {155, 163, 167}) EXPECT_EQ(SaturnInnerSatellite(id, 2451545.0L), TVector3{}) << id;
    for (int id : {155, 162, 168}) EXPECT_EQ(SaturnOuterSatellite(id, 2451545.0L), TVector3{}) << id;
}

TEST(SaturnSatellites, DistancesStayNearTheCatalogueAxesEveryDecade) {
    for (int id = 156; id <= 167; ++id) {
        // Hyperion's and Phoebe's orbits are markedly eccentric (0.1 and 0.16).
        const Extended tolerance = id == 165 ? 0.15L : id == 167 ? 0.2L : 0.035L;
        const Extended axisKm = FindSatelliteConstants(id)->SemiMajorAxis;
        for (int k = 0; k <= 10; ++k) {
            const Extended r = VectorLength(Position(id, DecadeJD(k))) * kKmPerAU;
            EXPECT_NEAR(r / axisKm, 1, tolerance) << id << " decade " << k;
        }
    }
}

TEST(SaturnSatellites, OrbitsLieInTheirPlanesAndRunTheRightWay) {
    const TVector3 eclipticPole{0, 0, 1};
    for (int k = 0; k <= 10; ++k) {
        const Extended jd = DecadeJD(k);
        const TVector3 pole = SaturnPole(jd);
        // Mimas to Hyperion move close to Saturn's equator, counter-clockwise
        // about its north pole.
        for (int id = 156; id <= 165; ++id) EXPECT_LT(AngleDeg(OrbitNormal(id, jd), pole), 2.5L) << id;
        // Iapetus keeps about 15 degrees from the equator.
        const Extended iapetus = AngleDeg(OrbitNormal(166, jd), pole);
        EXPECT_GT(iapetus, 10);
        EXPECT_LT(iapetus, 20);
        // Phoebe runs backwards, 174 degrees from the ecliptic in 1950 and
        // 0.02 degree less every year.
        EXPECT_NEAR(AngleDeg(OrbitNormal(167, jd), eclipticPole), 173.949L - 0.2L * k, 0.1L) << k;
    }
}

TEST(SaturnSatellites, PhoebeLongitudeFallsByItsMeanMotion) {
    // Over a thousand days Phoebe's mean longitude falls by 654 degrees; the
    // true longitude follows within the equation of centre at either end
    // (2e = 19 degrees each).
    const Extended jd = 2451545.0L;
    Extended total = 0;
    TSpherical prev = CartesianToSpherical(Position(167, jd));
    for (int d = 10; d <= 1000; d += 10) {
        const TSpherical s = CartesianToSpherical(Position(167, jd + d));
        total += NormalizePi(s.Lon - prev.Lon);
        prev = s;
    }
    EXPECT_NEAR(RadToDeg(total), -654.1L, 38);
}

TEST(SaturnSatellites, CoOrbitalMoonsKeepSixtyDegreesFromTheirPrimaries) {
    struct Case {
        int companion, primary;
        Extended lead;  // degrees ahead (+) or behind (-)
    };
    for (const Case& c : {Case{159, 158, 60}, Case{160, 158, -60}, Case{162, 161, 60}}) {
        for (int k = 0; k <= 10; ++k) {
            const Extended jd = DecadeJD(k);
            const TVector3 a = Position(c.primary, jd);
            const TVector3 b = Position(c.companion, jd);
            const Extended sense = Dot(Cross(a, b), OrbitNormal(c.primary, jd)) > 0 ? 1 : -1;
            // Dione's eccentricity (0.0017) moves the angle by up to 0.2 degrees.
            EXPECT_NEAR(sense * AngleDeg(a, b), c.lead, 0.25L) << c.companion << " decade " << k;
        }
    }
}

TEST(SaturnSatellites, IapetusAndPhoebeDoNotDependOnSaturnsPole) {
    // Saturn's equator is found from its pole turned with the cached obliquity;
    // a different obliquity moves it, and with it every satellite that uses it.
    for (int k = 0; k <= 10; k += 5) {
        const Extended jd = DecadeJD(k);
        Obliquity(kJ2000Day);
        const TVector3 iapetus = SaturnOuterSatellite(166, jd);
        const TVector3 phoebe = SaturnOuterSatellite(167, jd);
        const TVector3 titan = SaturnOuterSatellite(164, jd);
        const TVector3 mimas = SaturnInnerSatellite(156, jd);
        Obliquity(2000000.5L);
        EXPECT_EQ(SaturnOuterSatellite(166, jd), iapetus);
        EXPECT_EQ(SaturnOuterSatellite(167, jd), phoebe);
        EXPECT_NE(SaturnOuterSatellite(164, jd), titan);
        EXPECT_NE(SaturnInnerSatellite(156, jd), mimas);
    }
}

TEST(SaturnSatellites, InnerOrbitKeepsItsMeanLongitudeInSaturnsEquator) {
    // Dione's orbit lies within 0.03 degrees of Saturn's equator, so measured in
    // the equator from the equator's ascending node its longitude is the
    // theory's lambda - N, within the equation of centre (2e = 0.2 degrees). The
    // orbit's node on the equator goes round in 12 years, so the dates below
    // meet it in every quadrant.
    for (int k = 0; k <= 40; ++k) {
        const Extended jd = 2433282.5L + k * 913.125L;
        Obliquity(kJ2000Day);
        TSpherical unused;
        const TVector3 pole = EquatorialToEclipticVector(PolePosition(5, unused, jd));
        const Extended N = RadToDeg(ArcTan2(pole.Y, pole.X)) + 90;
        const Extended J = 90 - RadToDeg(ArcSin(pole.Z));
        TVector3 v = SaturnInnerSatellite(161, jd);  // ecliptic of B1950.0
        RotateVector(2, v, DegToRad(-N));
        RotateVector(0, v, DegToRad(-J));
        const Extended lambda = 255.1183L + 131.534920026L * (jd - 2411093.0L);  // less 0.03 deg of terms
        EXPECT_NEAR(RadToDeg(NormalizePi(std::atan2(v.Y, v.X) - DegToRad(lambda - N))), 0, 0.25L) << k;
        EXPECT_NEAR(v.Z, 0, 0.00252413L * DegToRad(0.0289L) * 1.01L);  // a sin(gamma)
    }
}

}  // namespace
}  // namespace kestrane
