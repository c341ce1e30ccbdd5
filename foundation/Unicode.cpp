/*
 * Converts between UTF-8, UTF-16 and code points, with AppendUtf8 as the encoder both converters
 * end in. ValidUtf8 decodes and re-encodes each code point; Utf16LEToUtf8 joins surrogate pairs
 * first. Because AppendUtf8 itself replaces what cannot be encoded, the converted text is
 * well-formed UTF-8 whatever comes in.
 */
#include "foundation/Unicode.h"

namespace kestrane {

namespace {

bool IsSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t c) {
    if (IsSurrogate(c) || c > 0x10FFFF) c = kReplacementCharacter;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // The lead byte takes the top bits and each further byte six more: U+20AC becomes E2 82
        // AC.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    // Sequence length and the smallest code point it may encode (shorter
    // forms are overlong and rejected, as UTF-8 demands).
    std::size_t length;
    char32_t c;
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++pos;
        return kReplacementCharacter;
    }
    // Tested before the loop, which then reads text[pos + k] without a bounds check of its own.
    if (text.size() - pos < length) {
        ++pos;
        return kReplacementCharacter;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(text[pos + k]);
        if (!IsContinuation(b)) {
            // Only the lead byte is skipped, so the byte that broke the sequence is decoded
            // afresh: E2 41 gives U+FFFD and then A.
            ++pos;
            return kReplacementCharacter;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // C0 80 decodes to 0, below the minimum 0x80 for two bytes, and is refused as overlong.
    if (c < minimum || c > 0x10FFFF || IsSurrogate(c)) {
        ++pos;
        return kReplacementCharacter;
    }
    pos += length;
    return c;
}

std::string ValidUtf8(std::string_view text) {
    std::string out;
    // A first estimate only: a bad byte grows to the three bytes of U+FFFD.
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) AppendUtf8(out, DecodeUtf8(text, pos));
    return out;
}

std::string Utf16LEToUtf8(const std::uint8_t* bytes, std::size_t units) {
    std::string out;
    out.reserve(units);
    auto unit = [bytes](std::size_t k) -> char32_t {
        return static_cast<char32_t>(bytes[2 * k] | (bytes[2 * k + 1] << 8));
    };
    for (std::size_t k = 0; k < units; ++k) {
        const char32_t u = unit(k);
        // The high half carries the upper ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
        // U+1F600. A high surrogate in the last unit has no partner to read.
        if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units) {
            const char32_t low = unit(k + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                ++k;
                continue;
            }
        }
        AppendUtf8(out, u);  // a lone surrogate becomes U+FFFD there
    }
    return out;
}

bool IsAscii(std::string_view text) {
    for (const char ch : text) {
        if (static_cast<unsigned char>(ch) >= 0x80) return false;
    }
    return true;
}

}  // namespace kestrane
