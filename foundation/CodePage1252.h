#pragma once
// Windows code page 1252 ("Western European"), the 8-bit text of documents,
// spacecraft files and older data, converted to and from the program's UTF-8.
// Bytes 0x00-0x7F and 0xA0-0xFF are the same-numbered code points; 0x80-0x9F
// hold typographic characters, except 0x81, 0x8D, 0x8F, 0x90 and 0x9D, which
// map to the C1 control code points of the same number, as Windows maps them.

#include <optional>
#include <string>
#include <string_view>

namespace kestrane {

// The code point of a code page 1252 byte.
char32_t Cp1252ToCodePoint(unsigned char byte);

// The code page 1252 byte of a code point, or no value when the code page
// does not hold it.
std::optional<unsigned char> CodePointToCp1252(char32_t c);

// Code page 1252 bytes to UTF-8; every byte has a code point.
std::string Cp1252ToUtf8(std::string_view bytes);

// UTF-8 to code page 1252 bytes; a character outside the code page, and a
// malformed UTF-8 sequence, become "?".
std::string Utf8ToCp1252(std::string_view utf8);

}  // namespace kestrane
