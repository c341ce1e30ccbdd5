// Mean obliquity of the ecliptic (Laskar's expansion) with its one-date cache,
// and the turns between ecliptic and equator that use the cached value.

#include <cmath>
#include <vector>

#include "ephemeris/DataRows.h"
#include "ephemeris/Frames.h"
#include "foundation/Constants.h"
#include "foundation/Errors.h"
#include "foundation/Mathematics.h"
#include "foundation/Matrices.h"

extern const char kxPrecessionText[];

namespace kestrane {

namespace {

// The date the cache holds before any caller asks for one.
constexpr Extended kPrimedJD = 2451544.5L;

// Coefficients of the obliquity in arcseconds, by power of Julian millennia.
const std::vector<Extended>& ObliquityCoefficients() {
    static const std::vector<Extended> coefficients =
        DataPolynomial(DataRows(kxPrecessionText), "obliquity", "precession table");
    return coefficients;
}

TObliquityCache ComputeObliquity(Extended jd) {
    const std::vector<Extended>& a = ObliquityCoefficients();
    const Extended t = (jd - EpochJ2000) / DaysPerJulianMillennium;
    Extended arcsec = 0;
    for (auto k = a.rbegin(); k != a.rend(); ++k) arcsec = arcsec * t + *k;
    TObliquityCache cache;
    cache.JD = jd;
    cache.Eps = arcsec * ArcsecToRad;
    SinCos(cache.Eps, cache.SinEps, cache.CosEps);
    return cache;
}

// One cache per thread, primed on first use: the callers on one thread see the
// sequence of states they rely on, and threads that compute separate bodies
// (the engine spreads planets and satellites over cores) do not disturb it.
TObliquityCache& Cache() {
    static thread_local TObliquityCache cache = ComputeObliquity(kPrimedJD);
    return cache;
}

}  // namespace

void Obliquity(Extended jd) {
    TObliquityCache& cache = Cache();
    if (jd == cache.JD) return;
    cache = ComputeObliquity(jd);
}

const TObliquityCache& CurrentObliquity() {
    return Cache();
}

TSpherical SphericalOf(const TVector3& w) {
    TSpherical s;
    s.R = VectorLength(w);
    if (s.R == 0) throw EInvalidOp("Invalid floating point operation: direction of the zero vector");
    s.Lon = ArcTan2(w.Y, w.X);
    s.Lat = ArcSin(w.Z / s.R);
    return s;
}

TVector3 EclipticToEquatorialVector(const TVector3& v) {
    const TObliquityCache& e = Cache();
    return {v.X, v.Y * e.CosEps - v.Z * e.SinEps, v.Y * e.SinEps + v.Z * e.CosEps};
}

TVector3 EquatorialToEclipticVector(const TVector3& v) {
    const TObliquityCache& e = Cache();
    return {v.X, v.Y * e.CosEps + v.Z * e.SinEps, -v.Y * e.SinEps + v.Z * e.CosEps};
}

TVector3 EclipticToEquatorial(const TVector3& v, TSpherical& s) {
    const TVector3 w = EclipticToEquatorialVector(v);
    s = SphericalOf(w);
    return w;
}

TVector3 EquatorialToEcliptic(const TVector3& v, TSpherical& s) {
    const TVector3 w = EquatorialToEclipticVector(v);
    s = SphericalOf(w);
    return w;
}

TSpherical EquatorialToEclipticSpherical(const TSpherical& s) {
    TSpherical s2;
    EquatorialToEcliptic(SphericalToCartesian(s), s2);
    return s2;
}

TVector3 EquatorialToEclipticOfDate(const TVector3& p, bool addNutation, TSpherical& s) {
    TVector3 cart = EquatorialToEcliptic(p, s);
    if (addNutation) {
        s.Lon += CurrentNutation().DPsi;
        Extended sinLon, cosLon, sinLat, cosLat;
        SinCos(s.Lon, sinLon, cosLon);
        SinCos(s.Lat, sinLat, cosLat);
        cart = {s.R * cosLat * cosLon, s.R * cosLat * sinLon, s.R * sinLat};
    }
    return cart;
}

}  // namespace kestrane
