#include "foundation/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "foundation/Errors.h"

namespace kestrane {

namespace {

// An extended value can carry about 19 decimal digits; texts never show more
// than 18 of them, as the classic decimal conversion does.
constexpr int MaxDigits = 18;

// A value as decimal digits: Value = 0.Digits * 10^Exponent, Digits without
// trailing zeros; no digits at all for zero.
struct TDecimal {
    bool Negative = false;
    int Exponent = 0;
    std::string Digits;
};

// Correctly rounded 18 significant digits of |x| (x finite, not zero).
TDecimal EighteenDigits(Extended x) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x), std::chars_format::scientific, MaxDigits - 1);
    // Form "d.ddddddddddddddddde[+-]xx".
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    TDecimal d;
    d.Negative = std::signbit(x);
    d.Digits.reserve(MaxDigits);
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.') d.Digits += text[i];
    int exponent = 0;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    d.Exponent = exponent + 1;
    return d;
}

// x as decimal digits rounded half away from zero to at most `precision`
// significant digits and at most `decimals` digits after the decimal point.
// Rounding works on the 18-digit decimal form, so 2.675 (stored a hair
// below) still rounds to 2.68 at two decimals.
TDecimal ToDecimal(Extended x, int precision, int decimals) {
    TDecimal d;
    if (x == 0) return d;
    d = EighteenDigits(x);
    const long long kept = std::min<long long>(precision, static_cast<long long>(d.Exponent) + decimals);
    if (kept < 0) return TDecimal{};
    const auto n = static_cast<std::size_t>(kept);
    if (n < d.Digits.size()) {
        const bool roundUp = d.Digits[n] >= '5';
        d.Digits.resize(n);
        if (roundUp) {
            std::size_t i = n;
            while (i > 0 && d.Digits[i - 1] == '9') d.Digits[--i] = '0';
            if (i == 0) {  // all nines: 0.999.. becomes 0.1 of the next power
                d.Digits.clear();
                d.Digits.push_back('1');
                ++d.Exponent;
            } else {
                ++d.Digits[i - 1];
            }
        }
    }
    while (!d.Digits.empty() && d.Digits.back() == '0') d.Digits.pop_back();
    // A value that rounds to zero is shown as a plain, unsigned zero.
    if (d.Digits.empty()) return TDecimal{};
    return d;
}

std::string NonFinite(Extended x) {
    if (std::isnan(x)) return "NAN";
    return x < 0 ? "-INF" : "INF";
}

int ClampPrecision(int precision) {
    return std::clamp(precision, 1, MaxDigits);
}

// "1.5E-5", "1E99": the digits with the point after the first, exponent
// without "+" and without leading zeros.
std::string ScientificGeneral(const TDecimal& d, char decimalSeparator) {
    std::string text = d.Negative ? "-" : "";
    text += d.Digits[0];
    if (d.Digits.size() > 1) {
        text += decimalSeparator;
        text.append(d.Digits, 1);
    }
    text += 'E';
    text += std::to_string(d.Exponent - 1);
    return text;
}

// Integer digits and `decimals` fraction digits of d in fixed notation.
std::string FixedText(const TDecimal& d, int decimals, char decimalSeparator) {
    std::string text = d.Negative ? "-" : "";
    const auto digitAt = [&d](long long position) {  // position 0 is the first digit after the point
        const long long index = position + d.Exponent;
        return index >= 0 && index < static_cast<long long>(d.Digits.size()) ? d.Digits[static_cast<std::size_t>(index)]
                                                                             : '0';
    };
    if (d.Exponent <= 0) {
        text += '0';
    } else {
        for (long long i = -d.Exponent; i < 0; ++i) text += digitAt(i);
    }
    if (decimals > 0) {
        text += decimalSeparator;
        for (long long i = 0; i < decimals; ++i) text += digitAt(i);
    }
    return text;
}

