#pragma once
// Degrees-minutes-seconds form of an angle and its display text.

#include <string>

#include "foundation/Types.h"

namespace kestrane {

// Degrees, minutes, seconds and sign of an angle in radians; EInvalidOp for NaN
// or an angle whose degrees do not fit the 32-bit field.
TDMSAngle RadToDMS(Extended x);

// Display text of a split angle; precision 0 whole minutes, 1 whole seconds,
// 2 tenths, 3 hundredths of a second. The text is UTF-8 (degree sign U+00B0).
std::string AngleToStr(const TDMSAngle& a, int precision, char decimalSeparator = '.');

}  // namespace kestrane
