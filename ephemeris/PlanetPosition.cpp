// The bridge to the planetary theory: one call per planet and date, the Earth
// separated from the Earth-Moon barycentre, the J2000 equatorial vector
// precessed to the date and given in the ecliptic (with nutation) or equator.

#include "ephemeris/PlanetPosition.h"

#include "ephemeris/Frames.h"
#include "ephemeris/Moon.h"
#include "ephemeris/plan404/Plan404.h"
#include "foundation/Matrices.h"

namespace kestrane {

namespace {

constexpr int kEarth = 0;
constexpr int kPlanetCount = 9;
// Body numbers of the theory by planet index; its body 3 is the Earth-Moon barycentre.
constexpr std::int32_t kTheoryBody[kPlanetCount] = {3, 1, 2, 4, 5, 6, 7, 8, 9};

}  // namespace

void CallPlanetTheory(int planet, TVector3& rect, TVector3& sph, Extended jd) {
    rect = {};
    sph = {};
    if (planet < 0 || planet >= kPlanetCount) return;
    TPlan404Data data{};
    data.JD = static_cast<double>(jd);
    data.Body = kTheoryBody[planet];
    Plan404(&data);  // its status is not used: the record is taken as it comes back
    rect = {data.Rectangular[0], data.Rectangular[1], data.Rectangular[2]};
    sph = {data.Spherical[0], data.Spherical[1], data.Spherical[2]};
}

void PlanetPosition(int planet, bool correctToTrue, bool keepJ2000, Extended jd, int frame, bool nutate, TVector3& cart,
                    TSpherical& sph) {
    TVector3 p, theorySph;
    CallPlanetTheory(planet, p, theorySph, jd);
    sph = {theorySph.X, theorySph.Y, theorySph.Z};

    if (correctToTrue && planet == kEarth) {
        // The barycentre less mu times the geocentric Moon is the Earth's centre.
        TVector3 moon;
        TSpherical moonSph;
        MoonPosition(correctToTrue, true, 1, jd, false, moon, moonSph);
        p = {p.X - EarthMoonMassFraction * moon.X, p.Y - EarthMoonMassFraction * moon.Y,
             p.Z - EarthMoonMassFraction * moon.Z};
    }

    Obliquity(jd);
    if (!keepJ2000) p = Precess(p, -1, sph, jd);
    cart = p;

    const bool withNutation = correctToTrue && nutate;
    if (frame == 0) {
        if (withNutation) {
            // Only refreshes the nutation in longitude of jd.
            TVector3 refresh = cart;
            Nutate(refresh, jd);
        }
        cart = EquatorialToEclipticOfDate(p, withNutation, sph);
    } else if (frame == 1) {
        if (withNutation) Nutate(cart, jd);
        sph = SphericalOf(cart);
    }
}

void PlanetEclipticOfDate(int planet, TVector3& cart, TSpherical& sph, Extended jd) {
    PlanetPosition(planet, CorrectToTrue, false, jd, 0, ApplyNutation, cart, sph);
}

TOrbitalElements PlanetOsculatingElements(int planet, Extended jd) {
    // The velocity comes from the theory's positions in its fixed J2000 frame,
    // turned to the ecliptic of jd like the position: differencing positions
    // of date would add the turning of the equinox (50" a year) as a motion.
    // Five-point central differences an eighth of a day apart, around the date
    // as the theory receives it (a double, so that the offsets are exact):
    // errors below 1e-9 of the velocity from Mercury to Pluto.
    const Extended t0 = static_cast<double>(jd);
    constexpr Extended h = 0.125L;  // days
    auto j2000 = [&](Extended t) {
        TVector3 p;
        TSpherical unused;
        PlanetPosition(planet, CorrectToTrue, true, t, -1, false, p, unused);
        return p;
    };
    const TVector3 near = VectorSub(j2000(t0 + h), j2000(t0 - h));
    const TVector3 far = VectorSub(j2000(t0 + 2 * h), j2000(t0 - 2 * h));
    TVector3 velocity = VectorScale(VectorSub(VectorScale(near, 8), far), 1 / (12 * h));
    TSpherical unused;
    const bool withNutation = CorrectToTrue && ApplyNutation;
    Obliquity(jd);
    if (withNutation) Nutation(jd);
    velocity = EquatorialToEclipticOfDate(Precess(velocity, -1, unused, jd), withNutation, unused);

    // Last, so that the caches end as PlanetEclipticOfDate leaves them.
    TVector3 position;
    PlanetEclipticOfDate(planet, position, unused, jd);
    return OsculatingElements(position, velocity, jd);
}

}  // namespace kestrane
