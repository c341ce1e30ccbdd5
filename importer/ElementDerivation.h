#pragma once
// From the fields of one input line to the values of one catalogue record:
// the semi-major axis, the longitude of perihelion, the mean anomaly and the
// epoch from whatever columns the definition names, and the classification.

#include <optional>
#include <string_view>

#include "foundation/Types.h"
#include "importer/Classification.h"
#include "importer/ImportDefinition.h"

namespace kestrane {

// The values of one record; angles in degrees (not yet normalised), a in AU,
// the epoch a Julian Date. The texts point into the input line.
struct TImportRecord {
    std::string_view Name;
    Extended Eccentricity = 0;
    Extended Inclination = 0;
    Extended Node = 0;
    Extended SemiMajorAxis = 0;
    Extended Perihelion = 0;  // longitude of perihelion
    Extended MeanAnomaly = 0;
    Extended Epoch = 0;
    TClassification Class;
    std::string_view Reference;
    std::string_view Computer;
};

// Kepler's third law in AU and years: P = 360 / n / 365.25636024 years for a
// daily motion n in degrees per day, a = exp(ln(P^2) / 3). Nothing for n = 0.
std::optional<Extended> SemiMajorAxisFromDailyMotion(Extended n);
// a written in fixed form with 6 decimals (at most 10 significant digits)
// and read back: 2.7656789 becomes 2.765679.
Extended RoundSemiMajorAxis(Extended a);
// An angle in degrees reduced into [0, 360) through radians and Normalize2Pi.
Extended NormalizeDegrees(Extended x);

// Derives the record of `line`; false when the line is to be ignored: a number
// or date that cannot be read, e below 0, no orbit (an axis of 0, a negative
// one for e < 1, e = 1 without a perihelion distance), a daily motion of 0, an
// epoch of 0 or less, or an empty name. `fixedEpoch` is the definition's.
// Open orbits keep the convention of ephemeris/Conics.h: for e > 1 the axis
// is a = q / (1 - e), negative; for e = 1 it is the perihelion distance q.
bool DeriveRecord(std::string_view line, const TImportDefinition& def, Extended fixedEpoch, TImportRecord& out);

}  // namespace kestrane
