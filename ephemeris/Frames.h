#pragma once
// Frame machinery: mean obliquity, ecliptic/equator turns, IAU 1980 nutation,
// precession between J2000.0 and any date and between two epochs.
//
// Two shared caches hold the most recent obliquity and nutation. The ecliptic
// turns take no date: they use the obliquity of the most recent Obliquity()
// call, and callers (planets, the Moon, the satellites) rely on which value
// that is after each call. The obliquity cache starts primed for JD 2451544.5;
// the nutation cache starts empty.
//
// Each thread has caches of its own, without locks: the sequence of states that
// the callers rely on holds per thread, and a new thread starts with the primed
// obliquity and an empty nutation cache.

#include "foundation/Types.h"

namespace kestrane {

struct TObliquityCache {
    Extended JD;   // date of the cached value
    Extended Eps;  // mean obliquity, radians
    Extended CosEps;
    Extended SinEps;
};
struct TNutationCache {
    Extended JD;    // -1 before the first computation
    Extended DPsi;  // nutation in longitude, radians
    Extended DEps;  // nutation in obliquity, radians
};

// Refreshes the obliquity cache for jd (nothing happens when jd is cached).
void Obliquity(Extended jd);
const TObliquityCache& CurrentObliquity();

// R = length, Lon = ArcTan2(Y, X), Lat = ArcSin(Z/R): the spherical output of
// the frame turns. The zero vector raises EInvalidOp (0/0).
TSpherical SphericalOf(const TVector3& w);

// Ecliptic <-> equator with the cached obliquity; s = (first angle, second angle, R) of the result.
TVector3 EclipticToEquatorial(const TVector3& v, TSpherical& s);
TVector3 EquatorialToEcliptic(const TVector3& v, TSpherical& s);
TVector3 EclipticToEquatorialVector(const TVector3& v);
TVector3 EquatorialToEclipticVector(const TVector3& v);
TSpherical EquatorialToEclipticSpherical(const TSpherical& s);
// The last step of the planets and the Moon: p (mean equator of date) turned
// to the mean ecliptic with the cached obliquity, s its (Lon, Lat, R); with
// addNutation the cached nutation in longitude is added to s.Lon and the
// returned vector is rebuilt from s.
TVector3 EquatorialToEclipticOfDate(const TVector3& p, bool addNutation, TSpherical& s);

// Refreshes the nutation cache for jd (nothing happens when jd is cached).
void Nutation(Extended jd);
const TNutationCache& CurrentNutation();
// Turns v from the mean to the true equator and equinox of jd.
void Nutate(TVector3& v, Extended jd);

// direction +1: mean equator and equinox of jd -> J2000.0; any other value:
// J2000.0 -> jd. s = (right ascension, declination, R) of the result. Leaves
// the obliquity cache holding the value of the target date (J2000.0 for +1,
// jd otherwise), except that jd = 2451545.0 is the identity and leaves the
// cache untouched.
TVector3 Precess(const TVector3& v, int direction, TSpherical& s, Extended jd);
// Precess(+1, fromJd) followed by Precess(-1, toJd).
TVector3 PrecessEpochs(const TVector3& v, TSpherical& s, Extended fromJd, Extended toJd);
// Ecliptic longitude/latitude of the equinox of fromJd precessed to toJd;
// s2.Lon lies in (-2 pi, 0]; returns the Cartesian form of s2.
TVector3 PrecessEcliptic(const TSpherical& s, TSpherical& s2, Extended fromJd, Extended toJd);

}  // namespace kestrane
