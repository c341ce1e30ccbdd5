#pragma once
// The number texts used across the system (monitor, labels, step texts, the
// real-number edit, the importer). Each takes the decimal separator to use.

#include <optional>
#include <string>
#include <string_view>

#include "foundation/Types.h"

namespace kestrane {

// Shortest general form with up to `precision` significant digits: fixed
// notation while the decimal exponent lies in -4..precision-1, else scientific
// ("1E99", "1.5E-5"); no trailing zeros. FormatGeneral(0.0001) == "0.0001",
// FormatGeneral(0.00001) == "1E-5". Digits are rounded half away from zero.
std::string FormatGeneral(Extended x, char decimalSeparator = '.', int precision = 15);

// Fixed notation: x rounded to `precision` significant digits, then written
// with exactly `digits` decimals. A value whose integer part has more than
// `precision` digits is written in the general scientific form instead.
// FormatFixed(2451545.0, 11, 3) == "2451545.000".
std::string FormatFixed(Extended x, int precision, int digits, char decimalSeparator = '.');

// Scientific notation: `precision` significant digits in the mantissa, "E",
// the exponent's sign and at least `digits` exponent digits.
// FormatExponent(5.9742e24, 4, 2) == "5.974E+24".
std::string FormatExponent(Extended x, int precision, int digits, char decimalSeparator = '.');

// Reads a real number: optional sign, digits, optional fraction after the
// separator, optional exponent; surrounding blanks are allowed. Returns no
// value for an empty or malformed text.
std::optional<Extended> ParseReal(std::string_view text, char decimalSeparator = '.');

// Reads a decimal integer (optional sign, surrounding blanks allowed);
// raises EConvertError "'<text>' is not a valid integer value" otherwise.
int StrToInt(std::string_view text);

}  // namespace kestrane
