#pragma once
// The ranges of the values that a body can be computed, drawn and tabulated
// with. Files and command lines are checked against them where they are read:
// a value outside its range is a read error of its file, so a body that was
// accepted never makes a later computation fail. The ranges are wide: they
// hold every real body many times over and refuse only what no writer of
// such a file produces (overflowing magnitudes, subnormal numbers, dates
// outside the calendar).

#include <string>

#include "ephemeris/Elements.h"
#include "foundation/Types.h"

namespace kestrane {

// Largest magnitude of an angle of an element set, degrees.
inline constexpr Extended MaxElementAngle = 1e6L;
// Semi-major axis, AU: 1.5 km to 16 light years.
inline constexpr Extended MinSemiMajorAxis = 1e-8L;
inline constexpr Extended MaxSemiMajorAxis = 1e6L;
// Daily motion, degrees per day: periods from a tenth of a millisecond to a
// billion years.
inline constexpr Extended MinDailyMotion = 1e-9L;
inline constexpr Extended MaxDailyMotion = 1e9L;
inline constexpr Extended MaxEccentricity = 1e6L;
// Magnitudes of a spacecraft coordinate other than zero, AU. Below the
// smallest, the squares in a distance vanish and a point that is not at the
// origin would have no direction.
inline constexpr Extended MinSpacecraftCoordinate = 1e-100L;
inline constexpr Extended MaxSpacecraftCoordinate = 1e6L;

// Largest magnitude of a rotation angle of the view, degrees.
inline constexpr Extended MaxViewAngle = 1e6L;

// A Julian Date of the calendar's range (epochs, equinoxes, tabulated dates).
bool IsMeaningfulJD(Extended jd);
// A spacecraft coordinate: zero, or a magnitude from MinSpacecraftCoordinate
// to MaxSpacecraftCoordinate AU.
bool IsMeaningfulCoordinate(Extended x);

// The first value of the element set outside its range, named as in a
// message ("the inclination"); empty when every value is finite, zero or a
// normal number, and within its range: the epoch a Julian Date of the
// calendar, the angles within MaxElementAngle, the semi-major axis and the
// daily motion zero or within their ranges (either sign), the eccentricity
// within MaxEccentricity. Such a set is drawn with its orbit when it is
// elliptic (IsElliptic), and is a body without one otherwise.
std::string ElementsOutOfRange(const TOrbitalElements& el);
inline bool HasMeaningfulValues(const TOrbitalElements& el) {
    return ElementsOutOfRange(el).empty();
}

}  // namespace kestrane
