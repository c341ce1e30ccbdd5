#include "importer/LineFields.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "foundation/NumberText.h"

namespace kestrane {

namespace {

bool BlankOrControl(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= ' ' || u == 0x7F;
}

}  // namespace

std::string_view CutField(std::string_view line, int start, int length) {
    if (start < 1 || length < 1 || static_cast<std::size_t>(start) > line.size()) return {};
    std::string_view text = line.substr(static_cast<std::size_t>(start) - 1, static_cast<std::size_t>(length));
    while (!text.empty() && BlankOrControl(text.front())) text.remove_prefix(1);
    while (!text.empty() && BlankOrControl(text.back())) text.remove_suffix(1);
    return text;
}

// The plain decimals that element files hold ("-12.34567"), read exactly:
// up to 19 digits make an integer that extended precision holds exactly, and
// so does 10^k for k <= 27, so their quotient is the correctly rounded value,
// the same that the general reader gives. Anything else is left to it.
std::optional<Extended> ReadPlainDecimal(std::string_view t) {
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
    std::uint64_t mantissa = 0;
    int digits = 0, decimals = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            if (++digits > 19) return std::nullopt;
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
            if (point) ++decimals;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) return std::nullopt;
    static constexpr auto powers = [] {
        std::array<Extended, 28> p{};
        p[0] = 1;
        for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 10;
        return p;
    }();
    if (decimals >= static_cast<int>(powers.size())) return std::nullopt;
    const Extended x = static_cast<Extended>(mantissa) / powers[static_cast<std::size_t>(decimals)];
    return negative ? -x : x;
}

std::optional<Extended> ReadNumberField(std::string_view text) {
    if (std::optional<Extended> plain = ReadPlainDecimal(text)) return plain;
    std::optional<Extended> x = ParseReal(text, '.');
    // The table stores doubles: a number beyond their range (1e400 fits an
    // extended real) would be stored as infinity, so it does not convert.
    if (x && !std::isfinite(static_cast<double>(*x))) return std::nullopt;
    return x;
}

}  // namespace kestrane
