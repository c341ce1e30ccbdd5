#include "windows/FloatValue.h"

#include <algorithm>

#include "foundation/NumberText.h"

namespace kestrane {

namespace {

// Significant digits of the fixed form; the number texts carry at most 18 of
// them and switch to scientific notation beyond.
constexpr int ShownPrecision = 20;
constexpr int MaxDigits = 18;

}  // namespace

std::string TFloatValue::Text() const {
    return FormatFixed(value_, ShownPrecision, std::clamp(Digits, 0, MaxDigits), DecimalSeparator);
}

TFloatCheck TFloatValue::Check(std::string_view text) {
    // The text still shows the accepted value: it stays as it is, not
    // rounded to the shown decimals and not checked against the range a
    // program-set value may lie outside of.
    if (text == Text()) return {};
    const std::optional<Extended> number = ParseReal(text, DecimalSeparator);
    if (!number)
        return {TFloatCheckOutcome::NotANumber,
                "'" + std::string(text) + "' is not a numerical value.\nThe value was not changed."};
    if (!(*number >= MinValue && *number <= MaxValue))
        return {TFloatCheckOutcome::OutOfRange, "The value is out of range (" +
                                                    FormatGeneral(MinValue, DecimalSeparator) + " .. " +
                                                    FormatGeneral(MaxValue, DecimalSeparator) + ")."};
    value_ = *number;
    return {};
}

}  // namespace kestrane
