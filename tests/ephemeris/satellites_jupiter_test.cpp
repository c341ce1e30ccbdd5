// Jupiter's satellites: identifier range, obliquity cache, and positions
// against two independent sources.

#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/Frames.h"
#include "ephemeris/Poles.h"
#include "ephemeris/Satellites.h"
#include "foundation/Mathematics.h"
#include "foundation/Matrices.h"

namespace kestrane {
namespace {

constexpr Extended kJ2000Day = 2451544.5L;

TEST(JupiterSatellites, OnlyTheFirstTurnOfTheConversionSeesTheCache) {
    // The same call twice with the same cache gives the same vector; another
    // obliquity on entry turns the B1950 ecliptic vector slightly differently.
    Obliquity(kJ2000Day);
    const TVector3 a = JupiterSatellitePosition(143, 2455000.5L);
    const TVector3 b = JupiterSatellitePosition(143, 2455000.5L);
    EXPECT_EQ(a, b);
    Obliquity(2000000.5L);  // about 1200 years earlier: a visibly larger obliquity
    const TVector3 c = JupiterSatellitePosition(143, 2455000.5L);
    EXPECT_GT(VectorLength(VectorSub(a, c)), 1e-7L);
    EXPECT_NEAR(VectorLength(a), VectorLength(c), 1e-15L);
}

// Jupiter-centred positions in the ecliptic and equinox of J2000.0 (AU) from an
// independent implementation of the L1.2 theory (Lainey, Duriez and Vienne),
// evaluated at the same Julian Dates. JD 2443000.5 is the epoch of the series
// here (t = 0).
struct ReferencePosition {
    Extended jd;
    int id;
    TVector3 p;
};
constexpr ReferencePosition kL12[] = {
    {2433282.5L, 140, {4.475456021e-4L, 2.791964149e-3L, 1.048968496e-4L}},
    {2433282.5L, 141, {4.084530832e-3L, -1.832723674e-3L, -4.167359507e-5L}},
    {2433282.5L, 142, {6.922623791e-3L, 1.812773006e-3L, 1.571203672e-4L}},
    {2433282.5L, 143, {1.157130378e-2L, -4.717995664e-3L, -4.155863858e-5L}},
    {2443000.5L, 140, {-8.031299864e-4L, 2.710413447e-3L, 8.611000409e-5L}},
    {2443000.5L, 141, {-4.495075861e-3L, 2.049278922e-4L, -2.021910607e-5L}},
    {2443000.5L, 142, {-3.694884062e-3L, 6.128737636e-3L, 1.642058394e-4L}},
    {2443000.5L, 143, {8.847571299e-4L, 1.257821581e-2L, 4.390307828e-4L}},
    {2451545.0L, 140, {2.672102647e-3L, 8.638564392e-4L, 7.106234574e-5L}},
    {2451545.0L, 141, {-3.751242243e-3L, -2.379861144e-3L, -1.200196752e-4L}},
    {2451545.0L, 142, {-5.489515820e-3L, -4.581626371e-3L, -2.304279466e-4L}},
    {2451545.0L, 143, {2.172580873e-3L, 1.238221752e-2L, 4.335781087e-4L}},
    {2469807.5L, 140, {2.019530309e-3L, -1.967780222e-3L, -4.214862045e-5L}},
    {2469807.5L, 141, {4.014249928e-5L, 4.451787461e-3L, 1.815383616e-4L}},
    {2469807.5L, 142, {2.967736336e-3L, 6.496386776e-3L, 2.802615450e-4L}},
    {2469807.5L, 143, {-1.266235140e-2L, -2.709205525e-4L, -1.760984486e-4L}},
};

TEST(JupiterSatellites, AgreeWithAnIndependentTheoryFrom1950To2050) {
    // The two theories differ by up to about 2000 km (1.4e-5 AU) over the
    // century. Leaving sigma in radians where it enters the longitudes moves
    // Europa and Callisto by 10^4 km; tilting the planes the other way round
    // moves Callisto's height by 10^5 km.
    for (const ReferencePosition& r : kL12) {
        Obliquity(kJ2000Day);
        const TVector3 p = JupiterSatellitePosition(r.id, r.jd);
        EXPECT_LT(VectorLength(VectorSub(p, r.p)), 2e-5L) << r.id << " at " << static_cast<double>(r.jd);
        EXPECT_NEAR(p.Z, r.p.Z, 6e-6L) << r.id << " at " << static_cast<double>(r.jd);
    }
}

TEST(JupiterSatellites, ApparentConfigurationOf1992December16) {
    // J. Meeus, Astronomical Algorithms, example 44.b: for 1992 December 16,
    // 0h UT, apparent rectangular coordinates in Jupiter's equatorial radii,
    // X towards the west along Jupiter's equator, Y towards its north pole.
    // Jupiter's apparent geocentric direction (ecliptic J2000.0) and distance
    // for that instant, and TT = UT + 59 s.
    const TVector3 toJupiter{-0.978277629L, -0.206164914L, 0.021654284L};
    const Extended delta = 5.661607L;
    const Extended jd = 2448972.500684L - delta * 0.0057755183L;  // light time
    const Extended radius = 0.002819347L / 5.90569L;              // Io's a in radii
    Obliquity(kJ2000Day);
    TSpherical unused;
    const TVector3 pole = EquatorialToEclipticVector(PolePosition(4, unused, jd));
    const auto dot = [](const TVector3& a, const TVector3& b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; };
    TVector3 north = VectorSub(pole, VectorScale(toJupiter, dot(pole, toJupiter)));
    north = VectorScale(north, 1 / VectorLength(north));
    const TVector3 west{toJupiter.Y * north.Z - toJupiter.Z * north.Y, toJupiter.Z * north.X - toJupiter.X * north.Z,
                        toJupiter.X * north.Y - toJupiter.Y * north.X};
    struct Expected {
        int id;
        Extended X, Y;
    };
    for (const Expected& e : {Expected{140, -3.4502L, 0.2137L}, Expected{141, 7.4418L, 0.2752L},
                              Expected{142, 1.2011L, 0.5900L}, Expected{143, 7.0720L, 1.0291L}}) {
        const TVector3 p = JupiterSatellitePosition(e.id, jd);
        EXPECT_NEAR(dot(p, west) / radius, e.X, 0.02L) << e.id;
        EXPECT_NEAR(dot(p, north) / radius, e.Y, 0.02L) << e.id;
    }
}

TEST(JupiterSatellites, DistancesStayNearTheCatalogueAxesEveryDecade) {
    constexpr Extended kmPerAU = 149597870.7L;
    const Extended axisKm[] = {422000, 671000, 1070000, 1883000};
    for (int year = 1950; year <= 2050; year += 10) {
        const Extended jd = 2433282.5L + (year - 1950) * 365.25L;
        for (int id = 140; id <= 143; ++id) {
            const Extended r = VectorLength(JupiterSatellitePosition(id, jd)) * kmPerAU;
            EXPECT_NEAR(r / axisKm[id - 140], 1, 0.02L) << id << " in " << year;
        }
    }
}

}  // namespace
}  // namespace kestrane
