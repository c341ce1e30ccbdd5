/*
 * Checks the conversions between code page 1252 bytes, code points and UTF-8 in both directions.
 * Bytes must survive the trip out and back, while text going to the code page may lose characters,
 * each replaced by one question mark.
 */
#include "foundation/CodePage1252.h"

#include <gtest/gtest.h>

#include "foundation/Unicode.h"

namespace kestrane {
namespace {

TEST(CodePage1252, EveryByteRoundTripsThroughUtf8) {
    // An int counter, since an unsigned char could never reach 256 and end the loop.
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const std::string utf8 = Cp1252ToUtf8(byte);
        EXPECT_EQ(ValidUtf8(utf8), utf8) << b;
        EXPECT_EQ(Utf8ToCp1252(utf8), byte) << b;
    }
}

TEST(CodePage1252, MappingsOfTheHighBytes) {
    struct Case {
        unsigned char byte;
        char32_t code;
    };
    // 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character in the code page and keep their own
    // number, so no byte is lost.
    const Case cases[] = {
        {0x41, U'A'},   {0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160}, {0x8D, 0x008D},
        {0x8F, 0x008F}, {0x90, 0x0090}, {0x92, 0x2019}, {0x96, 0x2013}, {0x99, 0x2122},
        {0x9D, 0x009D}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xB0, 0x00B0}, {0xFF, 0x00FF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp1252ToCodePoint(c.byte), c.code) << int(c.byte);
        EXPECT_EQ(CodePointToCp1252(c.code), c.byte) << int(c.byte);
    }
}

TEST(CodePage1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    struct Case {
        const char* utf8;
        const char* cp1252;
    };
    // The euro literals are split because a hex escape would swallow the digit 5 after it.
    const Case cases[] = {
        {"10\xC2\xB0 30'", "10\xB0 30'"},  // degree sign
        {"\xE2\x82\xAC"
         "5",
         "\x80"
         "5"},                          // euro sign
        {"Ceres \xCE\xB1", "Ceres ?"},  // Greek alpha is not in 1252
        {"\xF0\x9F\x9A\x80!", "?!"},    // outside the BMP
        {"\xC2\x80", "?"},              // U+0080 has no byte: 0x80 is the euro sign
        {"bad \xC3(", "bad ?("},        // malformed UTF-8
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
}

}  // namespace
}  // namespace kestrane
