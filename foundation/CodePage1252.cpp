/*
 * Converts text between code page 1252 and UTF-8 one character at a time by way of code points;
 * both directions use the same 32-entry table, indexed by byte one way and searched the other, so
 * every byte survives a round trip.
 */
#include "foundation/CodePage1252.h"

#include <array>

#include "foundation/Unicode.h"

namespace kestrane {

namespace {

// Code points of the bytes 0x80 to 0x9F; the five bytes that the code page
// leaves undefined keep their C1 control code point.
constexpr std::array<char32_t, 32> kHighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

}  // namespace

char32_t Cp1252ToCodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHighControlRange[byte - 0x80];
    return byte;
}

std::optional<unsigned char> CodePointToCp1252(char32_t c) {
    // 0x80 to 0x9F must not pass straight through: U+0080 is not in the table and gives no value,
    // while U+20AC, found at index 0, gives byte 0x80.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    for (std::size_t k = 0; k < kHighControlRange.size(); ++k) {
        if (kHighControlRange[k] == c) return static_cast<unsigned char>(0x80 + k);
    }
    return std::nullopt;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    // Only a lower bound, as bytes from 0x80 up take two or three bytes in UTF-8.
    out.reserve(bytes.size());
    for (const char ch : bytes) AppendUtf8(out, Cp1252ToCodePoint(static_cast<unsigned char>(ch)));
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // The loop ends only because DecodeUtf8 moves pos forward.
        const std::optional<unsigned char> byte = CodePointToCp1252(DecodeUtf8(utf8, pos));
        out.push_back(static_cast<char>(byte.value_or('?')));
    }
    return out;
}

}  // namespace kestrane
