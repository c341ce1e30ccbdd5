#pragma once
// The frames, centres and time scales in which trajectory files (ephemeris
// service vector tables, orbit ephemeris messages) give their positions, and
// the turns that bring a position into the frame of spacecraft files:
// heliocentric, ecliptic and mean equinox of J2000.0, AU, on the time
// argument of the theories (a dynamical time, TT or TDB; the theories take
// the Julian Date as given, foundation/Constants.h).

#include <optional>
#include <string>

#include "foundation/Types.h"

namespace kestrane {

// Obliquity of the ecliptic of J2000.0 (IAU 1976, 84381.448"), radians: the
// angle between the ICRF/EME2000 equator and the J2000 ecliptic plane that
// ephemeris services use for their ecliptic frame.
extern const Extended ObliquityJ2000;
// Obliquity of the ecliptic of B1950.0 with respect to the B1950 (FK4)
// equator, 84404.8362512", radians, as ephemeris services state it for
// their "Ecliptic of B1950.0" frame.
extern const Extended ObliquityB1950;

enum class TTrajectoryFrame {
    EclipticJ2000,  // ecliptic and mean equinox of J2000.0
    EquatorJ2000,   // ICRF, EME2000, J2000 (differ by less than 0.1")
    EclipticB1950,  // ecliptic and mean equinox of B1950.0
    EquatorB1950,   // mean equator and equinox of B1950.0 (FK4 without E-terms)
};

// Turns a vector (position or velocity, any unit) of `frame` into the
// ecliptic of J2000.0. The B1950 equator is turned with the rotation from
// J2000 to B1950 of the IAU 1976 precession (Euler angles 1153.04066200330",
// -1002.26108439117", 1152.84248596724", as the SPICE toolkit defines the
// frame "B1950"), transposed.
TVector3 ToEclipticJ2000(const TVector3& v, TTrajectoryFrame frame);

// The centre of a trajectory: the Sun, the solar-system barycentre, the
// Earth-Moon barycentre, or a planet (its system's barycentre is taken as the
// planet: they differ by less than 100 km except for Pluto, about 2,100 km).
enum class TTrajectoryCentre { Sun = -1, SolarSystemBarycentre = -2, EarthMoonBarycentre = -3 };
// Planet centres are the planet indexes 0 (Earth) .. 8 (Pluto) as the value.
inline TTrajectoryCentre PlanetCentre(int planet) {
    return static_cast<TTrajectoryCentre>(planet);
}
// The planet index of a planet centre, else -1.
int CentrePlanet(TTrajectoryCentre centre);
std::string CentreName(TTrajectoryCentre centre);

// Heliocentric position of the centre, ecliptic of J2000.0, AU, for the Julian
// Date jd on the theories' time argument: the Sun zero, the planets and the
// Earth-Moon barycentre from the planetary theory (the Earth without the
// Moon's share), the barycentre as the mass-weighted mean of the Sun and the
// planets (minor bodies left out: below 1,000 km). Leaves the frame caches of
// the theories as they were.
TVector3 HeliocentricCentre(TTrajectoryCentre centre, Extended jd);

// Time scales of trajectory files.
enum class TTimeScale { TDB, TT, TAI, GPS, UTC, UT1, TCB, TCG };
std::string TimeScaleName(TTimeScale scale);

// The Julian Date jd of `scale` on the theories' time argument (TDB; TT is
// taken as TDB, within 2 ms). UTC adds the leap seconds of its date (from
// 1972; UT1 is taken as UTC, within 0.9 s); TCB and TCG follow the IAU 2006
// defining relations. Empty for UTC or UT1 before 1972, which had no whole
// leap seconds.
std::optional<Extended> ToDynamicalTime(Extended jd, TTimeScale scale);

// TAI - UTC in seconds at the UTC Julian Date jd (1972 January 1 onward);
// empty before 1972.
std::optional<int> LeapSeconds(Extended jdUtc);

}  // namespace kestrane
