// Obliquity, ecliptic turns, nutation and precession.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ephemeris/Frames.h"
#include "foundation/Errors.h"
#include "foundation/Mathematics.h"
#include "foundation/Matrices.h"

namespace kestrane {
namespace {

// Obliquity and Nutation compute values for a date and leave them in caches that CurrentObliquity
// and CurrentNutation read back. The ecliptic turns take no date and use whatever obliquity was
// set last, so the order of calls decides their result. Nutate and Precess take a date and move
// the obliquity cache themselves, except that Precess at J2000 leaves it alone. The tests
// therefore check the cached date after a call as well as the returned vector.
constexpr Extended J2000 = 2451545.0L;

Extended Arcsec(Extended radians) {
    return radians / ArcsecToRad;
}

// Both sides are rounded to double before they are compared. Doubles near 0.5 lie about 1e-16
// apart, so a tolerance such as 1e-18 there asks for the same double.
void ExpectNear(const TVector3& a, const TVector3& b, Extended tolerance) {
    EXPECT_NEAR(static_cast<double>(a.X), static_cast<double>(b.X), static_cast<double>(tolerance));
    EXPECT_NEAR(static_cast<double>(a.Y), static_cast<double>(b.Y), static_cast<double>(tolerance));
    EXPECT_NEAR(static_cast<double>(a.Z), static_cast<double>(b.Z), static_cast<double>(tolerance));
}

// Difference of two angles reduced to (-pi, pi].
Extended AngleDifference(Extended a, Extended b) {
    return NormalizePi(a - b);
}

// Sees the initial caches only if nothing has called Obliquity or Nutation before it, so it must
// run ahead of the tests that do.
TEST(FramesObliquity, CachesStartPrimedAndEmpty) {
    EXPECT_EQ(CurrentObliquity().JD, 2451544.5L);
    // A date of -1 marks a nutation cache that has not been filled.
    EXPECT_EQ(CurrentNutation().JD, -1);
    // Taken by value before the call, so that the comparison is between the initial value and the
    // one for the same date after Obliquity, which must match exactly.
    const Extended primed = CurrentObliquity().Eps;
    Obliquity(2451544.5L);
    EXPECT_EQ(CurrentObliquity().Eps, primed);
}

TEST(FramesObliquity, MeanObliquityAtJ2000AndItsDrift) {
    Obliquity(J2000);
    const TObliquityCache& e = CurrentObliquity();
    EXPECT_EQ(e.JD, J2000);
    EXPECT_NEAR(static_cast<double>(Arcsec(e.Eps)), 84381.448, 1e-9);
    EXPECT_NEAR(static_cast<double>(e.CosEps), static_cast<double>(std::cos(e.Eps)), 1e-18);
    EXPECT_NEAR(static_cast<double>(e.SinEps), static_cast<double>(std::sin(e.Eps)), 1e-18);
    // A century later it agrees with the IAU 1976 cubic, 84381.448 - 46.8150 - 0.00059 + 0.001813,
    // to the few milliarcseconds by which the two expansions differ.
    Obliquity(J2000 + 36525);
    EXPECT_NEAR(static_cast<double>(Arcsec(CurrentObliquity().Eps)), 84334.634223, 0.01);
}

TEST(FramesEclipticTurn, UsesCurrentObliquityAndRoundTrips) {
    Obliquity(J2000);
    const Extended eps = CurrentObliquity().Eps;
    TSpherical s;
    // The ecliptic north pole lies at right ascension 18h, declination 90 deg - eps.
    const TVector3 pole = EclipticToEquatorial({0, 0, 1}, s);
    ExpectNear(pole, {0, -std::sin(eps), std::cos(eps)}, 1e-18L);
    // Right ascension 18h is 270 degrees; the longitude comes back as -90, the same direction.
    EXPECT_NEAR(static_cast<double>(s.Lon), static_cast<double>(-Pi / 2), 1e-18);
    EXPECT_NEAR(static_cast<double>(s.Lat), static_cast<double>(Pi / 2 - eps), 1e-17);

    const TVector3 v = {0.3L, -1.2L, 0.7L};
    for (Extended jd : {J2000, 0.0L, 3000000.0L}) {
        // The two turns cancel only under one and the same obliquity, so it is set once per date
        // and left alone until the checks are done.
        Obliquity(jd);
        ExpectNear(EquatorialToEclipticVector(EclipticToEquatorialVector(v)), v, 1e-17L);
        TSpherical s1, s2;
        const TVector3 w = EquatorialToEcliptic(v, s1);
        // The form that also fills a TSpherical must return exactly the vector of the plain form.
        EXPECT_EQ(w, EquatorialToEclipticVector(v));
        EXPECT_NEAR(static_cast<double>(s1.R), static_cast<double>(VectorLength(v)), 1e-17);
        s2 = EquatorialToEclipticSpherical(CartesianToSpherical(v));
        EXPECT_NEAR(static_cast<double>(s2.Lon), static_cast<double>(s1.Lon), 1e-17);
        EXPECT_NEAR(static_cast<double>(s2.Lat), static_cast<double>(s1.Lat), 1e-17);
    }
}

TEST(FramesEclipticTurn, ZeroVectorHasNoDirection) {
    TSpherical s;
    EXPECT_THROW(EclipticToEquatorial({0, 0, 0}, s), EInvalidOp);
    EXPECT_THROW(EquatorialToEcliptic({0, 0, 0}, s), EInvalidOp);
    // Raises even at J2000, where precession is the identity, because the spherical output still
    // needs a direction.
    EXPECT_THROW(Precess({0, 0, 0}, 1, s, J2000), EInvalidOp);
    EXPECT_THROW(Precess({0, 0, 0}, -1, s, 2400000.5L), EInvalidOp);
}

struct TNutationCheck {
    Extended JD, DPsi, DEps;  // arcseconds
};

// The check values listed in the nutation data file's header.
std::vector<TNutationCheck> NutationCheckValues() {
    std::ifstream in(std::string(KX_SOURCE_DIR) + "/ephemeris/data/nutation-iau1980.txt");
    std::vector<TNutationCheck> checks;
    std::string line;
    bool inChecks = false;
    while (std::getline(in, line)) {
        if (line.find("Check values") != std::string::npos) inChecks = true;
        // Numbers ahead of the "Check values" line are ignored, and after it only comment lines
        // count, so the coefficient rows are never taken for checks.
        if (!inChecks || line.size() < 2 || line[0] != '#') continue;
        std::istringstream fields(line.substr(1));
        TNutationCheck c;
        // Prose lines fail to parse as three numbers and drop out here; text after the third
        // number is ignored.
        if (fields >> c.JD >> c.DPsi >> c.DEps) checks.push_back(c);
    }
    return checks;
}

TEST(FramesNutation, MatchesCheckValuesAndCachesTheDate) {
    const std::vector<TNutationCheck> checks = NutationCheckValues();
    // A file that cannot be opened gives an empty list, and the loop below would then pass without
    // checking anything.
    ASSERT_GE(checks.size(), 7u);
    for (const TNutationCheck& c : checks) {
        Nutation(c.JD);
        const TNutationCache& n = CurrentNutation();
        EXPECT_EQ(n.JD, c.JD);
        EXPECT_NEAR(static_cast<double>(Arcsec(n.DPsi)), static_cast<double>(c.DPsi), 1e-6) << "jd " << c.JD;
        EXPECT_NEAR(static_cast<double>(Arcsec(n.DEps)), static_cast<double>(c.DEps), 1e-6) << "jd " << c.JD;
    }
    Nutation(J2000);
    // A copy, not a reference: the second call for the same date must reproduce these values bit
    // for bit, which a reference into the cache could not show.
    const TNutationCache first = CurrentNutation();
    EXPECT_NEAR(static_cast<double>(Arcsec(first.DPsi)), -13.923, 1e-3);
    EXPECT_NEAR(static_cast<double>(Arcsec(first.DEps)), -5.774, 1e-3);
    Nutation(J2000);
    EXPECT_EQ(CurrentNutation().DPsi, first.DPsi);
    EXPECT_EQ(CurrentNutation().DEps, first.DEps);
}

TEST(FramesNutation, NutateIsTheRotationThroughTheTrueEquator) {
    const TVector3 v = {0.6L, -0.48L, 0.64L};
    for (Extended jd : {J2000, 2415020.5L, 2460676.5L}) {
        // Nutate changes its argument in place, so v is kept for the matrix route.
        TVector3 w = v;
        Nutate(w, jd);
        EXPECT_EQ(CurrentObliquity().JD, jd);
        const Extended eps = CurrentObliquity().Eps;
        // Nutation is not called here: Nutate itself must have left the shifts for jd in this
        // cache, or the matrix below is built from another date.
        const TNutationCache& n = CurrentNutation();
        // Mean equator -> mean ecliptic -> shift of the equinox by dpsi -> true equator.
        const TMatrix4 m = MatrixMultiply(MatrixMultiply(RotationMatrix(0, eps + n.DEps), RotationMatrix(2, n.DPsi)),
                                          RotationMatrix(0, -eps));
        ExpectNear(w, TransformPoint(v, m), 1e-18L);
    }
}

TEST(FramesPrecession, IdentityAtJ2000ForEitherDirection) {
    const TVector3 v = {0.1L, 0.9L, -0.4L};
    for (int direction : {1, -1}) {
        // Sets a date other than J2000, so that a call that moved the cache to J2000 would be
        // noticed below.
        Obliquity(2400000.5L);
        TSpherical s;
        EXPECT_EQ(Precess(v, direction, s, J2000), v);
        EXPECT_EQ(s, CartesianToSpherical(v));
        EXPECT_EQ(CurrentObliquity().JD, 2400000.5L);  // the identity does not touch the cache
    }
}

TEST(FramesPrecession, RoundTripAndObliquityLeftAtTheTargetDate) {
    const TVector3 v = {0.3L, -0.8L, 0.52L};
    for (Extended jd : {2451545.5L, 2415020.5L, 2488069.5L, 1721423.5L, 625307.5L}) {
        TSpherical s;
        // Direction 1 goes from jd to J2000 and -1 from J2000 to jd. The cache ends at the date
        // arrived at, so an ecliptic turn made next uses the obliquity that fits the result.
        const TVector3 toJ2000 = Precess(v, 1, s, jd);
        EXPECT_EQ(CurrentObliquity().JD, J2000);
        EXPECT_NEAR(static_cast<double>(s.R), static_cast<double>(VectorLength(v)), 1e-17);
        const TVector3 back = Precess(toJ2000, -1, s, jd);
        EXPECT_EQ(CurrentObliquity().JD, jd);
        ExpectNear(back, v, 1e-17L);
    }
}

TEST(FramesPrecession, StarFromJ2000ToAnotherDate) {
    // theta Persei (with its proper motion to the date), J2000.0 to 2028 Nov 13.19, against the
    // IAU 1976 precession. The expansion here has a general precession about 0.003" per year
    // slower, 0.1" in longitude over these 29 years, hence the tolerance.
    TSpherical star{DegToRad(41.054063L), DegToRad(49.227750L), 1};
    TSpherical s;
    Precess(SphericalToCartesian(star), -1, s, 2462088.69L);
    // 5e-5 degrees is 0.18 arcseconds, which leaves room for the 0.1 described above.
    EXPECT_NEAR(static_cast<double>(RadToDeg(s.Lon)), 41.547214, 5e-5);
    EXPECT_NEAR(static_cast<double>(RadToDeg(s.Lat)), 49.348483, 5e-5);
}

TEST(FramesPrecession, EpochsGoThroughJ2000) {
    const TVector3 v = {-0.2L, 0.5L, 0.84L};
    TSpherical s, s1;
    const TVector3 w = PrecessEpochs(v, s, 2415020.5L, 2488069.5L);
    const TVector3 expected = Precess(Precess(v, 1, s1, 2415020.5L), -1, s1, 2488069.5L);
    // Zero tolerance: the direct call must equal the two steps through J2000, and like them leave
    // the cache at the final epoch.
    ExpectNear(w, expected, 0);
    EXPECT_EQ(s, s1);
    EXPECT_EQ(CurrentObliquity().JD, 2488069.5L);
}

TEST(FramesPrecessEcliptic, SameEpochKeepsTheDirectionWithNonPositiveLongitude) {
    for (Extended lon : {0.0L, 1.0L, 3.0L, -2.5L, 6.2L, 7.0L}) {
        const TSpherical s{lon, 0.3L, 2.5L};
        TSpherical s2;
        const TVector3 w = PrecessEcliptic(s, s2, 2440000.5L, 2440000.5L);
        // Longitudes come back in (-2 pi, 0]: 1.0 returns as about -5.283 and 7.0 as about -5.566.
        // Callers must reduce before comparing, as the AngleDifference check below does.
        EXPECT_LE(s2.Lon, 0);
        EXPECT_GT(s2.Lon, -TwoPi);
        EXPECT_NEAR(static_cast<double>(AngleDifference(s2.Lon, lon)), 0, 1e-15);
        EXPECT_NEAR(static_cast<double>(s2.Lat), 0.3, 1e-15);
        EXPECT_EQ(s2.R, 2.5L);
        EXPECT_EQ(w, SphericalToCartesian(s2));
    }
}

TEST(FramesPrecessEcliptic, PlanetFromJ2000ToAntiquity) {
    // Venus, J2000.0 ecliptic coordinates, precessed to -214 June 30.0.
    const TSpherical s{DegToRad(149.48194L), DegToRad(1.76549L), 0.7L};
    TSpherical s2;
    PrecessEcliptic(s, s2, J2000, 1643074.5L);
    // 118.704 degrees comes back as about -241.296, so a plain subtraction would be off by a full
    // turn.
    EXPECT_NEAR(static_cast<double>(RadToDeg(AngleDifference(s2.Lon, DegToRad(118.704L)))), 0, 1e-3);
    EXPECT_NEAR(static_cast<double>(RadToDeg(s2.Lat)), 1.615, 1e-3);
}

TEST(FramesPrecessEcliptic, TwoStepsAgreeWithOne) {
    // From 1900 to 2100 directly and through J2000.0: the expansions in the starting
    // epoch agree to well below a milliarcsecond.
    const TSpherical s{DegToRad(200.0L), DegToRad(-3.0L), 1};
    TSpherical direct, atJ2000, twoSteps;
    PrecessEcliptic(s, direct, 2415020.0L, 2488070.0L);
    PrecessEcliptic(s, atJ2000, 2415020.0L, J2000);
    // The non-positive longitude of the first step goes straight in as input, without being
    // reduced first.
    PrecessEcliptic(atJ2000, twoSteps, J2000, 2488070.0L);
    EXPECT_NEAR(static_cast<double>(Arcsec(AngleDifference(direct.Lon, twoSteps.Lon))), 0, 1e-4);
    EXPECT_NEAR(static_cast<double>(Arcsec(direct.Lat - twoSteps.Lat)), 0, 1e-4);
    // Two centuries of precession: about 2.8 deg in longitude.
    EXPECT_NEAR(static_cast<double>(RadToDeg(AngleDifference(direct.Lon, s.Lon))), 2.794, 0.01);
}

}  // namespace
}  // namespace kestrane
