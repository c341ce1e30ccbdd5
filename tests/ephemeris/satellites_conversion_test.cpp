// The pieces the satellite theories share: vector rotation, the periodic-term
// accumulator, and the conversion from B1950.0 frames to the ecliptic of J2000.0.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ephemeris/Frames.h"
#include "ephemeris/Satellites.h"
#include "foundation/Mathematics.h"
#include "foundation/Matrices.h"

namespace kestrane {
namespace {

constexpr Extended kJ2000Day = 2451544.5L;

void ExpectNear(const TVector3& a, const TVector3& b, Extended tol) {
    EXPECT_NEAR(a.X, b.X, tol);
    EXPECT_NEAR(a.Y, b.Y, tol);
    EXPECT_NEAR(a.Z, b.Z, tol);
}

TEST(SatelliteConversion, RotateVectorTurnsCounterClockwiseAboutEachAxis) {
    struct Case {
        int axis;
        TVector3 from, to;
    };
    // A quarter turn seen from the positive end of the axis.
    const Case cases[] = {
        {0, {0, 1, 0}, {0, 0, 1}},
        {1, {0, 0, 1}, {1, 0, 0}},
        {2, {1, 0, 0}, {0, 1, 0}},
        {2, {2, 0, 3}, {0, 2, 3}},  // the axis component stays
    };
    for (const Case& c : cases) {
        TVector3 v = c.from;
        RotateVector(c.axis, v, Pi / 2);
        ExpectNear(v, c.to, 1e-18L);
    }
}

TEST(SatelliteConversion, AddPeriodicTermAccumulatesWithSign) {
    Extended x = 1, y = 2;
    AddPeriodicTerm(+1, x, y, Pi / 3, 0.5L);
    EXPECT_NEAR(x, 1 + 0.25L, 1e-18L);
    EXPECT_NEAR(y, 2 + 0.5L * std::sqrt(3.0L) / 2, 1e-18L);
    AddPeriodicTerm(-1, x, y, Pi / 3, 0.5L);
    EXPECT_NEAR(x, 1, 1e-18L);
    EXPECT_NEAR(y, 2, 1e-18L);
}

TEST(SatelliteConversion, EclipticB1950LongitudesGainFiftyYearsOfPrecession) {
    // General precession from B1950.0 to J2000.0 is close to 50.29"/year over
    // 50 years, 0.698 degrees; the latitude changes by the small tilt of the
    // moving ecliptic only.
    for (Extended lon : {0.0L, 77.0L, 180.0L, 300.0L}) {
        Obliquity(kJ2000Day);
        const TVector3 v{std::cos(DegToRad(lon)), std::sin(DegToRad(lon)), 0};
        const TSpherical s = CartesianToSpherical(SatelliteEclipticB1950ToJ2000(v));
        EXPECT_NEAR(NormalizePi(s.Lon - DegToRad(lon)), DegToRad(0.6983L), DegToRad(0.0005L)) << lon;
        EXPECT_LT(std::fabs(s.Lat), DegToRad(0.002L)) << lon;
        EXPECT_NEAR(s.R, 1, 1e-15L);
        EXPECT_EQ(CurrentObliquity().JD, kJ2000Day);
    }
}

TEST(SatelliteConversion, EclipticTurnUsesTheObliquityHeldOnEntry) {
    const TVector3 v{0, 0.6L, 0.8L};
    Obliquity(kJ2000Day);
    const TVector3 a = SatelliteEclipticB1950ToJ2000(v);
    Obliquity(2433282.5L);
    const TVector3 b = SatelliteEclipticB1950ToJ2000(v);
    EXPECT_GT(VectorLength(VectorSub(a, b)), 1e-6L);
    EXPECT_EQ(CurrentObliquity().JD, kJ2000Day);
}

TEST(SatelliteConversion, EquatorialB1950EquinoxMovesAlongTheEquator) {
    // The B1950.0 equinox seen in J2000.0: RA 0.6407 deg, Dec 0.2784 deg,
    // which in the J2000.0 ecliptic lies at longitude 0.6984 deg and, through
    // the motion of the ecliptic, 2.3" off it.
    Obliquity(2300000.5L);  // the equatorial road ignores the cache on entry
    const TSpherical s = CartesianToSpherical(SatelliteEquatorialB1950ToJ2000({1, 0, 0}));
    EXPECT_NEAR(RadToDeg(s.Lon), 0.6984L, 0.0005L);
    EXPECT_NEAR(RadToDeg(s.Lat), 0, 0.002L);
    EXPECT_EQ(CurrentObliquity().JD, kJ2000Day);
}

// What the three theories share: an identifier outside a theory's range gives
// the zero vector without any conversion (the cache stays as it was), and every
// served identifier leaves the obliquity of JD 2451544.5 in the cache.
TEST(SatelliteTheories, ServeOnlyTheirIdentifiersAndLeaveTheObliquityOfJ2000Day) {
    struct Case {
        const char* theory;
        TVector3 (*position)(int, Extended);
        int first, last;
        std::vector<int> others;
    };
    const Case cases[] = {
        {"Jupiter", &JupiterSatellitePosition, 140, 143, {0, 139, 144, 150, 155, 156, 170}},
        {"Saturn", &SaturnSatellitePosition, 156, 167, {143, 150, 151, 152, 153, 154, 155, 168, 169, 170}},
        {"Uranus", &UranusSatellitePosition, 170, 174, {143, 167, 169, 175, 200}},
    };
    for (const Case& c : cases) {
        for (int id : c.others) {
            Obliquity(2400000.5L);
            EXPECT_EQ(c.position(id, 2451545.0L), TVector3{}) << c.theory << " " << id;
            EXPECT_EQ(CurrentObliquity().JD, 2400000.5L) << c.theory << " " << id;
        }
        for (int id = c.first; id <= c.last; ++id) {
            Obliquity(2460000.5L);
            c.position(id, 2440000.5L);
            EXPECT_EQ(CurrentObliquity().JD, kJ2000Day) << c.theory << " " << id;
        }
    }
}

}  // namespace
}  // namespace kestrane
