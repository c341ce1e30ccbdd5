// Rotation poles and apsis dates.

#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/Frames.h"
#include "ephemeris/Poles.h"
#include "foundation/Mathematics.h"
#include "foundation/Matrices.h"

namespace kestrane {
namespace {

// Checks pole directions and apsis dates against worked numbers. A pole comes back twice, as right
// ascension and declination in radians in the output argument and as the matching unit vector in
// the return value. Apsis dates are Julian dates found by two routes: a cycle formula for planets
// 0 to 5 and a table for 6 and 7, with -1 for no passage.
constexpr Extended J2000 = 2451545.0L;

TEST(PolesRotation, DirectionsAtJ2000) {
    struct TCase {
        int Planet;
        Extended AlphaDeg, DeltaDeg;
    };
    // Bodies 10 and -1 get zero angles with radius 1, so their result is the unit vector along X
    // and not a zero vector.
    const TCase cases[] = {
        {0, 0, 90},
        {4, 268.05L, 64.49L},
        {6, 257.43L, -15.10L},
        {7, 299.36L + 0.70L * std::sin(DegToRad(359.28L)), 43.46L - 0.51L * std::cos(DegToRad(359.28L))},
        {9, 286.13L, 63.87L},
        {10, 0, 0},
        {-1, 0, 0},
    };
    for (const TCase& c : cases) {
        TSpherical s;
        const TVector3 p = PolePosition(c.Planet, s, J2000);
        // After the cast, neighbouring doubles near 4.68 rad (268.05 deg) lie about 9e-16 apart,
        // so this tolerance asks for the same rounded double.
        EXPECT_NEAR(static_cast<double>(s.Lon), static_cast<double>(DegToRad(c.AlphaDeg)), 1e-17) << c.Planet;
        EXPECT_NEAR(static_cast<double>(s.Lat), static_cast<double>(DegToRad(c.DeltaDeg)), 1e-17) << c.Planet;
        EXPECT_EQ(s.R, 1);
        EXPECT_NEAR(static_cast<double>(VectorLength(p)), 1, 1e-18);
        EXPECT_EQ(p, SphericalToCartesian(s));
    }
    TSpherical s;
    const TVector3 none = PolePosition(10, s, 2400000.5L);
    EXPECT_NEAR(static_cast<double>(none.X), 1, 1e-18);
    EXPECT_NEAR(static_cast<double>(none.Y), 0, 1e-18);
    EXPECT_NEAR(static_cast<double>(none.Z), 0, 1e-18);
}

TEST(PolesRotation, TheEarthsPoleDriftsAndPrecessesBackToTheEquatorOfDate) {
    // A century on, the Earth's J2000 pole formula has moved by about 0.56 deg in declination...
    const Extended jd = J2000 + 36525;
    TSpherical s;
    PolePosition(0, s, jd);
    EXPECT_NEAR(static_cast<double>(RadToDeg(s.Lat)), 90 - 0.557, 1e-12);
    // ...and precessed to the equator of that date it is close to the celestial pole again.
    const TVector3 atDate = PoleAtDate(0, s, jd);
    // A Z above cos(0.01 deg) puts the pole within 0.01 deg of the celestial pole of date, against
    // 0.557 deg before precession.
    EXPECT_GT(atDate.Z, std::cos(DegToRad(0.01L)));
    // PoleAtDate leaves the shared obliquity state at the requested date, so this must be read
    // before the next call.
    EXPECT_EQ(CurrentObliquity().JD, jd);
    TSpherical same;
    // At J2000 itself the result must equal the unrotated pole exactly.
    EXPECT_EQ(PoleAtDate(5, s, J2000), PolePosition(5, same, J2000));
}

TEST(PolesApsis, CycleFormulasOfEarthToSaturn) {
    struct TCase {
        int Planet;
        bool Perihelion;
        Extended JD, Expected, Tolerance;
    };
    const TCase cases[] = {
        // The Earth at 2000 January 3 (k = 0, correction -0.6057 d).
        {0, true, J2000, 2451546.901L, 1e-3L},
        {0, true, J2000, 2451547.507L - 0.6057L, 1e-4L},
        // Venus, k = -35; Mars aphelion, k = 16.5.
        {2, true, 2443870.0L, 2443873.704L, 1e-3L},
        {3, false, 2463300.0L, 2463530.456L, 1e-3L},
        // The Earth's aphelion of 2000, k = 0.5.
        {0, false, J2000, 2451547.507L + 365.2596358L * 0.5L + 1.56e-8L * 0.25L, 1.5L},
    };
    for (const TCase& c : cases) {
        const Extended jd = c.Perihelion ? PerihelionNear(c.Planet, c.JD) : AphelionNext(c.Planet, c.JD);
        EXPECT_NEAR(static_cast<double>(jd), static_cast<double>(c.Expected), static_cast<double>(c.Tolerance))
            << c.Planet << " " << c.Perihelion;
    }
    // Every aphelion from the cycle estimate lies half a cycle from a perihelion: consecutive
    // estimates a year apart for the Earth give aphelia one orbit apart.
    const Extended a1 = AphelionNext(0, 2455000.5L), a2 = AphelionNext(0, 2455000.5L + 365.25L);
    EXPECT_NEAR(static_cast<double>(a2 - a1), 365.26, 3);
    for (int planet = 1; planet <= 5; ++planet) {
        const Extended p = PerihelionNear(planet, 2460000.5L);
        const Extended a = AphelionNext(planet, 2460000.5L);
        EXPECT_GT(p, 0) << planet;
        EXPECT_GT(a, 0) << planet;
    }
}

TEST(PolesApsis, TablesOfUranusAndNeptune) {
    struct TCase {
        int Planet;
        bool Perihelion;
        Extended JD, Expected;
    };
    // Both functions return the first table date strictly after the query: 2454888.5 gives
    // 2454889, but 2454889 itself gives 2485474. A query on or past the last entry gives -1, and
    // one before the table gives its first entry.
    const TCase cases[] = {
        {6, false, 2454889, 2485474},    {6, false, 2454888.5L, 2454889}, {6, false, 0, 643781},
        {6, false, 2976873.9L, 2976874}, {6, false, 2976874, -1},         {6, false, 3000000, -1},
        {7, false, 2451545, 2497534},    {7, false, 2982239, -1},         {6, true, 2451545, 2470034},
        {6, true, 2132413, 2132414},     {6, true, 2132414, 2163134},     {6, true, 2992620, -1},
        {7, true, 2451545, 2467138},     {7, true, 2951824, -1},          {7, true, 600000, 664135},
    };
    for (const TCase& c : cases) {
        const Extended jd = c.Perihelion ? PerihelionNear(c.Planet, c.JD) : AphelionNext(c.Planet, c.JD);
        EXPECT_EQ(jd, c.Expected) << c.Planet << " " << c.Perihelion << " " << static_cast<double>(c.JD);
    }
}

TEST(PolesApsis, NoPassagesForOtherBodies) {
    // These bodies give the same -1 as an exhausted table, so the value alone does not tell the
    // two cases apart.
    for (int planet : {8, 9, -1, 10}) {
        EXPECT_EQ(PerihelionNear(planet, J2000), -1) << planet;
        EXPECT_EQ(AphelionNext(planet, J2000), -1) << planet;
    }
}

}  // namespace
}  // namespace kestrane
