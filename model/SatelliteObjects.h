#pragma once
// Satellites of the planets: the Moon from the lunar theory, the satellites of
// Jupiter, Saturn and Uranus from their series theories, and the list that owns them.
// Positions are planetocentric, rectangular ecliptic coordinates of the date, AU.

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "model/AstronomicalObject.h"
#include "model/OwningList.h"

namespace kestrane {

class TPlanet;

class TSatellite : public TAstronomialObject {
public:
    // Id 12, no designation, Period 0; the subclasses set the rest.
    TSatellite(std::string name, TPlanet* planet, TColor color);

    // The position (and the class's descriptive values) and then the outline.
    void Calculate(Extended jd) final;
    // The two halves of Calculate. The outline costs 360 theory evaluations, so a
    // caller that cannot show the orbit at present may compute the position only.
    virtual void CalculatePosition(Extended jd) = 0;
    virtual void CalculateOrbitPoints(Extended jd) = 0;
    // The date whose mean obliquity the shared obliquity cache holds after
    // Calculate(jd), or after CalculatePosition(jd) alone when withOrbit is
    // false. The next satellite's first ecliptic turn uses that obliquity, so a
    // planet that computes its satellites apart recreates it (TPlanet).
    virtual Extended ObliquityDateAfter(Extended jd, bool withOrbit) const = 0;

    TSpherical GetPolar() const override { return Polar; }
    // Point k (1..360) of the planetocentric outline; std::out_of_range for other k.
    TVector3 GetOrbitPoint(int k) const;
    // Distance from the planet, AU.
    Extended PlanetocentricDistance() const;

    TPlanet* Planet;             // not owned
    std::string Designation;     // e.g. "J II"
    Extended Period = 0;         // days; also the spacing of the outline
    Extended Diameter = 0;       // km
    Extended Mass = 0;           // kg
    Extended SemiMajorAxis = 0;  // km
    Extended Eccentricity = 0;
    Extended Inclination = 0;  // degrees

protected:
    // Spacing of the outline points: one period spread over 359 steps, days.
    Extended OrbitStep() const { return Period / (OrbitPointCount - 1); }
    // Date of outline point k (1..360) for jd.
    Extended OrbitPointDate(Extended jd, int k) const { return jd + k * OrbitStep(); }

    TSpherical Polar{};
    std::array<TVector3, OrbitPointCount> OrbitPoints{};
};

// The Moon; Node and Perigee are the longitudes (degrees) of its mean orbit.
class TEarthMoon : public TSatellite {
public:
    TEarthMoon(TPlanet* planet, TColor color);
    // Geocentric position and the mean orbit of the date (SemiMajorAxis in km,
    // angles in degrees).
    void CalculatePosition(Extended jd) override;
    void CalculateOrbitPoints(Extended jd) override;
    Extended ObliquityDateAfter(Extended jd, bool withOrbit) const override;

    Extended Node = 0;
    Extended Perigee = 0;
};

// A satellite moved by one of the series theories of Jupiter, Saturn or Uranus;
// constants come from the satellite catalogue by id. Polar is not kept up to date.
class TTheorySatellite : public TSatellite {
public:
    void CalculatePosition(Extended jd) override;
    void CalculateOrbitPoints(Extended jd) override;
    Extended ObliquityDateAfter(Extended jd, bool withOrbit) const override;

protected:
    // The theory's planetocentric vector, ecliptic and equinox of J2000.0, AU.
    using TheoryFunction = TVector3 (*)(int id, Extended jd);
    TTheorySatellite(std::int32_t id, TPlanet* planet, TColor color, TheoryFunction theory);

private:
    // The theory's vector for jd turned into the ecliptic of jd.
    TVector3 PositionOfDate(Extended jd) const;
    TheoryFunction Theory;
};

// Io, Europa, Ganymede, Callisto (140..143).
class TJupiterMoon : public TTheorySatellite {
public:
    TJupiterMoon(std::int32_t id, TPlanet* planet, TColor color);
};

// Mimas .. Phoebe (156..167).
class TSaturnMoon : public TTheorySatellite {
public:
    TSaturnMoon(std::int32_t id, TPlanet* planet, TColor color);
};

// Miranda, Ariel, Umbriel, Titania, Oberon (170..174).
class TUranusMoon : public TTheorySatellite {
public:
    TUranusMoon(std::int32_t id, TPlanet* planet, TColor color);
};

// Owns its satellites; clearing or destroying it frees them, last first.
class TSatelliteList : public TOwningList<TSatellite> {};

}  // namespace kestrane