bool IsBlank(char c) {
    return c == ' ';
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string FormatGeneral(Extended x, char decimalSeparator, int precision) {
    if (!std::isfinite(x)) return NonFinite(x);
    precision = ClampPrecision(precision);
    const TDecimal d = ToDecimal(x, precision, std::numeric_limits<int>::max() / 2);
    if (d.Digits.empty()) return "0";
    if (d.Exponent > precision || d.Exponent < -3) return ScientificGeneral(d, decimalSeparator);
    const int decimals = std::max(0, static_cast<int>(d.Digits.size()) - d.Exponent);
    return FixedText(d, decimals, decimalSeparator);
}

std::string FormatFixed(Extended x, int precision, int digits, char decimalSeparator) {
    if (!std::isfinite(x)) return NonFinite(x);
    precision = ClampPrecision(precision);
    digits = std::clamp(digits, 0, MaxDigits);
    const TDecimal d = ToDecimal(x, precision, digits);
    if (d.Exponent > precision) return ScientificGeneral(d, decimalSeparator);
    return FixedText(d, digits, decimalSeparator);
}

std::string FormatExponent(Extended x, int precision, int digits, char decimalSeparator) {
    if (!std::isfinite(x)) return NonFinite(x);
    precision = ClampPrecision(precision);
    digits = std::clamp(digits, 0, 4);
    const TDecimal d = ToDecimal(x, precision, std::numeric_limits<int>::max() / 2);
    std::string mantissa = d.Digits.empty() ? "0" : d.Digits;
    mantissa.resize(static_cast<std::size_t>(precision), '0');
    std::string text = d.Negative ? "-" : "";
    text += mantissa[0];
    if (precision > 1) {
        text += decimalSeparator;
        text.append(mantissa, 1);
    }
    const int exponent = d.Digits.empty() ? 0 : d.Exponent - 1;
    text += 'E';
    text += exponent < 0 ? '-' : '+';
    std::string exponentDigits = std::to_string(std::abs(exponent));
    if (static_cast<int>(exponentDigits.size()) < digits)
        exponentDigits.insert(0, static_cast<std::size_t>(digits) - exponentDigits.size(), '0');
    return text + exponentDigits;
}

std::optional<Extended> ParseReal(std::string_view text, char decimalSeparator) {
    const std::string_view s = TrimBlanks(text);
    // Rewritten with "." as the separator and without a "+" sign so that the
    // locale-independent std::from_chars reads it.
    std::string plain;
    plain.reserve(s.size());
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') plain += '-';
        ++i;
    }
    std::size_t mantissaDigits = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i, ++mantissaDigits) plain += s[i];
    if (i < s.size() && s[i] == decimalSeparator) {
        plain += '.';
        for (++i; i < s.size() && IsDigit(s[i]); ++i, ++mantissaDigits) plain += s[i];
    }
    if (mantissaDigits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) plain += s[i++];
        std::size_t exponentDigits = 0;
        for (; i < s.size() && IsDigit(s[i]); ++i, ++exponentDigits) plain += s[i];
        if (exponentDigits == 0) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    Extended value = 0;
    const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // Out of range (beyond the extended range either way) is no number either.
    if (result.ec != std::errc() || result.ptr != plain.data() + plain.size()) return std::nullopt;
    return value;
}

int StrToInt(std::string_view text) {
    const auto fail = [text]() {
        std::string message = "'";
        message.append(text);
        message.append("' is not a valid integer value");
        return EConvertError(message);
    };
    std::string_view s = TrimBlanks(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty() || !std::all_of(s.begin(), s.end(), IsDigit)) throw fail();
    // Accumulated toward the sign so that the most negative value also fits.
    long long value = 0;
    for (const char c : s) {
        value = value * 10 + (negative ? -(c - '0') : (c - '0'));
        if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) throw fail();
    }
    return static_cast<int>(value);
}

}  // namespace kestrane
