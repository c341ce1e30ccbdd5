#pragma once
// The rules of the real-number edit: a value with a range and a number of
// decimals, how a typed text is checked against them and how the value is
// shown. No widgets: TFloatEdit (windows/qt) shows it.

#include <string>
#include <string_view>

#include "foundation/Types.h"

namespace kestrane {

enum class TFloatCheckOutcome { Accepted, NotANumber, OutOfRange };

struct TFloatCheck {
    TFloatCheckOutcome Outcome = TFloatCheckOutcome::Accepted;
    std::string Message;  // what the user is told; empty when accepted
};

class TFloatValue {
public:
    // The accepted value; set without a range check.
    Extended Value() const { return value_; }
    void SetValue(Extended value) { value_ = value; }

    Extended MinValue = 0;
    Extended MaxValue = 1e99L;
    int Digits = 3;               // decimals shown, 0..18
    char DecimalSeparator = '.';  // the user's locale in the window

    // The value in fixed-point form with Digits decimals (scientific beyond
    // the significant digits an extended real holds).
    std::string Text() const;

    // Reads `text` as a real number; one inside MinValue..MaxValue becomes
    // the accepted value. Otherwise the value stays and the outcome carries
    // the message: "'abc' is not a numerical value." and "The value was not
    // changed." on two lines, or "The value is out of range (0 .. 1E99)."
    // with the bounds in their shortest form. The text of the accepted value
    // itself (Text()) keeps the value as it is, unrounded.
    TFloatCheck Check(std::string_view text);

private:
    Extended value_ = 0;
};

}  // namespace kestrane
