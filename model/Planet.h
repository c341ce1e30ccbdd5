#pragma once
// A major planet: accurate position from the planetary theory, outline from
// its mean orbit of the date (Pluto: its osculating orbit of the date),
// physical constants, and the satellites it owns.

#include <cstddef>
#include <cstdint>

#include "model/OrbitalObjects.h"
#include "model/SatelliteObjects.h"

namespace kestrane {

// True for the planets that turn retrograde (Venus, Uranus, Pluto); index 0..8.
bool PlanetRotatesRetrograde(int planet);

class TPlanet : public TOrbitalObject {
public:
    // planet 0..8 (std::out_of_range otherwise): name, elements of JD 2451544.5
    // (as Calculate takes them), mass and diameter; no satellites. Position and
    // outline stay zero until Calculate.
    TPlanet(int planet, TColor color);

    // Elements of jd (the mean orbit; Pluto's osculating orbit from the
    // planetary theory), from which the Kepler outline follows, then the
    // accurate heliocentric position in the ecliptic and equinox of jd; last
    // the satellites in list order (their outlines follow on first use).
    void Calculate(Extended jd) override;
    TSpherical GetPolar() const override;

    // Copies of the current element set, and its period in days (360 / daily motion).
    Extended MeanEccentricity() const { return Elements.Eccentricity; }
    Extended MeanSemiMajorAxis() const { return Elements.SemiMajorAxis; }
    Extended MeanInclination() const { return Elements.Inclination; }
    Extended Period() const { return 360 / Elements.DailyMotion; }
    bool RotatesRetrograde() const { return PlanetRotatesRetrograde(Id); }

    void SetSatellitesColor(TColor color);
    // The satellite with this Id; the last one when several match; nullptr when none.
    TSatellite* FindSatellite(std::int32_t id) const;

    Extended Mass;      // kg
    Extended Diameter;  // AU
    TSatelliteList Satellites;

private:
    // The two parts of Calculate: the planet itself (elements, position), and
    // satellite `index`, with the obliquity cache set as the planet and the
    // satellites before it leave it, so that the satellite's position does not
    // depend on what this thread computed before.
    void CalculateBody(Extended jd);
    void CalculateSatellite(std::size_t index, Extended jd);

    TSpherical polar_{};
};

}  // namespace kestrane
