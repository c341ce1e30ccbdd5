#pragma once
// Where the event finder takes its positions from. One small interface, so
// that another motion of the minor bodies (or a time scale other than the
// date as given) plugs in without touching the finder.
//
// Given:     a body and jd, the Julian Date that the theories take (the user's
//            UT as it stands, as the picture uses it).
// Returned:  the geometric heliocentric position of the body, AU, ecliptic and
//            equinox of date with the nutation in longitude, as the planets of
//            the picture have it; no light time or aberration.
// Notes:     implementations are called from several threads at once.

#include "events/EventBody.h"
#include "foundation/Types.h"

namespace kestrane {

class TPositionSource {
public:
    virtual ~TPositionSource() = default;
    virtual TVector3 Heliocentric(const TEventBody& body, Extended jd) const = 0;
};

// The positions the picture shows today: the planets and the Earth from the
// planetary theory (ephemeris/PlanetPosition.h), the Moon from the lunar
// series added to the Earth, minor bodies on their Kepler ellipse, turned
// from the ecliptic of J2000.0 of their elements to the ecliptic of date so
// that their longitudes compare with the planets'.
class TTheoryPositionSource : public TPositionSource {
public:
    TVector3 Heliocentric(const TEventBody& body, Extended jd) const override;
};

// The Julian Dates for which all theories hold (the fit span of the inner
// planets' series, 1350 BC .. AD 3000).
Extended EventsMinJD();
Extended EventsMaxJD();

}  // namespace kestrane
