/*
 * Brings positions, centres and dates of trajectory data to the heliocentric J2000 ecliptic and to
 * dynamical time. ToEclipticJ2000 turns a vector by way of the equators, and HeliocentricCentre
 * gives the offset to add when the vector is not measured from the Sun. HeliocentricCentre takes
 * its date already on the theories' time argument, so a caller runs ToDynamicalTime first. The
 * constants and the leap-second table are fixed at compile time.
 */
#include "model/TrajectoryFrames.h"

#include <array>

#include "ephemeris/Elements.h"
#include "ephemeris/Frames.h"
#include "ephemeris/PlanetPosition.h"
#include "foundation/Constants.h"
#include "foundation/DatesAndTimes.h"
#include "foundation/Mathematics.h"
#include "foundation/Matrices.h"

namespace kestrane {

namespace {

constexpr Extended RadiansPerArcsecond = Pi / (180.0L * 3600.0L);

// Rotation of the B1950 equator into the J2000 equator: the transpose of the
// J2000-to-B1950 rotation R3(1152.84248596724") R2(-1002.26108439117")
// R3(1153.04066200330") (rotations of the axes), as active rotations.
TMatrix4 B1950ToJ2000() {
    const auto turn = [](int axis, Extended arcseconds) {
        return RotationMatrix(axis, arcseconds * RadiansPerArcsecond);
    };
    // Rotations about different axes do not commute, so the sequence of factors matters. The two
    // angles about axis 2 differ by only 0.2", so exchanging them would give an error that is
    // easily overlooked.
    return MatrixMultiply(MatrixMultiply(turn(2, 1153.04066200330L), turn(1, -1002.26108439117L)),
                          turn(2, 1152.84248596724L));
}

// Both frames share the X axis, which points to the equinox, so X stays unchanged. The equator's
// pole (0, 0, 1) becomes about (0, 0.398, 0.917) for J2000.
TVector3 EquatorToEcliptic(const TVector3& v, Extended obliquity) {
    return TransformPoint(v, RotationMatrix(0, -obliquity));
}

TVector3 EclipticToEquator(const TVector3& v, Extended obliquity) {
    return TransformPoint(v, RotationMatrix(0, obliquity));
}

// Leap seconds: from the first day of (year, month) UTC, TAI - UTC is seconds.
struct TLeapSecond {
    int Year, Month, Seconds;
};
// Rows must stay in ascending date order, because LeapSeconds stops at the first row later than
// its date. A new row goes at the end and the array size grows with it; a size too large would
// leave rows of zeros.
constexpr std::array<TLeapSecond, 28> LeapSecondTable = {{
    {1972, 1, 10}, {1972, 7, 11}, {1973, 1, 12}, {1974, 1, 13}, {1975, 1, 14}, {1976, 1, 15}, {1977, 1, 16},
    {1978, 1, 17}, {1979, 1, 18}, {1980, 1, 19}, {1981, 7, 20}, {1982, 7, 21}, {1983, 7, 22}, {1985, 7, 23},
    {1988, 1, 24}, {1990, 1, 25}, {1991, 1, 26}, {1992, 7, 27}, {1993, 7, 28}, {1994, 7, 29}, {1996, 1, 30},
    {1997, 7, 31}, {1999, 1, 32}, {2006, 1, 33}, {2009, 1, 34}, {2012, 7, 35}, {2015, 7, 36}, {2017, 1, 37},
}};

Extended FirstOfMonth(int year, int month) {
    TDateRec r;
    r.Year = year;
    r.Month = month;
    r.Day = 1;
    return DateRecToJD(r);
}

// TT - TAI, seconds.
constexpr Extended TTMinusTAI = 32.184L;
// TAI - GPS time, seconds.
constexpr Extended TAIMinusGPS = 19.0L;
// IAU 2006 Resolution B3 and IAU 2000 Resolution B1.9: TDB = TCB - LB (JD_TCB
// - T0) 86400 s + TDB0; TT = TCG - LG (JD_TCG - T0) 86400 s.
constexpr Extended LB = 1.550519768e-8L;
constexpr Extended LG = 6.969290134e-10L;
constexpr Extended TDB0Seconds = -6.55e-5L;
constexpr Extended T0 = 2443144.5003725L;

}  // namespace

const Extended ObliquityJ2000 = 84381.448L * RadiansPerArcsecond;
const Extended ObliquityB1950 = 84404.8362512L * RadiansPerArcsecond;

TVector3 ToEclipticJ2000(const TVector3& v, TTrajectoryFrame frame) {
    switch (frame) {
        case TTrajectoryFrame::EclipticJ2000: return v;
        case TTrajectoryFrame::EquatorJ2000: return EquatorToEcliptic(v, ObliquityJ2000);
        case TTrajectoryFrame::EclipticB1950:
            // The precession matrix links the two equators, not the ecliptics, so the vector first
            // goes to the B1950 equator with that epoch's obliquity and leaves the J2000 equator
            // with the other one.
            return EquatorToEcliptic(TransformPoint(EclipticToEquator(v, ObliquityB1950), B1950ToJ2000()),
                                     ObliquityJ2000);
        case TTrajectoryFrame::EquatorB1950:
            return EquatorToEcliptic(TransformPoint(v, B1950ToJ2000()), ObliquityJ2000);
    }
    return v;
}

int CentrePlanet(TTrajectoryCentre centre) {
    const int value = static_cast<int>(centre);
    return value >= 0 && value <= 8 ? value : -1;
}

std::string CentreName(TTrajectoryCentre centre) {
    // Indexed by planet number, so the Earth stands first and the order must match the indexes of
    // CentrePlanet.
    static const char* const planets[] = {"the Earth", "Mercury", "Venus",   "Mars", "Jupiter",
                                          "Saturn",    "Uranus",  "Neptune", "Pluto"};
    switch (centre) {
        case TTrajectoryCentre::Sun: return "the Sun";
        case TTrajectoryCentre::SolarSystemBarycentre: return "the solar-system barycentre";
        case TTrajectoryCentre::EarthMoonBarycentre: return "the Earth-Moon barycentre";
    }
    const int planet = CentrePlanet(centre);
    return planet >= 0 ? planets[planet] : "an unknown centre";
}

TVector3 HeliocentricCentre(TTrajectoryCentre centre, Extended jd) {
    // Declared ahead of the theory calls so that it is destroyed after the last of them.
    TFrameCachesKept kept;
    // The theory's heliocentric J2000 equatorial vector of planet p, AU; the
    // Earth's index gives the Earth-Moon barycentre.
    const auto theory = [jd](int planet) {
        TVector3 rect, sph;
        CallPlanetTheory(planet, rect, sph, jd);
        return rect;
    };
    TVector3 equatorial;
    if (centre == TTrajectoryCentre::Sun) return {};
    if (centre == TTrajectoryCentre::EarthMoonBarycentre) {
        equatorial = theory(0);
    } else if (centre == TTrajectoryCentre::SolarSystemBarycentre) {
        // The Sun sits at the origin, so its mass enters the total but adds nothing to the sum.
        // Jupiter, with about 1/1047 of the Sun's mass at 5.2 AU, alone moves the result by some
        // 0.005 AU.
        Extended total = BodyMass(9);
        for (int planet = 0; planet <= 8; ++planet) {
            // The Earth-Moon barycentre carries the mass of both.
            const Extended mass = planet == 0 ? BodyMass(0) + BodyMass(10) : BodyMass(planet);
            equatorial = VectorAdd(equatorial, VectorScale(theory(planet), mass));
            total += mass;
        }
        equatorial = VectorScale(equatorial, 1 / total);
    } else if (CentrePlanet(centre) == 0) {
        // The Earth itself needs its own route, since index 0 of the theory gives the Earth-Moon
        // barycentre, some 4,700 km from the Earth's centre.
        TSpherical sph;
        PlanetPosition(0, true, true, jd, 1, false, equatorial, sph);
    } else {
        equatorial = theory(CentrePlanet(centre));
    }
    return EquatorToEcliptic(equatorial, ObliquityJ2000);
}

std::string TimeScaleName(TTimeScale scale) {
    switch (scale) {
        case TTimeScale::TDB: return "TDB";
        case TTimeScale::TT: return "TT";
        case TTimeScale::TAI: return "TAI";
        case TTimeScale::GPS: return "GPS";
        case TTimeScale::UTC: return "UTC";
        case TTimeScale::UT1: return "UT1";
        case TTimeScale::TCB: return "TCB";
        case TTimeScale::TCG: return "TCG";
    }
    return "?";
}

// Keeps the value of the last row not later than the date; a date equal to a row's start already
// takes the new value. JD 2451545.0 passes the 1999 row and stops at 2006, giving 32, so
// ToDynamicalTime adds 64.184 s to that UTC date.
std::optional<int> LeapSeconds(Extended jdUtc) {
    std::optional<int> seconds;
    for (const TLeapSecond& step : LeapSecondTable) {
        if (jdUtc < FirstOfMonth(step.Year, step.Month)) break;
        seconds = step.Seconds;
    }
    return seconds;
}

std::optional<Extended> ToDynamicalTime(Extended jd, TTimeScale scale) {
    const auto plusSeconds = [jd](Extended seconds) { return jd + seconds / SecondsPerDay; };
    switch (scale) {
        case TTimeScale::TDB:
        case TTimeScale::TT: return jd;
        case TTimeScale::TAI: return plusSeconds(TTMinusTAI);
        case TTimeScale::GPS: return plusSeconds(TAIMinusGPS + TTMinusTAI);
        case TTimeScale::UTC:
        case TTimeScale::UT1: {
            const std::optional<int> leap = LeapSeconds(jd);
            if (!leap) return std::nullopt;
            return plusSeconds(*leap + TTMinusTAI);
        }
        // The rate applies to the days elapsed since T0, turned into seconds because plusSeconds
        // divides them back. At JD 2451545.0 a TCB date moves about 11.25 s earlier, a TCG date
        // about 0.51 s.
        case TTimeScale::TCB: return plusSeconds(-LB * (jd - T0) * SecondsPerDay + TDB0Seconds);
        case TTimeScale::TCG: return plusSeconds(-LG * (jd - T0) * SecondsPerDay);
    }
    return jd;
}

}  // namespace kestrane
