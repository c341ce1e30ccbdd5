#pragma once
// UTF-8 and UTF-16 encoding of Unicode code points. Text inside the program is
// UTF-8; files carry code page 1252, UTF-8 or UTF-16 text, so every conversion
// passes through a code point. Malformed input never stops a conversion: each
// bad unit becomes U+FFFD, the replacement character.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestrane {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Appends the UTF-8 bytes of code point c; a surrogate or a value beyond
// U+10FFFF is appended as U+FFFD.
void AppendUtf8(std::string& out, char32_t c);

// Decodes the code point that starts at text[pos] and advances pos past it.
// A malformed, overlong, surrogate or truncated sequence yields U+FFFD and
// advances by one byte, so that decoding always makes progress. pos < size.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);

// The same text with every malformed UTF-8 sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

// UTF-16 code units (little-endian pairs of bytes, as stored in files) to
// UTF-8; an unpaired surrogate becomes U+FFFD. `bytes` holds 2 x units bytes.
std::string Utf16LEToUtf8(const std::uint8_t* bytes, std::size_t units);

// True when every byte is 7-bit ASCII.
bool IsAscii(std::string_view text);

}  // namespace kestrane
