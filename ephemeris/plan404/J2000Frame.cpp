/*
 * Converts a spherical position to rectangular coordinates and turns it from the ecliptic to the
 * equator.
 */
#include "ephemeris/plan404/J2000Frame.h"

#include <utility>

namespace kestrane {

TVector3 PolarToRectangular(const TSpherical& polar) {
    Extended sinLon, cosLon, sinLat, cosLat;
    SinCos(polar.Lon, sinLon, cosLon);
    SinCos(polar.Lat, sinLat, cosLat);
    return {polar.R * cosLat * cosLon, polar.R * cosLat * sinLon, polar.R * sinLat};
}

TVector3 EclipticToEquatorialJ2000(const TVector3& ecliptic) {
    // The angle is constant, so its sine and cosine are computed once, on the first call.
    static const auto [sinEps, cosEps] = [] {
        Extended s, c;
        SinCos(ObliquityJ2000, s, c);
        return std::pair{s, c};
    }();
    return {ecliptic.X, ecliptic.Y * cosEps - ecliptic.Z * sinEps, ecliptic.Y * sinEps + ecliptic.Z * cosEps};
}

}  // namespace kestrane
