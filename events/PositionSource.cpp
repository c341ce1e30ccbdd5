// The positions of the picture for the event finder, all in the ecliptic and
// equinox of date with the nutation in longitude.

#include "events/PositionSource.h"

#include "ephemeris/Elements.h"
#include "ephemeris/Frames.h"
#include "ephemeris/Moon.h"
#include "ephemeris/PlanetPosition.h"
#include "foundation/DatesAndTimes.h"
#include "foundation/Mathematics.h"

namespace kestrane {

namespace {

// Obliquity of the ecliptic of J2000.0, 84381.448", the frame of the elements.
constexpr Extended kObliquityJ2000 = 84381.448L / 3600 * 0.017453292519943295769L;

// Ecliptic and equinox of J2000.0 -> mean equator and equinox of J2000.0.
TVector3 EclipticJ2000ToEquatorial(const TVector3& v) {
    Extended s, c;
    SinCos(kObliquityJ2000, s, c);
    return {v.X, c * v.Y - s * v.Z, s * v.Y + c * v.Z};
}

TVector3 MinorBodyOfDate(const TOrbitalElements& elements, Extended jd) {
    if (!IsElliptic(elements)) return {};
    const TVector3 j2000 = EclipticJ2000ToEquatorial(ElementsToPosition(elements, jd));
    TSpherical unused;
    const TVector3 ofDate = Precess(j2000, -1, unused, jd);
    Obliquity(jd);
    Nutation(jd);
    return EquatorialToEclipticOfDate(ofDate, true, unused);
}

}  // namespace

TVector3 TTheoryPositionSource::Heliocentric(const TEventBody& body, Extended jd) const {
    TVector3 cart;
    TSpherical sph;
    switch (body.Kind) {
        case TEventBodyKind::Planet: PlanetEclipticOfDate(body.Planet, cart, sph, jd); return cart;
        case TEventBodyKind::Moon: {
            TVector3 earth, moon;
            PlanetEclipticOfDate(0, earth, sph, jd);
            MoonEclipticOfDate(moon, sph, jd);
            return {earth.X + moon.X, earth.Y + moon.Y, earth.Z + moon.Z};
        }
        case TEventBodyKind::MinorBody: return MinorBodyOfDate(body.Elements, jd);
    }
    return {};
}

Extended EventsMinJD() {
    return DateRecToJD(TDateRec{1, 1, -1350, 0, 0, 0, 0});
}

Extended EventsMaxJD() {
    return DateRecToJD(TDateRec{31, 12, 3000, 23, 59, 59, 0});
}

}  // namespace kestrane
