// The rules of the real-number edit: what a typed text does to the value,
// the two messages and the shown text.

#include <gtest/gtest.h>

#include "windows/FloatValue.h"

namespace kestrane {
namespace {

// Pins down how TFloatValue turns a typed text into a value. Check reads the text with the current
// DecimalSeparator, compares the number with MinValue and MaxValue, and replaces the value only
// when it accepts. SetValue stores a number without that range test, and Text shows it with Digits
// decimals. Every object is built inside its test, so no setting carries over to another.
TEST(FloatValue, StartsAtZeroShownWithThreeDecimals) {
    const TFloatValue value;
    EXPECT_EQ(value.Value(), 0);
    EXPECT_EQ(value.MinValue, 0);
    EXPECT_EQ(value.MaxValue, 1e99L);
    EXPECT_EQ(value.Text(), "0.000");
}

TEST(FloatValue, TypedTexts) {
    struct Case {
        const char* Text;
        TFloatCheckOutcome Outcome;
        Extended Value;  // after the check; the value before is 7
        const char* Message;
    };
    const Case cases[] = {
        {"12.5", TFloatCheckOutcome::Accepted, 12.5L, ""},
        {" 3e2 ", TFloatCheckOutcome::Accepted, 300, ""},
        {"0", TFloatCheckOutcome::Accepted, 0, ""},  // the bounds themselves are accepted
        {"1E99", TFloatCheckOutcome::Accepted, 1e99L, ""},
        {"abc", TFloatCheckOutcome::NotANumber, 7, "'abc' is not a numerical value.\nThe value was not changed."},
        {"", TFloatCheckOutcome::NotANumber, 7, "'' is not a numerical value.\nThe value was not changed."},
        {"-1", TFloatCheckOutcome::OutOfRange, 7, "The value is out of range (0 .. 1E99)."},
        {"1.1e99", TFloatCheckOutcome::OutOfRange, 7, "The value is out of range (0 .. 1E99)."},
    };
    for (const Case& c : cases) {
        TFloatValue value;
        // 7 lies inside the range and differs from every accepted result, so neither a lost update
        // nor a wrongly stored value can pass unnoticed.
        value.SetValue(7);
        const TFloatCheck check = value.Check(c.Text);
        EXPECT_EQ(check.Outcome, c.Outcome) << c.Text;
        EXPECT_EQ(value.Value(), c.Value) << c.Text;
        EXPECT_EQ(check.Message, c.Message) << c.Text;
    }
}

TEST(FloatValue, TheLocaleSeparatorReadsAndWritesNumbersAndBounds) {
    TFloatValue value;
    value.DecimalSeparator = ',';
    value.MinValue = -0.5L;
    value.MaxValue = 2.25L;
    EXPECT_EQ(value.Check("1,5").Outcome, TFloatCheckOutcome::Accepted);
    EXPECT_EQ(value.Text(), "1,500");
    // With the comma as separator the point is not an alternative: the whole text is refused, not
    // read as 1 or 15.
    EXPECT_EQ(value.Check("1.5").Outcome, TFloatCheckOutcome::NotANumber);
    EXPECT_EQ(value.Check("3").Message, "The value is out of range (-0,5 .. 2,25).");
}

TEST(FloatValue, SettingSkipsTheRangeAndTheTextFollowsDigits) {
    TFloatValue value;
    value.SetValue(-2.71828L);
    EXPECT_EQ(value.Value(), -2.71828L);
    EXPECT_EQ(value.Text(), "-2.718");
    value.Digits = 0;
    EXPECT_EQ(value.Text(), "-3");
    value.Digits = 5;
    value.SetValue(1e99L);
    EXPECT_EQ(value.Text(), "1E99");  // beyond the digits an extended real carries
}

TEST(FloatValue, AnUntouchedTextKeepsTheValueUnrounded) {
    TFloatValue value;
    value.SetValue(12.3456L);
    // Text() gives "12.346" here. Reading that back as a number would cost the digits behind it,
    // so a text equal to the shown one must leave 12.3456 in place.
    EXPECT_EQ(value.Check(value.Text()).Outcome, TFloatCheckOutcome::Accepted);
    EXPECT_EQ(value.Value(), 12.3456L);
    value.SetValue(-5);  // set by the program outside the range
    // "-5.000" is what Text() shows for -5, so it passes although -5 is below the minimum of 0.
    EXPECT_EQ(value.Check("-5.000").Outcome, TFloatCheckOutcome::Accepted);
    EXPECT_EQ(value.Value(), -5);
    EXPECT_EQ(value.Check("12.346").Outcome, TFloatCheckOutcome::Accepted);  // typed: taken as typed
    EXPECT_EQ(value.Value(), 12.346L);
}

}  // namespace
}  // namespace kestrane
