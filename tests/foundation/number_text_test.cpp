/*
 * Checks the conversions between numbers and text in both directions. The three formatters run
 * against tables of values and exact texts, and the two readers against accepted and refused
 * inputs. The readers fail differently: ParseReal returns an empty optional, while StrToInt raises
 * EConvertError. Precision counts significant digits, and the decimal separator is an argument
 * that defaults to a point. One test feeds FormatFixed's text back through ParseReal, which rounds
 * a number to a set count of decimals.
 */
#include "foundation/NumberText.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "foundation/Errors.h"

namespace kestrane {
namespace {

struct GeneralCase {
    Extended value;
    const char* text;
};

// The default of 15 significant digits decides both the rounding and the form: a number stays
// fixed while its integer part has at most 15 digits. Trailing zeros are dropped.
TEST(NumberText, FormatGeneralShortestForm) {
    const GeneralCase cases[] = {
        {0, "0"},
        {-0.0L, "0"},
        {1e99L, "1E99"},
        {2451545.5L, "2451545.5"},
        {0.1L, "0.1"},
        {0.1 + 0.2, "0.3"},  // 15 digits hide the binary residue
        {-2.5L, "-2.5"},
        {100, "100"},
        {1.0L / 3, "0.333333333333333"},
        {2.0L / 3, "0.666666666666667"},  // last digit rounded up
        {0.0001L, "0.0001"},              // still fixed
        {0.00001L, "1E-5"},               // first scientific exponent below zero
        {1.5e-5L, "1.5E-5"},
        {-1.25e-7L, "-1.25E-7"},
        {123456789012345.0L, "123456789012345"},  // 15 integer digits: fixed
        {1e15L, "1E15"},                          // 16 integer digits: scientific
        {1234567890123456789.0L, "1.23456789012346E18"},
        {999999999999999.9L, "1E15"},  // rounding carries into a new digit
    };
    for (const auto& c : cases) EXPECT_EQ(FormatGeneral(c.value), c.text) << static_cast<double>(c.value);
}

TEST(NumberText, FormatGeneralSeparatorPrecisionAndNonFinite) {
    EXPECT_EQ(FormatGeneral(0.5L, ','), "0,5");
    EXPECT_EQ(FormatGeneral(1.5e-5L, ','), "1,5E-5");
    EXPECT_EQ(FormatGeneral(2.0L / 3, '.', 4), "0.6667");
    // Five integer digits exceed the precision of 4, so the form turns scientific, and the tie
    // 1.2345 goes up to 1.235.
    EXPECT_EQ(FormatGeneral(12345.0L, '.', 4), "1.235E4");
    EXPECT_EQ(FormatGeneral(std::numeric_limits<Extended>::infinity()), "INF");
    EXPECT_EQ(FormatGeneral(-std::numeric_limits<Extended>::infinity()), "-INF");
    EXPECT_EQ(FormatGeneral(std::numeric_limits<Extended>::quiet_NaN()), "NAN");
}

// For FormatFixed, digits counts the decimals; FormatExponent, whose test reuses this type, takes
// it as the least number of exponent digits.
struct FixedCase {
    Extended value;
    int precision;
    int digits;
    const char* text;
};

TEST(NumberText, FormatFixedRoundsHalfAwayFromZero) {
    const FixedCase cases[] = {
        {2.7656789L, 10, 6, "2.765679"},
        {7480.0L, 6, 0, "7480"},
        {0.05L * 149597870000.0L / 1000 / 1000, 6, 0, "7480"},  // 0.05 AU in thousands of km
        {2451545.0L, 11, 3, "2451545.000"},
        {12.5L, 20, 3, "12.500"},  // precision beyond 18 digits is capped
        {0.125L, 10, 2, "0.13"},   // exact tie: away from zero, not to even
        {-0.125L, 10, 2, "-0.13"},
        {2.675L, 10, 2, "2.68"},  // stored a hair below the tie; the 18-digit form is the tie
        {0.5L, 6, 0, "1"},
        {0.4999L, 6, 0, "0"},
        {-0.001L, 10, 2, "0.00"},  // rounds to zero: no minus sign
        {1e-20L, 10, 3, "0.000"},
        {59.96L, 3, 1, "60.0"},  // the seconds of an angle at tenths
        {9.96L, 3, 1, "10.0"},
        {3.456L, 4, 2, "3.46"},
        {0.000123456L, 3, 6, "0.000123"},
        {1234.5678L, 6, 4, "1234.5700"},  // significant digits first, then the decimals
        {-17.0L, 12, 6, "-17.000000"},
        {1234567.0L, 6, 2, "1.23457E6"},  // 7 integer digits beyond precision 6
        {999999.6L, 6, 0, "1E6"},         // the rounding makes the 7th digit
        {1e99L, 20, 3, "1E99"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.precision, c.digits), c.text)
            << static_cast<double>(c.value) << " " << c.precision << " " << c.digits;
    EXPECT_EQ(FormatFixed(2451545.25L, 11, 3, ','), "2451545,250");
}

// Trailing zeros stay here, unlike in FormatGeneral. A mantissa of one digit has no separator, so
// 1.5 prints as 2E+00, and an exponent that needs more digits than asked for gets them, as 100
// does.
TEST(NumberText, FormatExponentKeepsAllMantissaDigits) {
    const FixedCase cases[] = {
        {5.9742e24L, 4, 2, "5.974E+24"}, {1.8988e27L, 4, 2, "1.899E+27"},
        {0, 4, 2, "0.000E+00"},          {1, 4, 2, "1.000E+00"},
        {-3.3e-7L, 4, 2, "-3.300E-07"},  {9.9996e9L, 4, 2, "1.000E+10"},  // carry into the exponent
        {1e100L, 4, 2, "1.000E+100"},    {1.5L, 1, 2, "2E+00"},
        {123.0L, 3, 0, "1.23E+2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatExponent(c.value, c.precision, c.digits), c.text) << static_cast<double>(c.value);
    EXPECT_EQ(FormatExponent(5.9742e24L, 4, 2, ','), "5,974E+24");
}

TEST(NumberText, ParseRealAcceptsPlainNumbers) {
    struct Case {
        const char* text;
        char separator;
        Extended value;
    };
    const Case cases[] = {
        {"12.5", '.', 12.5L},         {" -1 ", '.', -1}, {"+3", '.', 3}, {"1e99", '.', 1e99L},   {"1E-5", '.', 1e-5L},
        {"2,5", ',', 2.5L},           {".5", '.', 0.5L}, {"5.", '.', 5}, {"-0.25e+2", '.', -25}, {"0.1", '.', 0.1L},
        {"2.765679", '.', 2.765679L},
    };
    for (const auto& c : cases) {
        const auto value = ParseReal(c.text, c.separator);
        // ASSERT leaves the test here, before an empty optional would be dereferenced below.
        ASSERT_TRUE(value.has_value()) << c.text;
        // The comparison is exact: the text must give the same Extended as the literal, so parsing
        // 0.1 through a double would fail.
        EXPECT_EQ(*value, c.value) << c.text;
    }
}

// The whole text must be one decimal number within range. Hexadecimal, infinity and NaN spellings,
// which strtold would take, are refused, and so is an exponent too large for an Extended.
TEST(NumberText, ParseRealRejectsEverythingElse) {
    const char* const cases[] = {"",     "  ",   "abc", "1.2.3", "1e",  "e5", "--1",     "1 2",
                                 "12,5", "0x10", "inf", "nan",   "1e+", "-",  "1e99999", "."};
    for (const char* text : cases) EXPECT_FALSE(ParseReal(text).has_value()) << text;
    // The chosen separator replaces the point instead of joining it.
    EXPECT_FALSE(ParseReal("2.5", ',').has_value());
}

TEST(NumberText, FixedTextReadBackRoundsToSixDecimals) {
    // The importer's rounding of the semi-major axis.
    EXPECT_EQ(ParseReal(FormatFixed(2.7656789L, 10, 6)), 2.765679L);
    // The carry runs through all the nines, giving the text 1.000000. A failed parse would fail
    // here too, since an empty optional never equals a number.
    EXPECT_EQ(ParseReal(FormatFixed(0.99999999L, 10, 6)), 1.0L);
}

TEST(NumberText, StrToInt) {
    struct Case {
        const char* text;
        int value;
    };
    const Case good[] = {
        {"42", 42}, {" -7 ", -7}, {"+3", 3}, {"007", 7}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}};
    for (const auto& c : good) EXPECT_EQ(StrToInt(c.text), c.value) << c.text;

    // The table above holds both ends of the 32-bit range; one step beyond either end must be
    // refused, not wrapped.
    const char* const bad[] = {
        "", " ", "abc", "1.5", "2147483648", "-2147483649", "12a", "1 2", "-", "99999999999999999999"};
    for (const char* text : bad) {
        try {
            StrToInt(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const EConvertError& e) {
            // The message quotes the input as given, so a text of one space appears as a space
            // between the quotes.
            EXPECT_EQ(e.what(), "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}

}  // namespace
}  // namespace kestrane
