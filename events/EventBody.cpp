/*
 * Builds the descriptions of the bodies a search can take, finds one by its name and gives the
 * time scale that decides how finely it is sampled. Planets carry only an index, and their orbit
 * is looked up when the time scale is asked for; minor bodies bring their own elements.
 */
#include "events/EventBody.h"

#include <cmath>
#include "ephemeris/Elements.h"

#include "foundation/Constants.h"
#include "foundation/Text.h"

namespace kestrane {

namespace {

// The Moon's sidereal month, days.
constexpr Extended kSiderealMonth = 27.321661L;
// Gauss's gravitational constant, radians per day.
constexpr Extended kGauss = 0.01720209895L;

Extended PerihelionTimeScale(const TOrbitalElements& elements) {
    const Extended e = elements.Eccentricity;
    const Extended q = elements.SemiMajorAxis * (1 - e);
    // The tests are negated so that NaN ends here too; a parabola with a finite semi-major axis
    // has q = 0 and also gets this scale.
    if (!(q > 0) || !(e >= 0)) return 365.25L;
    // A circular orbit of 1 AU gives 2 pi / k, about 365.26 days.
    return 2 * 3.14159265358979323846L * q * std::sqrt(q) / (kGauss * std::sqrt(1 + e));
}

}  // namespace

TEventBody PlanetBody(int planet) {
    return {TEventBodyKind::Planet, planet, std::string(PlanetName(planet)), {}};
}

TEventBody MoonBody() {
    return {TEventBodyKind::Moon, 0, "Moon", {}};
}

TEventBody MinorBody(std::string name, const TOrbitalElements& elements) {
    return {TEventBodyKind::MinorBody, 0, std::move(name), elements};
}

std::vector<TEventBody> AllPlanetBodies() {
    std::vector<TEventBody> bodies;
    for (int planet = 0; planet < PlanetCount; ++planet) bodies.push_back(PlanetBody(planet));
    return bodies;
}

std::optional<TEventBody> FindEventBody(std::string_view name, const std::vector<TEventBody>& minorBodies) {
    const std::string wanted = LowerCase(std::string(name));
    for (int planet = 0; planet < PlanetCount; ++planet) {
        if (wanted == LowerCase(std::string(PlanetName(planet)))) return PlanetBody(planet);
    }
    if (wanted == "moon") return MoonBody();
    // Searched last, so a planet or the Moon wins over a minor body of the same name.
    for (const TEventBody& body : minorBodies) {
        if (wanted == LowerCase(body.Name)) return body;
    }
    return std::nullopt;
}

Extended CharacteristicPeriod(const TEventBody& body) {
    switch (body.Kind) {
        case TEventBodyKind::Planet: return PerihelionTimeScale(PlanetMeanElements(body.Planet, 0, EpochJ2000));
        case TEventBodyKind::Moon: return kSiderealMonth;
        case TEventBodyKind::MinorBody: return PerihelionTimeScale(body.Elements);
    }
    return 365.25L;
}

}  // namespace kestrane
