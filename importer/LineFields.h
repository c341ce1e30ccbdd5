#pragma once
// Cutting a field's text out of a fixed-column input line, and reading it as
// a number with "." as the decimal point whatever the locale says.

#include <optional>
#include <string_view>

#include "foundation/Types.h"
#include "importer/ImportDefinition.h"

namespace kestrane {

// The part of `line` from column `start` (1 = first character), at most
// `length` characters, shorter or empty where the line ends earlier; leading
// and trailing blanks and control characters removed.
std::string_view CutField(std::string_view line, int start, int length);
inline std::string_view CutField(std::string_view line, const TFieldColumns& columns) {
    return CutField(line, columns.Start, columns.Length);
}

// The field text read as a real number (optional sign, digits, optional
// fraction after ".", optional exponent); nothing for an empty or malformed
// text or one beyond the range of a double (the catalogue's numbers).
std::optional<Extended> ReadNumberField(std::string_view text);
// The quick reader behind it for texts of sign, digits and a point only
// (nothing for anything else); its result is the same.
std::optional<Extended> ReadPlainDecimal(std::string_view text);

}  // namespace kestrane
