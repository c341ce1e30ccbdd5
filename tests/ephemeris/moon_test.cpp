// The lunar series against reference positions, and the frames of MoonPosition.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ephemeris/Frames.h"
#include "ephemeris/Moon.h"
#include "foundation/Mathematics.h"
#include "foundation/Matrices.h"

namespace kestrane {
namespace {

constexpr Extended J2000 = 2451545.0L;
// Converts the AU distances of MoonPosition back to the kilometres of the check file. At some
// 384,400 km a relative difference of 1e-13 in this constant already moves the Moon by 4e-8 km,
// more than the 1e-8 km allowed below, so it must match the library's own value.
constexpr Extended AstronomicalUnitKm = 149597870.66L;

struct TMoonCheck {
    Extended JD, Lon, Lat, DistanceKm;  // mean ecliptic and equinox of date, radians and km
};

// A file that cannot be opened gives an empty list and a row with an unreadable field is dropped,
// both without an error. The count asserted in the first test is what notices either; a bare loop
// over the list would pass with no rows at all.
std::vector<TMoonCheck> MoonCheckValues() {
    std::ifstream in(std::string(KX_SOURCE_DIR) + "/ephemeris/data/moon/check-values.csv");
    std::vector<TMoonCheck> checks;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line[0] == 'j') continue;
        for (char& c : line)
            if (c == ',') c = ' ';
        std::istringstream fields(line);
        TMoonCheck c;
        if (fields >> c.JD >> c.Lon >> c.Lat >> c.DistanceKm) checks.push_back(c);
    }
    return checks;
}

// Wrapping the difference makes a longitude just below a full turn and one just above zero count
// as close neighbours.
Extended AngleDifference(Extended a, Extended b) {
    return NormalizePi(a - b);
}

TEST(MoonSeries, MatchesTheReferencePositions) {
    const std::vector<TMoonCheck> checks = MoonCheckValues();
    ASSERT_EQ(checks.size(), 17u);
    for (const TMoonCheck& c : checks) {
        const TSpherical m = LunarCoordinates(c.JD);
        EXPECT_NEAR(static_cast<double>(AngleDifference(m.Lon, c.Lon)), 0, 1e-14) << "jd " << c.JD;
        EXPECT_NEAR(static_cast<double>(m.Lat), static_cast<double>(c.Lat), 1e-15) << "jd " << c.JD;
        EXPECT_NEAR(static_cast<double>(m.R), static_cast<double>(c.DistanceKm), 1e-8) << "jd " << c.JD;
    }
}

TEST(MoonSeries, DistanceStaysWithinPerigeeAndApogee) {
    Extended nearest = 1e9L, farthest = 0;
    // 1800 to 2400; the step is not a divisor of the month, so perigees and apogees of all kinds are met.
    for (Extended jd = 2378496.5L; jd < 2597641.5L; jd += 3.1L) {
        const Extended r = LunarCoordinates(jd).R;
        nearest = std::min(nearest, r);
        farthest = std::max(farthest, r);
    }
    // Each extreme is bounded from both sides: the outer limits catch a distance out of range, the
    // inner ones a sweep that never came near an extreme perigee or apogee.
    EXPECT_GT(nearest, 356300);
    EXPECT_LT(nearest, 358000);
    EXPECT_LT(farthest, 406800);
    EXPECT_GT(farthest, 405500);
}

TEST(MoonPosition, EclipticOfDateWithoutNutationIsTheSeries) {
    for (const TMoonCheck& c : MoonCheckValues()) {
        TVector3 cart;
        TSpherical sph;
        // The second argument asks for J2000 instead of the date, the third picks the frame (0
        // ecliptic, 1 equatorial), and nutation is applied when both the first and the last are
        // true.
        MoonPosition(true, false, 0, c.JD, false, cart, sph);
        EXPECT_NEAR(static_cast<double>(AngleDifference(sph.Lon, c.Lon)), 0, 1e-14) << "jd " << c.JD;
        EXPECT_NEAR(static_cast<double>(sph.Lat), static_cast<double>(c.Lat), 1e-14) << "jd " << c.JD;
        EXPECT_NEAR(static_cast<double>(sph.R * AstronomicalUnitKm), static_cast<double>(c.DistanceKm), 1e-8);
        EXPECT_NEAR(static_cast<double>(VectorLength(cart)), static_cast<double>(sph.R), 1e-19);
        // The obliquity is state kept between calls, and MoonPosition leaves it computed for the
        // date it was given.
        EXPECT_EQ(CurrentObliquity().JD, c.JD);
    }
}

TEST(MoonPosition, EclipticOfDateAddsTheNutationInLongitude) {
    for (Extended jd : {J2000, 2460676.5L, 2415020.0L}) {
        TVector3 mean, cart;
        TSpherical meanSph, sph;
        MoonPosition(true, false, 0, jd, false, mean, meanSph);
        MoonEclipticOfDate(cart, sph, jd);
        // Fills the state that CurrentNutation reads, so it has to run for this date before the
        // comparison.
        Nutation(jd);
        // The plain difference holds only because the longitude is not wrapped again after the
        // nutation is added; hence NormalizePi where it is compared with atan2 below.
        EXPECT_NEAR(static_cast<double>(sph.Lon - meanSph.Lon), static_cast<double>(CurrentNutation().DPsi), 1e-18);
        EXPECT_EQ(sph.Lat, meanSph.Lat);
        EXPECT_EQ(sph.R, meanSph.R);
        // In kilometres these limits are about 356,000 and 406,900, which shows that R is in AU
        // here.
        EXPECT_GT(sph.R, 0.00238L);
        EXPECT_LT(sph.R, 0.00272L);
        EXPECT_NEAR(static_cast<double>(cart.Z), static_cast<double>(sph.R * std::sin(sph.Lat)), 1e-19);
        EXPECT_NEAR(static_cast<double>(std::atan2(cart.Y, cart.X)), static_cast<double>(NormalizePi(sph.Lon)), 1e-15);
    }
}

TEST(MoonPosition, EquatorialFramesAndJ2000) {
    for (Extended jd : {J2000, 2460676.5L}) {
        // Any frame other than 0 and 1 hands back the mean equatorial vector.
        TVector3 ofDate, j2000, equatorial, trueEquatorial;
        TSpherical s, s2000, sEq, sTrue;
        MoonPosition(true, false, 2, jd, false, ofDate, s);
        MoonPosition(true, true, 2, jd, false, j2000, s2000);
        TSpherical expected;
        const TVector3 precessed = Precess(ofDate, 1, expected, jd);
        EXPECT_EQ(j2000, precessed);
        EXPECT_EQ(s2000, expected);
        // At the epoch itself precession has to be an exact identity, without even a rounding
        // error.
        if (jd == J2000) {
            EXPECT_EQ(j2000, ofDate);
        }

        MoonPosition(true, false, 1, jd, false, equatorial, sEq);
        EXPECT_EQ(equatorial, ofDate);
        EXPECT_EQ(sEq, SphericalOf(ofDate));
        MoonPosition(true, false, 1, jd, true, trueEquatorial, sTrue);
        // Nutate changes its argument in place; the copy keeps ofDate for the last comparison.
        TVector3 nutated = ofDate;
        Nutate(nutated, jd);
        EXPECT_EQ(trueEquatorial, nutated);
        // Nutation needs both switches.
        MoonPosition(false, false, 1, jd, true, trueEquatorial, sTrue);
        EXPECT_EQ(trueEquatorial, ofDate);
    }
}

}  // namespace
}  // namespace kestrane
