// Sines and cosines of integer combinations of arguments from the tables of
// multiples, as the nutation and lunar series evaluate them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "ephemeris/MultipleAngles.h"
#include "foundation/Errors.h"

namespace kestrane {
namespace {

// The limits come from the class, but five angles are written out below: a larger MaxArguments
// would silently leave the added angles at 0, and a smaller one would not compile.
constexpr int kArguments = TMultipleAngles::MaxArguments;
constexpr int kMultiples = TMultipleAngles::MaxMultiple;
// Radians; unrelated to each other so that no combination collapses.
constexpr Extended kAngles[kArguments] = {0.7351L, -2.9017L, 5.1123L, 1.0003L, -0.4242L};

// Fills the table of each argument up to the largest multiple, so that a combination accepted by
// TAngleCombination::Of finds its entries.
TMultipleAngles FilledTables() {
    TMultipleAngles angles;
    for (int i = 0; i < kArguments; ++i) angles.Set(i, kAngles[i], kMultiples);
    return angles;
}

struct TCombinationCase {
    // Multiplier i belongs to kAngles[i]. The list may be shorter than kArguments; arguments past
    // its end take no part in the sum.
    std::vector<std::int8_t> Multipliers;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. The cast to int matters because a stream prints an int8_t as a character.
void PrintTo(const TCombinationCase& c, std::ostream* out) {
    for (std::int8_t k : c.Multipliers) *out << ' ' << int(k);
}

class MultipleAnglesCombine : public ::testing::TestWithParam<TCombinationCase> {};

TEST_P(MultipleAnglesCombine, IsTheSineAndCosineOfTheSummedAngle) {
    const std::vector<std::int8_t>& k = GetParam().Multipliers;
    Extended sum = 0;
    // For {2, -1, -1, 0} this is 2 * 0.7351 + 2.9017 - 5.1123 = -0.7404.
    for (std::size_t i = 0; i < k.size(); ++i) sum += k[i] * kAngles[i];
    Extended sv, cv;
    FilledTables().Combine(TAngleCombination::Of(k.data(), static_cast<int>(k.size())), sv, cv);
    EXPECT_NEAR(static_cast<double>(sv), static_cast<double>(std::sin(sum)), 1e-15);
    EXPECT_NEAR(static_cast<double>(cv), static_cast<double>(std::cos(sum)), 1e-15);
}

// The cases include leading zeros, trailing zeros, a single argument and all five at once with
// multiples of 6; raising or lowering the class limits means looking at them again.
INSTANTIATE_TEST_SUITE_P(Table, MultipleAnglesCombine,
                         ::testing::Values(TCombinationCase{{1}}, TCombinationCase{{-1}}, TCombinationCase{{0, 2}},
                                           TCombinationCase{{0, 0, -6}}, TCombinationCase{{6, -6, 6, -6, 6}},
                                           TCombinationCase{{2, -1, -1, 0}}, TCombinationCase{{0, 0, 0, 0, -3}},
                                           TCombinationCase{{4, 1, -1, -1}}, TCombinationCase{{-5, 0, 3, 0, 1}}),
                         [](const ::testing::TestParamInfo<TCombinationCase>& p) {
                             // "m2_0_p1" for the multipliers -2, 0, 1
                             std::string name;
                             for (std::int8_t k : p.param.Multipliers) {
                                 if (!name.empty()) name += '_';
                                 // Test names may hold only letters, digits and underscores, so
                                 // the sign becomes a letter: {0, 0, -6} gives "0_0_m6". Without
                                 // the letter {1} and {-1} would share a name, which GoogleTest
                                 // rejects.
                                 name += (k < 0 ? "m" : k > 0 ? "p" : "") + std::to_string(k < 0 ? -k : k);
                             }
                             return name;
                         });

// A negative multiple is the positive one with its sine negated, exactly: the
// series results must not depend on the sign handling.
TEST(MultipleAngles, NegativeMultipleNegatesTheSineExactly) {
    const TMultipleAngles angles = FilledTables();
    for (int i = 0; i < kArguments; ++i) {
        // Starts at 1 because a combination with only zero multipliers is refused.
        for (int k = 1; k <= kMultiples; ++k) {
            std::int8_t plus[kArguments] = {}, minus[kArguments] = {};
            plus[i] = static_cast<std::int8_t>(k);
            minus[i] = static_cast<std::int8_t>(-k);
            Extended sPlus, cPlus, sMinus, cMinus;
            angles.Combine(TAngleCombination::Of(plus, kArguments), sPlus, cPlus);
            angles.Combine(TAngleCombination::Of(minus, kArguments), sMinus, cMinus);
            EXPECT_EQ(sMinus, -sPlus) << "argument " << i << " multiple " << k;
            EXPECT_EQ(cMinus, cPlus) << "argument " << i << " multiple " << k;
        }
    }
}

// Only the multiples that were set are read: a table filled to n serves
// combinations up to n and the other arguments' tables stay independent.
TEST(MultipleAngles, ShorterTablesServeTheirOwnMultiples) {
    TMultipleAngles angles;
    angles.Set(0, kAngles[0], 2);
    angles.Set(3, kAngles[3], 4);
    // The multipliers are 0 exactly where no table was set (arguments 1, 2 and 4), and those used
    // are the last multiples filled, 2 and 4. The summed angle is -1.4702 + 4.0012 = 2.531.
    const std::int8_t k[kArguments] = {-2, 0, 0, 4, 0};
    Extended sv, cv;
    angles.Combine(TAngleCombination::Of(k, kArguments), sv, cv);
    const Extended sum = -2 * kAngles[0] + 4 * kAngles[3];
    EXPECT_NEAR(static_cast<double>(sv), static_cast<double>(std::sin(sum)), 1e-15);
    EXPECT_NEAR(static_cast<double>(cv), static_cast<double>(std::cos(sum)), 1e-15);
}

// The refusal comes from TAngleCombination::Of, when the combination is built, and not from
// Combine. Each array breaks one rule: no argument used, a multiple one past either end of the
// table, and one argument too many.
TEST(MultipleAngles, CombinationsOutsideTheTablesAreRefused) {
    const std::int8_t none[3] = {0, 0, 0};
    const std::int8_t tooLarge[2] = {0, kMultiples + 1};
    const std::int8_t tooSmall[1] = {-kMultiples - 1};
    const std::int8_t tooMany[kArguments + 1] = {1, 0, 0, 0, 0, 1};
    EXPECT_THROW(TAngleCombination::Of(none, 3), Exception);
    EXPECT_THROW(TAngleCombination::Of(tooLarge, 2), Exception);
    EXPECT_THROW(TAngleCombination::Of(tooSmall, 1), Exception);
    EXPECT_THROW(TAngleCombination::Of(tooMany, kArguments + 1), Exception);
}

}  // namespace
}  // namespace kestrane
