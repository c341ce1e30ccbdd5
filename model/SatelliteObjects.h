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

// The outline of a satellite: 360 planetocentric points, point k at index k - 1.
using TSatelliteOutline = std::array<TVector3, OrbitPointCount>;

// A satellite's outline costs 360 evaluations of its theory (about a
// millisecond), so Calculate computes the position only and the outline of
// that date is computed on its first use, the drawing of the orbit, and kept
// until the next Calculate. One satellite's outline is not to be used on two
// threads at once; different satellites may compute theirs on several
// threads at once.
class TSatellite : public TAstronomialObject {
public:
    // Id 12, no designation, Period 0; the subclasses set the rest.
    TSatellite(std::string name, TPlanet* planet, TColor color);

    // The position (and the class's descriptive values) for jd, which then
    // becomes the date of the outline. The position depends on the obliquity
    // that the shared cache holds on entry (ephemeris/Frames.h).
    void Calculate(Extended jd) final;
    // The date whose mean obliquity the shared obliquity cache holds after
    // Calculate(jd) followed by the computation of the outline, or after
    // Calculate(jd) alone when withOutline is false. A planet gives its
    // satellites the positions of the sequence position, outline, next
    // position, ..., whichever outlines are drawn: each satellite starts from
    // the first of these states of the one before it (TPlanet).
    virtual Extended ObliquityDateAfter(Extended jd, bool withOutline) const = 0;

    TSpherical GetPolar() const override { return polar_; }
    // The planetocentric outline of the date of the last Calculate, computed
    // on first use from the obliquity that the position leaves in the cache,
    // so that it equals the outline computed right after the position. The
    // caller's frame caches are kept.
    const TSatelliteOutline& Outline() const;
    // Point k (1..360) of the outline; std::out_of_range for other k.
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
    // The two halves of the computation: the position (and the descriptive
    // values) for jd, and the outline of jd from the theory.
    virtual void CalculatePosition(Extended jd) = 0;
    virtual void CalculateOutline(Extended jd, TSatelliteOutline& points) const = 0;

    // Spacing of the outline points: one period spread over 359 steps, days.
    Extended OrbitStep() const { return Period / (OrbitPointCount - 1); }
    // Date of outline point k (1..360) for jd.
    Extended OrbitPointDate(Extended jd, int k) const { return jd + k * OrbitStep(); }

    TSpherical polar_{};

private:
    Extended outlineJD_ = 0;               // date of the last Calculate
    mutable bool outlineCurrent_ = true;   // false until the outline of outlineJD_ is computed
    mutable TSatelliteOutline outline_{};  // all zero before the first Calculate
};

// The Moon; Node and Perigee are the longitudes (degrees) of its mean orbit.
class TEarthMoon : public TSatellite {
public:
    TEarthMoon(TPlanet* planet, TColor color);
    Extended ObliquityDateAfter(Extended jd, bool withOutline) const override;

    Extended Node = 0;
    Extended Perigee = 0;

protected:
    // Geocentric position and the mean orbit of the date (SemiMajorAxis in km,
    // angles in degrees).
    void CalculatePosition(Extended jd) override;
    void CalculateOutline(Extended jd, TSatelliteOutline& points) const override;
};

// A satellite moved by one of the series theories of Jupiter, Saturn or Uranus;
// constants come from the satellite catalogue by id. Polar is not kept up to date.
class TTheorySatellite : public TSatellite {
public:
    Extended ObliquityDateAfter(Extended jd, bool withOutline) const override;
    // The theory's vector for jd turned into the ecliptic of jd: the
    // planetocentric position, AU, without touching the satellite.
    TVector3 PositionOfDate(Extended jd) const;

protected:
    void CalculatePosition(Extended jd) override;
    void CalculateOutline(Extended jd, TSatelliteOutline& points) const override;

    // The theory's planetocentric vector, ecliptic and equinox of J2000.0, AU.
    using TheoryFunction = TVector3 (*)(int id, Extended jd);
    TTheorySatellite(std::int32_t id, TPlanet* planet, TColor color, TheoryFunction theory);

private:
    TheoryFunction theory_;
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
