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
//
// Every routine takes the user's Julian Date (UT) as it stands, with no
// correction to a dynamical time scale; angles are in radians.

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

// Mean obliquity of the ecliptic.
// Given:     jd, Julian Date; t = (jd - J2000.0) / 365250 Julian millennia.
// Returned:  the mean obliquity of date, radians, with its sine and cosine.
// Notes:     a polynomial of degree 10 in t; good to about 0.01" within 1000
//            years of J2000.0 and to a few arcseconds within 10000 years.
// Reference: J. Laskar, A&A 157, 59 (1986); J. Meeus, Astronomical Algorithms,
//            eq. 22.3. Coefficients: ephemeris/data/precession.txt.
//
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

// Nutation.
// Given:     jd, Julian Date; T = (jd - J2000.0) / 36525 Julian centuries.
// Returned:  nutation in longitude dpsi and in obliquity deps, radians; Nutate
//            turns a vector from the mean to the true equator and equinox.
// Notes:     the full 106-term series (its largest term applied apart from the
//            table) with the IAU 1980 fundamental arguments of the Moon and Sun.
// Reference: P. K. Seidelmann, "1980 IAU Theory of Nutation: the final report
//            of the IAU Working Group on Nutation", Celest. Mech. 27, 79 (1982);
//            the table of S. L. Moshier's nutate.c, in
//            ephemeris/data/nutation-iau1980.txt.
//
// Refreshes the nutation cache for jd (nothing happens when jd is cached).
void Nutation(Extended jd);
const TNutationCache& CurrentNutation();
// Turns v from the mean to the true equator and equinox of jd.
void Nutate(TVector3& v, Extended jd);

// Keeps this thread's obliquity and nutation caches from its construction to
// its end: for work done on demand amid computations that rely on the cached
// values (an orbit outline computed when the drawing first needs it runs the
// satellite theories, which leave the caches at other dates). The end puts
// back the values of the kept dates, recomputed; a nutation cache that was
// empty stays as the work left it.
class TFrameCachesKept {
public:
    TFrameCachesKept() : obliquityJD_(CurrentObliquity().JD), nutationJD_(CurrentNutation().JD) {}
    ~TFrameCachesKept() {
        Obliquity(obliquityJD_);
        if (nutationJD_ != -1) Nutation(nutationJD_);
    }
    TFrameCachesKept(const TFrameCachesKept&) = delete;
    TFrameCachesKept& operator=(const TFrameCachesKept&) = delete;

private:
    Extended obliquityJD_;
    Extended nutationJD_;
};

// Precession.
// Given:     a vector (any unit) in the mean equator and equinox of one epoch,
//            or ecliptic longitude and latitude; Julian Dates of the epochs.
// Returned:  the same vector or direction referred to the other epoch.
// Notes:     Precess goes through the moving ecliptic: its node and inclination
//            on the ecliptic of J2000.0 and the general precession in longitude,
//            polynomials of degree 10 in Julian millennia made for many
//            millennia either side of J2000.0. PrecessEcliptic uses the IAU 1976
//            angles eta, Pi and p, cubic in time, for a few centuries.
// Reference: Precess: J. G. Williams, AJ 108, 711 (1994) with the long-term
//            expansions of J. Laskar, A&A 157, 59 (1986), as combined in
//            S. L. Moshier's precession routine; coefficients in
//            ephemeris/data/precession.txt. PrecessEcliptic: J. H. Lieske et
//            al., A&A 58, 1 (1977); J. Meeus, Astronomical Algorithms, eq. 21.5.
//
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
