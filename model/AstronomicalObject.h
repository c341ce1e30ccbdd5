#pragma once
// The root of the body class tree: what every shown body has (name, identifier,
// position, colour, visibility) and the one operation that moves it in time.

#include <cstdint>
#include <string>

#include "foundation/Color.h"
#include "foundation/Types.h"

namespace kestrane {

// Body identifiers: planets 0..8 (Earth, Mercury, Venus, Mars, Jupiter, Saturn,
// Uranus, Neptune, Pluto), minor bodies 11, satellites 12 and up (the Moon 13,
// Jupiter's 140..143, Saturn's 156..167, Uranus's 170..174), spacecraft from
// their files. The Sun is body number 9 where a body number is used; it is no object.
constexpr std::int32_t MinorBodyId = 11;
constexpr std::int32_t SatelliteId = 12;
constexpr std::int32_t MoonId = 13;
constexpr std::int32_t SunBodyNumber = 9;

// Orbit outlines hold points 1..360 (there is no point 0).
constexpr int OrbitPointCount = 360;

class TAstronomialObject {
public:
    TAstronomialObject(std::string name, TColor color, std::int32_t id);
    virtual ~TAstronomialObject() = default;
    TAstronomialObject(const TAstronomialObject&) = delete;
    TAstronomialObject& operator=(const TAstronomialObject&) = delete;

    // Computes Position (and whatever else the class keeps) for the Julian Date jd.
    virtual void Calculate(Extended jd) = 0;
    // Spherical form of the position: longitude and latitude in radians, distance in
    // AU. Light bodies derive it from Position; others keep the value they computed.
    virtual TSpherical GetPolar() const = 0;

    std::string Name;
    std::int32_t Id;
    TColor Color;
    bool Visible = true;
    // Rectangular ecliptic coordinates, AU; the frame depends on the class.
    TVector3 Position{};
};

// Spherical form of v (Lon from the full-quadrant arc tangent, Lat = pi/2 - arccos(Z/R));
// the zero vector, which has no direction, gives all zeros.
TSpherical SphericalForm(const TVector3& v);

}  // namespace kestrane
