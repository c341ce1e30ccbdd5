#include "foundation/Unicode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kestrane {
namespace {

TEST(Unicode, AppendUtf8EncodesEveryLength) {
    struct Case {
        char32_t code;
        const char* utf8;
    };
    const Case cases[] = {
        {U'A', "A"},
        {0xB0, "\xC2\xB0"},
        {0x20AC, "\xE2\x82\xAC"},
        {0x1F680, "\xF0\x9F\x9A\x80"},
        {0xD800, "\xEF\xBF\xBD"},    // a surrogate is no character
        {0x110000, "\xEF\xBF\xBD"},  // beyond the last code point
    };
    for (const Case& c : cases) {
        std::string out;
        AppendUtf8(out, c.code);
        EXPECT_EQ(out, c.utf8) << std::hex << static_cast<unsigned>(c.code);
    }
}

TEST(Unicode, ValidUtf8ReplacesEachMalformedByte) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"Gr\xC3\xBC\xC3\x9F"
         "e",
         "Gr\xC3\xBC\xC3\x9F"
         "e"},
        {"\x80", "\xEF\xBF\xBD"},                                                  // stray continuation
        {"\xC3", "\xEF\xBF\xBD"},                                                  // truncated at the end
        {"\xC3(", "\xEF\xBF\xBD("},                                                // broken by a non-continuation
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                                  // overlong "/"
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},                  // encoded surrogate
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // > U+10FFFF
        {"\xFF", "\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) EXPECT_EQ(ValidUtf8(c.in), c.out);
}

TEST(Unicode, Utf16PairsAndLoneSurrogates) {
    // "A", U+00E9, the pair D83D DE80 (U+1F680), a lone high surrogate, "Z".
    const std::vector<std::uint8_t> bytes = {0x41, 0x00, 0xE9, 0x00, 0x3D, 0xD8, 0x80, 0xDE, 0x3D, 0xD8, 0x5A, 0x00};
    EXPECT_EQ(Utf16LEToUtf8(bytes.data(), bytes.size() / 2), "A\xC3\xA9\xF0\x9F\x9A\x80\xEF\xBF\xBDZ");
    // A high surrogate as the very last unit.
    EXPECT_EQ(Utf16LEToUtf8(bytes.data(), 3), "A\xC3\xA9\xEF\xBF\xBD");
}

}  // namespace
}  // namespace kestrane
