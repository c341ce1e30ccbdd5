#pragma once
// The bodies whose events are searched: the planets (the Earth among them),
// the Moon and named minor bodies, each with the name it is listed under.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/OrbitalElements.h"
#include "foundation/Types.h"

namespace kestrane {

enum class TEventBodyKind { Planet, Moon, MinorBody };

struct TEventBody {
    TEventBodyKind Kind = TEventBodyKind::Planet;
    int Planet = 0;             // planet index 0 Earth .. 8 Pluto (planets only)
    std::string Name;           // "Mars", "Moon", a minor body's catalogue name
    TOrbitalElements Elements;  // minor bodies: mean elements, ecliptic and equinox J2000.0

    bool IsEarth() const { return Kind == TEventBodyKind::Planet && Planet == 0; }
    friend bool operator==(const TEventBody&, const TEventBody&) = default;
};

// The planet with index 0..8.
TEventBody PlanetBody(int planet);
TEventBody MoonBody();
TEventBody MinorBody(std::string name, const TOrbitalElements& elements);

// Mercury .. Pluto and the Earth, in planet-index order (Earth first).
std::vector<TEventBody> AllPlanetBodies();

// The body of `name` (any letter case) among the planets, the Moon and
// `minorBodies`; nothing when no body has that name.
std::optional<TEventBody> FindEventBody(std::string_view name, const std::vector<TEventBody>& minorBodies);

// The time scale of the body's fastest motion, days: the period of a circular
// orbit at its perihelion speed, 2 pi q^1.5 / (k sqrt(1 + e)) with Gauss's k
// (a planet's mean orbit of J2000.0; Mercury 57 days), so that a comet near
// the Sun is sampled as finely as its passage needs; the Moon's sidereal month.
Extended CharacteristicPeriod(const TEventBody& body);

}  // namespace kestrane
