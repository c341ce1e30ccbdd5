// Uranus's satellites: identifier range, obliquity cache, semi-major axes from
// the catalogue periods, mean longitudes in Uranus's equator, orbit planes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ephemeris/Elements.h"
#include "ephemeris/Frames.h"
#include "ephemeris/Poles.h"
#include "ephemeris/SatelliteCatalogue.h"
#include "ephemeris/Satellites.h"
#include "foundation/Mathematics.h"
#include "foundation/Matrices.h"

namespace kestrane {
namespace {

constexpr Extended kJ2000Day = 2451544.5L;
constexpr Extended kB1950 = 2433282.5L;
constexpr Extended kEpoch = 2444239.5L;  // t = 0 of the series
constexpr Extended kKmPerAU = 149597870.7L;

TVector3 Position(int id, Extended jd) {
    Obliquity(kJ2000Day);
    return UranusSatellitePosition(id, jd);
}

// A result of the theory taken back to Uranus's equator: x towards the
// equator's ascending node on the Earth's equator of B1950.0.
TVector3 InUranusEquator(const TVector3& eclipticJ2000) {
    Obliquity(kJ2000Day);
    TSpherical unused;
    TVector3 v = PrecessEpochs(EclipticToEquatorialVector(eclipticJ2000), unused, kJ2000Day, kB1950);
    RotateVector(2, v, DegToRad(-166.6067L));
    RotateVector(0, v, DegToRad(-74.968L));
    return v;
}

TEST(UranusSatellites, ResultDoesNotDependOnTheCacheOnEntry) {
    // The Uranus theory works in the Earth's equator: no ecliptic turn before
    // the precession, so the obliquity held on entry does not matter.
    Obliquity(2300000.5L);
    const TVector3 a = UranusSatellitePosition(172, 2455000.5L);
    Obliquity(kJ2000Day);
    EXPECT_EQ(UranusSatellitePosition(172, 2455000.5L), a);
}

TEST(UranusSatellites, MirandasSemiMajorAxisFollowsFromItsPeriod) {
    // Kepler's third law with the catalogue period and Uranus's mass.
    const Extended P = 1.41347925L * 86400;
    const Extended a =
        std::cbrt(P * P * (1 + 7.5e-7L) * 6.6722e-11L * BodyMass(6) / 39.47841760435743L) / 149597870000.0L;
    // Half the sum of the least and greatest distance over one revolution;
    // Miranda's eccentricity pair turns a little within the revolution, which
    // leaves about 1e-4 of a.
    Extended least = 1, greatest = 0;
    for (int k = 0; k < 2000; ++k) {
        const Extended r = VectorLength(Position(170, kEpoch + k * 1.41347925L / 2000));
        least = std::min(least, r);
        greatest = std::max(greatest, r);
    }
    EXPECT_NEAR((least + greatest) / 2 / a, 1, 2e-4L);
    EXPECT_NEAR(a * kKmPerAU, 129911, 2);  // and not the catalogue's 129390 km
}

TEST(UranusSatellites, MeanLongitudesAreCountedFromTheDescendingNodeOfUranussEquator) {
    // Titania's and Oberon's mean longitudes are linear; at t = 0 they are
    // 0.85635879 and -0.9155918 radians. Their orbits lie within a tenth of a
    // degree of the equator, so the longitude of the position there is the mean
    // longitude within the equation of centre (2e, under 0.3 degrees). The
    // theory counts it from the equator's descending node on the Earth's
    // equator: from the ascending node the satellite stands half a turn further.
    struct Case {
        int id;
        Extended lambda0, rate;  // radians, radians per day
    };
    for (const Case& c : {Case{173, 0.85635879L, 0.72171851L}, Case{174, -0.9155918L, 0.46669212L}}) {
        for (Extended t : {0.0L, 1000.25L, -7000.5L, 20000.75L}) {
            const TVector3 v = InUranusEquator(Position(c.id, kEpoch + t));
            const Extended lambda = c.lambda0 + c.rate * t;
            EXPECT_NEAR(RadToDeg(NormalizePi(std::atan2(v.Y, v.X) - lambda - Pi)), 0, 0.3L) << c.id << " t " << t;
            EXPECT_LT(std::fabs(v.Z) / VectorLength(v), DegToRad(0.15L)) << c.id << " t " << t;
        }
    }
}

TEST(UranusSatellites, OrbitsCircleUranusInTheSenseOfItsRotation) {
    // Uranus turns backwards: the satellites' angular momentum points away from
    // the IAU north pole (RA 257.43, Dec -15.10), within each orbit's tilt to
    // the equator (Miranda 4.3 degrees, the others below 0.2) and the theory's
    // own placing of the equator (within a degree of the IAU pole).
    for (int id = 170; id <= 174; ++id) {
        for (int k = 0; k <= 10; ++k) {
            const Extended jd = kB1950 + k * 3652.5L;
            const TVector3 p = Position(id, jd);
            const TVector3 q = Position(id, jd + FindSatelliteConstants(id)->Period / 50);
            TVector3 h{p.Y * q.Z - p.Z * q.Y, p.Z * q.X - p.X * q.Z, p.X * q.Y - p.Y * q.X};
            h = VectorScale(h, 1 / VectorLength(h));
            Obliquity(kJ2000Day);
            TSpherical unused;
            const TVector3 pole = EquatorialToEclipticVector(PolePosition(6, unused, jd));
            const Extended angle = RadToDeg(std::acos(-(h.X * pole.X + h.Y * pole.Y + h.Z * pole.Z)));
            EXPECT_LT(angle, id == 170 ? 5.5L : 1.0L) << id << " decade " << k;
        }
    }
}

TEST(UranusSatellites, DistancesStayNearTheCatalogueAxesEveryDecade) {
    for (int id = 170; id <= 174; ++id) {
        const Extended axisKm = FindSatelliteConstants(id)->SemiMajorAxis;
        for (int k = 0; k <= 10; ++k) {
            const Extended r = VectorLength(Position(id, kB1950 + k * 3652.5L)) * kKmPerAU;
            EXPECT_NEAR(r / axisKm, 1, 0.01L) << id << " decade " << k;
        }
    }
}

}  // namespace
}  // namespace kestrane
