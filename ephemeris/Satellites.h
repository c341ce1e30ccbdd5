#pragma once
// Planetocentric positions of the satellites of Jupiter (140..143), Saturn
// (156..167) and Uranus (170..174), in the ecliptic and equinox of J2000.0, AU.
// An identifier outside the operation's range gives the zero vector. Each
// non-zero result leaves the obliquity cache holding the mean obliquity of
// JD 2451544.5.

#include "foundation/Types.h"

namespace kestrane {

// The date the results are precessed to, 2000 January 1.0, half a day before
// J2000.0: the common conversion below refers every theory to it.
constexpr Extended SatelliteFrameJD = 2451544.5L;

// Every theory takes the user's Julian Date (UT) as its time, counted from an
// epoch of its own, and returns the planetocentric vector in AU through the
// common conversion below. Angles inside the theories are degrees.

// Io, Europa, Ganymede, Callisto (140..143).
// Given:     jd; t = jd - 2443000.5 days.
// Returned:  radius, longitude and latitude in Jupiter's equator from series in
//            the mean longitudes, perijoves and nodes, turned through Jupiter's
//            orbit to the ecliptic of B1950.0.
// Reference: the principal periodic terms of J. H. Lieske's theory of the
//            Galilean satellites (A&A 56, 333, 1977; epoch JD 2443000.5);
//            J. Meeus, Astronomical Algorithms, ch. 44, abridges its later
//            version E5 with slightly other constants.
TVector3 JupiterSatellitePosition(int id, Extended jd);

// Mimas .. Helene (156..162) and Rhea .. Phoebe (163..167).
// Given:     jd; times from the epochs of the formulas (JD 2411093.0, 2411368.0,
//            2409786.0, 2415020.0, 2433282.5) in days, Julian years or centuries.
// Returned:  an element set of the date moved on its Kepler ellipse (Elements.h),
//            in the ecliptic and equinox of B1950.0: the inner seven from mean
//            orbits on Saturn's equator (pole from Poles.h), Rhea, Titan and
//            Hyperion from element formulas on that equator, Iapetus and Phoebe
//            referred to the ecliptic directly.
// Notes:     Telesto and Calypso move on Tethys's orbit 60 degrees ahead and
//            behind, Helene on Dione's 60 degrees ahead.
// Reference: classical closed element formulas; they share their time
//            arguments with those collected in J. Meeus, Astronomical
//            Algorithms, ch. 46 (after G. Dourneau, 1987, and D. Harper and
//            D. B. Taylor, A&A 268, 326, 1993), but not all their coefficients;
//            the publication of each set is not recorded with the code.
TVector3 SaturnSatellitePosition(int id, Extended jd);
TVector3 SaturnInnerSatellite(int id, Extended jd);  // ecliptic and equinox of B1950.0
TVector3 SaturnOuterSatellite(int id, Extended jd);  // ecliptic and equinox of B1950.0

// Miranda, Ariel, Umbriel, Titania, Oberon (170..174).
// Given:     jd; t = jd - 2444239.5 days.
// Returned:  mean longitudes and the (k, h) eccentricity and (q, p) inclination
//            series in Uranus's equator made into an element set (semi-major
//            axis from Kepler's third law with the catalogue period), moved on
//            its Kepler ellipse in that equator and turned to the Earth's
//            equator of B1950.0.
// Reference: the GUST86 theory of the Uranian satellites, J. Laskar and
//            R. A. Jacobson, A&A 188, 212 (1987), in the truncated form of the
//            Explanatory Supplement to the Astronomical Almanac.
TVector3 UranusSatellitePosition(int id, Extended jd);

// v turned by angle radians about axis 0, 1 or 2 (RotationMatrix and TransformPoint).
void RotateVector(int axis, TVector3& v, Extended angle);
// x += sign c cos(angle); y += sign c sin(angle); angle in radians.
void AddPeriodicTerm(int sign, Extended& x, Extended& y, Extended angle, Extended c);

// The conversion that ends every theory. Ecliptic of B1950.0 -> ecliptic of
// J2000.0: to the equator with the obliquity the cache holds on entry, then
// as below.
TVector3 SatelliteEclipticB1950ToJ2000(const TVector3& v);
// Equator of B1950.0 -> ecliptic of J2000.0: precession from JD 2433282.5 to
// JD 2451544.5, then to the ecliptic with the obliquity of JD 2451544.5, which
// the precession leaves in the cache.
TVector3 SatelliteEquatorialB1950ToJ2000(const TVector3& v);

}  // namespace kestrane
