#pragma once
// Descriptive constants of the satellites that the theories serve: Jupiter's
// four large moons (140..143), Saturn's twelve (156..167) and Uranus's five
// (170..174). The satellite objects take their names and monitor data from
// here, and the Uranus theory derives its semi-major axes from Period.

#include <span>
#include <string_view>

#include "foundation/Types.h"

namespace kestrane {

struct TSatelliteConstants {
    int Id;
    std::string_view Name;         // "Io"
    std::string_view Designation;  // "J I"
    Extended Period;               // days
    Extended MassRatio;            // satellite mass / planet mass
    Extended Diameter;             // km
    Extended SemiMajorAxis;        // km
    Extended Eccentricity;
    Extended Inclination;  // degrees
};

// All records in ascending Id order.
std::span<const TSatelliteConstants> SatelliteCatalogue();
// The record of satellite id, or nullptr when the catalogue has none.
const TSatelliteConstants* FindSatelliteConstants(int id);

}  // namespace kestrane
