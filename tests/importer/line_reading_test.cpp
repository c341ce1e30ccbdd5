// Cutting fields from lines, reading numbers, dates and classification codes.

#include <gtest/gtest.h>

#include <fstream>

#include "foundation/NumberText.h"

#include "importer/Classification.h"
#include "importer/ImportDates.h"
#include "importer/LineFields.h"

namespace kestrane {
namespace {

// Start counts from 1, and the columns are cut before the blanks are trimmed. In the first case
// columns 1 to 8 hold two blanks, "Ceres" and one blank. A field wholly or partly past the end of
// the line is no error; it gives what is left, down to an empty text.
TEST(CutFieldTest, TakesTheColumnsPresentAndTrimsThem) {
    const std::string line80(80, 'x');
    struct Case {
        std::string Line;
        int Start, Length;
        const char* Text;
    };
    const Case cases[] = {
        {"  Ceres   2.77", 1, 8, "Ceres"},
        {"  Ceres   2.77", 9, 8, "2.77"},  // the line ends earlier: only what is there
        {"  Ceres   2.77", 14, 8, "7"},
        {"  Ceres   2.77", 15, 8, ""},  // starts right after the end
        {line80, 100, 8, ""},           // start beyond the line
        {line80, 80, 8, "x"},
        {"\t 1.5\r\x01 ", 1, 20, "1.5"},  // control characters are trimmed too
        {"abc def", 1, 7, "abc def"},     // inner blanks stay
        {"", 1, 8, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CutField(c.Line, c.Start, c.Length), c.Text) << c.Line << " " << c.Start;
}

// The whole text must be a number. One character left over, as in "1.5x" or "1,5", refuses the
// field instead of giving the part read so far.
TEST(ReadNumberFieldTest, ReadsPointDecimalsOnly) {
    struct Case {
        const char* Text;
        bool Ok;
        Extended Value;
    };
    // The L suffix matters for values such as 0.2, which have no exact binary form. Where long
    // double is wider than double, a plain literal would be rounded to a double first and would no
    // longer equal the value read.
    const Case cases[] = {
        {"0.0786358", true, 0.0786358L},
        {"-12.5", true, -12.5L},
        {"+3", true, 3},
        {"1.5e2", true, 150},
        {"2E-1", true, 0.2L},
        {"360.00000", true, 360},
        {"", false, 0},
        {"1,5", false, 0},
        {"abc", false, 0},
        {"1.5x", false, 0},
        {"--1", false, 0},
        {"1e", false, 0},
        {"1e99999", false, 0},
        {"1e400", false, 0},  // an extended real, but stored as a double it would be infinite
        {"-1e400", false, 0},
        {"1.7976931348623157e308", true, 1.7976931348623157e308L},  // the largest double
        {"1e-400", true, 1e-400L},                                  // a double holds it as 0
    };
    for (const Case& c : cases) {
        std::optional<Extended> x = ReadNumberField(c.Text);
        EXPECT_EQ(x.has_value(), c.Ok) << c.Text;
        // A refused text carries 0 only as a filler, so the values are compared just when a number
        // was both expected and found.
        if (x && c.Ok) {
            EXPECT_EQ(*x, c.Value) << c.Text;
        }
    }
}

// ReadPlainDecimal is a shortcut that returns nothing for a text it leaves to the general reader.
// Where it does answer, the result must equal ParseReal exactly, not just nearly, or the same text
// would give different elements depending on the path taken.
TEST(ReadNumberFieldTest, QuickDecimalsEqualTheGeneralReader) {
    // 9999999999999999999 has 19 digits: too large for a signed 64-bit integer, but within an
    // unsigned one.
    const char* texts[] = {"0.1",
                           "2.7656789",
                           "1633.391495",
                           "-0.0000001",
                           "9999999999999999999",
                           "123456789.123456789",
                           "0.0786358",
                           "359.99999",
                           "1.",
                           ".5",
                           "-0",
                           "+7.25",
                           "0.000000000000000000000000001",
                           "3.14159265358979323846"};
    for (const char* t : texts) {
        EXPECT_EQ(ReadNumberField(t), ParseReal(t, '.')) << t;
        if (auto quick = ReadPlainDecimal(t)) {
            EXPECT_EQ(*quick, *ParseReal(t, '.')) << t;
        }
    }
    // "1e5" is a valid number, yet the shortcut declines exponents. An empty result therefore
    // means "not handled here" and does not by itself mean "not a number".
    EXPECT_FALSE(ReadPlainDecimal("1e5"));
    EXPECT_FALSE(ReadPlainDecimal("12345678901234567890")) << "20 digits go to the general reader";
    EXPECT_FALSE(ReadPlainDecimal("1.2.3"));
    EXPECT_FALSE(ReadPlainDecimal("-"));

    // Every number column of the shipped sample.
    std::ifstream in(KX_SOURCE_DIR "/data/mpcorb-sample.dat");
    std::string line;
    // Each pair is a start column, counted from 1, and a length: {60, 9} covers columns 60 to 68.
    const std::pair<int, int> columns[] = {{9, 5},  {15, 5}, {27, 9},  {38, 9}, {49, 9},
                                           {60, 9}, {71, 9}, {81, 11}, {93, 11}};
    int compared = 0;
    while (std::getline(in, line)) {
        for (auto [start, length] : columns) {
            std::string_view field = CutField(line, start, length);
            if (auto quick = ReadPlainDecimal(field)) {
                // ASSERT ends the test at the first difference, which avoids thousands of failures
                // with the same cause.
                ASSERT_EQ(*quick, *ParseReal(field, '.')) << field;
                ++compared;
            }
        }
    }
    // Without this count the test would also pass if the sample could not be opened or the
    // shortcut declined every field. The window test counts 7113 lines in this sample; nine
    // columns of each make 64017 fields, so nearly all must take the shortcut.
    EXPECT_GT(compared, 60000);
}

// -1 marks a text that gives no date. The last argument of ReadImportDate is the fixed epoch,
// which FixedJD returns whatever the text holds, even when it is empty.
TEST(ImportDateTest, EachFormatGivesTheJulianDateOrMinusOne) {
    struct Case {
        const char* Text;
        TDateFormat Format;
        Extended Jd;
    };
    using F = TDateFormat;
    // Julian days begin at noon, so midnight of 2010 July 23 is 2455400.5 and day 23.5 is
    // 2455401.0. In the packed form letters continue after 9: K107N is century K (20), year 10,
    // month 7 and day N (23), while V is 31 and W would be 32.
    const Case cases[] = {
        {"2455400.5", F::JulianDate, 2455400.5L},
        {"abc", F::JulianDate, -1},
        {"1e400", F::JulianDate, -1},
        {"20100723", F::YearMonthDay, 2455400.5L},
        {"201007231", F::YearMonthDay, 2455400.5L},  // characters after the eighth are not read
        {"2010072", F::YearMonthDay, -1},            // too short
        {"2010O723", F::YearMonthDay, -1},
        {"20101323", F::YearMonthDay, -1},  // no month 13
        {"20100230", F::YearMonthDay, -1},  // no February 30
        {"2010 07 23.5", F::YearMonthDecimalDay, 2455401.0L},
        {"2010 07 23.25", F::YearMonthDecimalDay, 2455400.75L},
        {"2010 07 23", F::YearMonthDecimalDay, 2455400.5L},
        {"2010 07 2", F::YearMonthDecimalDay, -1},  // too short
        {"2010 07 x3.5", F::YearMonthDecimalDay, -1},
        {"K107N", F::PackedMPC, 2455400.5L},
        {"K2289", F::PackedMPC, 2459800.5L},
        {"J27AV", F::PackedMPC, 2425184.5L},  // 1927 October 31
        {"I001A", F::PackedMPC, 2378505.5L},  // 1800 January 10
        {"L107N", F::PackedMPC, -1},          // no such century letter
        {"k107N", F::PackedMPC, -1},
        {"K10DN", F::PackedMPC, -1},  // month 13
        {"K107W", F::PackedMPC, -1},  // day 32
        {"K1070", F::PackedMPC, -1},  // day 0
        {"K107n", F::PackedMPC, -1},
        {"K1x7N", F::PackedMPC, -1},
        {"K102V", F::PackedMPC, -1},  // February 31
        {"K107", F::PackedMPC, -1},
        {"anything", F::FixedJD, 2451544.5L},
        {"", F::FixedJD, 2451544.5L},
    };
    // Exact comparison is sound here because the expected dates end in whole, half or quarter
    // days, which binary numbers hold without rounding.
    for (const Case& c : cases) EXPECT_EQ(ReadImportDate(c.Text, c.Format, 2451544.5L), c.Jd) << c.Text;
}

// The code is the low six bits: 0045 is 69, or 64 + 5, and gives 5. Codes 2 and 3 set Nea without
// any higher bit, as 0002 and 0a03 (read as 0003) show. A text that is not four characters long
// gives code 0 and no flags, with no separate sign of an error.
TEST(ClassificationTest, FourHexDigitsGiveCodeAndFlags) {
    struct Case {
        const char* Text;
        int Code;
        bool Nea, Pha;
    };
    const Case cases[] = {
        {"0803", 3, true, false},                                                           // Apollo
        {"8003", 3, true, true},    {"0008", 8, false, false},                              // Hilda
        {"0a03", 3, true, false},                                                           // lower case counts as 0
        {"1804", 4, true, false},                                                           // Amor with the NEO bits
        {"0002", 2, true, false},                                                           // Aten
        {"0011", 17, false, false}, {"003F", 63, false, false}, {"0045", 5, false, false},  // only the low 6 bits
        {"803", 0, false, false},                                                           // 3 characters
        {"00003", 0, false, false}, {"", 0, false, false},
    };
    for (const Case& c : cases) {
        TClassification got = DecodeClassification(c.Text);
        EXPECT_EQ(got, (TClassification{c.Code, c.Nea, c.Pha})) << c.Text;
    }
}

}  // namespace
}  // namespace kestrane
