#pragma once
// Astronomical constants shared by the theories and the windows, each with its
// unit and source. A theory built on a value of its own keeps that value as a
// named constant of the theory, with the reason (the lunar series' astronomical
// unit in ephemeris/Moon.h, the planetary series' time scale in plan404).

#include "foundation/Types.h"

namespace kestrane {

// The epoch J2000.0, 2000 January 1 12:00 TT, as a Julian Date (IAU 1976; SOFA
// DJ00). The theories count time from it in the user's Julian Date (UT) as
// given, without a correction to a dynamical time scale.
constexpr Extended EpochJ2000 = 2451545.0L;

// Days per Julian year, century and millennium (SOFA DJY, DJC, DJM).
constexpr Extended DaysPerJulianYear = 365.25L;
constexpr Extended DaysPerJulianCentury = 36525.0L;
constexpr Extended DaysPerJulianMillennium = 365250.0L;

// Gauss's gravitational constant k = 0.01720209895 rad/day in degrees per
// day: the mean daily motion of a body at 1 AU about the Sun (IAU 1976). Its
// square (in radians) is the Sun's GM in AU^3/day^2; n = k / a^1.5.
constexpr Extended GaussianDailyMotionDegrees = 0.9856076686L;

// Seconds per day (SOFA DAYSEC).
constexpr Extended SecondsPerDay = 86400.0L;

// The astronomical unit in km as IAU 2012 Resolution B2 fixed it
// (149597870700 m exactly; ERFA DAU); modern ephemerides such as JPL's give
// their kilometres with it.
constexpr Extended AstronomicalUnitKm = 149597870.7L;

// The astronomical unit in km of the IAU (1976) System of Astronomical
// Constants, A = 1.49597870e11 m: the unit in which the monitor and the
// satellites show kilometres and the Uranus theory turns metres into AU. Kept
// rather than the 2012 value (0.7 km, 5e-9 more) so that every kilometre
// figure shown stays as it was.
constexpr Extended AstronomicalUnitKmIau1976 = 149597870.0L;

}  // namespace kestrane
