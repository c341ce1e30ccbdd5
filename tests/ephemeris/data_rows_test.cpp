// Reading the embedded coefficient files.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ephemeris/DataRows.h"
#include "foundation/Errors.h"

namespace kestrane {
namespace {

// Text is split by DataRows into rows of string fields, which DataReal, DataInt, DataPolynomial
// and DataMultipliers then turn into numbers; malformed input must raise rather than yield a
// value.
TEST(DataRows, SplitsFieldsAndSkipsComments) {
    const std::vector<TDataRow> rows = DataRows("# header\n\n a  1 -2.5e-3\r\n#x\nb\t7\n   \n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (TDataRow{"a", "1", "-2.5e-3"}));
    EXPECT_EQ(rows[1], (TDataRow{"b", "7"}));
}

TEST(DataRows, NumbersKeepExtendedPrecisionAndRejectJunk) {
    EXPECT_EQ(DataReal("1739527262.8904008497", "t"), 1739527262.8904008497L);
    EXPECT_EQ(DataInt("-13187", "t"), -13187);
    // "1e99999" is well formed but beyond the range of an 80-bit or 128-bit long double, so
    // overflow must raise too.
    for (const char* bad : {"", "1.5x", "x", "1e99999", "--1"}) EXPECT_THROW(DataReal(bad, "t"), EConvertError) << bad;
    // 3000000000 exceeds the 32-bit maximum of 2147483647.
    for (const char* bad : {"", "1.5", "3000000000", "z12"}) EXPECT_THROW(DataInt(bad, "t"), EConvertError) << bad;
}

TEST(DataRows, PolynomialsNeedEveryPowerOnce) {
    const std::vector<TDataRow> rows = DataRows("p 1 2\np 0 5\nq 0 1\n");
    // Rows may come in any order; the result is indexed by power, here 5 + 2x.
    EXPECT_EQ(DataPolynomial(rows, "p", "t"), (std::vector<Extended>{5, 2}));
    struct TCase {
        const char* Text;
        const char* Series;
    };
    // In turn: power 1 missing, power 0 twice, no coefficient, no such series, a negative power.
    const TCase bad[] = {
        {"p 2 1\np 0 1\n", "p"}, {"p 0 1\np 0 2\n", "p"}, {"p 0\n", "p"}, {"q 0 1\n", "p"}, {"p -1 1\n", "p"}};
    for (const TCase& c : bad) EXPECT_THROW(DataPolynomial(DataRows(c.Text), c.Series, "t"), Exception) << c.Text;
}

TEST(DataRows, MultipliersStayWithinTheirTablesAndNameAnArgument) {
    const int limits[] = {3, 2, 4};
    std::int8_t m[3] = {};
    DataMultipliers({"-3", "0", "4", "17.5"}, limits, m, "t");  // the coefficients after them are not read
    EXPECT_EQ(m[0], -3);
    EXPECT_EQ(m[1], 0);
    EXPECT_EQ(m[2], 4);
    // In turn: 4 over limit 3, -3 over limit 2, all zero, too few fields, not a number.
    const TDataRow bad[] = {{"4", "0", "0"}, {"0", "-3", "0"}, {"0", "0", "0"}, {"1", "1"}, {"1", "x", "0"}};
    for (const TDataRow& row : bad) EXPECT_THROW(DataMultipliers(row, limits, m, "t"), Exception);
}

}  // namespace
}  // namespace kestrane
