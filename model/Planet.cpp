#include "model/Planet.h"

#include <stdexcept>
#include <string>

#include "ephemeris/Frames.h"
#include "ephemeris/PlanetPosition.h"

namespace kestrane {

namespace {

constexpr int kPluto = 8;
// The element sets of a new planet are those of 2000 January 1.0 TT.
constexpr Extended kCreationJD = 2451544.5L;

int CheckedPlanet(int planet) {
    if (planet < 0 || planet >= PlanetCount) throw std::out_of_range("planet index out of range");
    return planet;
}

// The element set a planet is drawn and tabulated with: the mean orbit of the
// date, except for Pluto, whose orbit of the date is the osculating one of the
// planetary theory, so that the drawn orbit passes through the planet.
TOrbitalElements OrbitOfDate(int planet, Extended jd) {
    return planet == kPluto ? PlanetOsculatingElements(planet, jd) : PlanetMeanElements(planet, 0, jd);
}

}  // namespace

bool PlanetRotatesRetrograde(int planet) {
    // Earth, Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto.
    static constexpr bool kRetrograde[PlanetCount] = {false, false, true, false, false, false, true, false, true};
    return kRetrograde[CheckedPlanet(planet)];
}

TPlanet::TPlanet(int planet, TColor color)
    : TOrbitalObject(std::string(PlanetName(CheckedPlanet(planet))), OrbitOfDate(CheckedPlanet(planet), kCreationJD),
                     color, planet),
      Mass(BodyMass(planet)),
      Diameter(PlanetDiameter(planet)) {}

void TPlanet::Calculate(Extended jd) {
    CalculateBody(jd);
    for (std::size_t i = 0; i < Satellites.Count(); ++i) CalculateSatellite(i, jd);
}

void TPlanet::CalculateBody(Extended jd) {
    Elements = OrbitOfDate(Id, jd);
    CalculateOrbit(jd);
    PlanetEclipticOfDate(Id, Position, polar_, jd);
}

void TPlanet::CalculateSatellite(std::size_t index, Extended jd) {
    // The planet's own position leaves the obliquity of jd in the cache. The
    // satellites' positions are those of the sequence position, outline,
    // next position, ...: each starts from the state that the outline before
    // it leaves (ObliquityDateAfter), whether or not that outline is ever
    // computed, so that no position depends on which orbits are drawn.
    Obliquity(index == 0 ? jd : Satellites[index - 1].ObliquityDateAfter(jd, true));
    Satellites[index].Calculate(jd);
}

TSpherical TPlanet::GetPolar() const {
    return polar_;
}

void TPlanet::SetSatellitesColor(TColor color) {
    for (const auto& satellite : Satellites) satellite->Color = color;
}

TSatellite* TPlanet::FindSatellite(std::int32_t id) const {
    TSatellite* found = nullptr;
    for (const auto& satellite : Satellites)
        if (satellite->Id == id) found = satellite.get();
    return found;
}

}  // namespace kestrane
