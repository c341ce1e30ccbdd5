#include "foundation/Text.h"

#include <gtest/gtest.h>

namespace kestrane {
namespace {

TEST(Text, SameTextIgnoresTheCaseOfAsciiLettersOnly) {
    EXPECT_TRUE(SameText("MainForm", "mainform"));
    EXPECT_TRUE(SameText("", ""));
    EXPECT_FALSE(SameText("Main", "MainForm"));
    EXPECT_FALSE(SameText("IDXNAME", "IDXNAMF"));
    // Letters outside ASCII are compared as they are, whatever the locale says.
    EXPECT_FALSE(SameText("\xC3\xA4", "\xC3\x84"));
    EXPECT_TRUE(SameText("\xC3\xA4", "\xC3\xA4"));
}

TEST(Text, CaseConversionTouchesAsciiLettersOnly) {
    EXPECT_EQ(UpperCase("1:30 pm"), "1:30 PM");
    EXPECT_EQ(LowerCase(".PNG"), ".png");
    EXPECT_EQ(LowerCase("\xC3\x84X"), "\xC3\x84x");
}

}  // namespace
}  // namespace kestrane
