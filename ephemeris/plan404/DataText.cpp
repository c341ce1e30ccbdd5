#include "ephemeris/plan404/DataText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace kestrane {

std::string DataErrorText(std::string_view source, int lineNumber, std::string_view what) {
    std::string text(source);
    if (lineNumber > 0) text += " line " + std::to_string(lineNumber);
    text += ": ";
    text += what;
    return text;
}

std::vector<TDataLine> SplitDataLines(std::string_view text) {
    std::vector<TDataLine> lines;
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!raw.empty() && raw.front() == '#') continue;

        TDataLine line;
        line.Number = number;
        std::size_t pos = 0;
        while (pos < raw.size()) {
            // Blanks, tabs and a stray carriage return all separate tokens.
            std::size_t first = raw.find_first_not_of(" \t\r", pos);
            if (first == std::string_view::npos) break;
            std::size_t last = raw.find_first_of(" \t\r", first);
            if (last == std::string_view::npos) last = raw.size();
            line.Tokens.push_back(raw.substr(first, last - first));
            pos = last;
        }
        if (!line.Tokens.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

namespace {

// "\"token\"", built by appending (prepending to a temporary string trips a
// false -Wrestrict warning of g++ 12 at -O2).
std::string Quoted(std::string_view token) {
    std::string text = "\"";
    text += token;
    text += '"';
    return text;
}

std::string_view TakeToken(const TDataLine& line, std::size_t& cursor, std::string_view source,
                           std::string_view wanted) {
    if (cursor >= line.Tokens.size())
        throw ESeriesTableError(
            DataErrorText(source, line.Number, std::string("line ends where ").append(wanted).append(" was expected")));
    return line.Tokens[cursor++];
}

// 10^0 .. 10^27, every one exact in Extended (5^27 < 2^64).
constexpr int kExactPowersOfTen = 28;
constexpr std::array<Extended, kExactPowersOfTen> kPowersOfTen = [] {
    std::array<Extended, kExactPowersOfTen> powers{};
    Extended p = 1;
    for (Extended& power : powers) {
        power = p;
        p *= 10;
    }
    return powers;
}();

// The common literal of the files (at most 19 significant digits, a decimal
// exponent within 27: "-0.07712", "3.8709830979999998e-01") read the quick
// way: its digits m and 10^k are both exact in Extended, so m * 10^k or
// m / 10^k, one correctly rounded operation, is the correctly rounded value,
// the same as from_chars gives (W. D. Clinger, PLDI 1990). False for anything
// else, which from_chars then reads: the general reading took half the time
// of parsing the series, and parsing the series is much of a program's first
// planet position.
bool ReadShortDecimal(std::string_view token, Extended& value) {
    constexpr int kMaxDigits = 19;  // 10^19 - 1 < 2^64
    std::size_t i = 0;
    const bool negative = !token.empty() && token[0] == '-';
    if (negative) ++i;
    std::uint64_t digits = 0;
    int significant = 0, exponent = 0;
    bool anyDigit = false, point = false;
    for (; i < token.size(); ++i) {
        const char c = token[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') break;
        anyDigit = true;
        if (point) --exponent;
        if (digits == 0 && c == '0') continue;  // leading zeros are not significant
        if (++significant > kMaxDigits) return false;
        digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (!anyDigit) return false;
    if (i < token.size()) {
        if (token[i] != 'e' && token[i] != 'E') return false;
        ++i;
        const bool negativeExponent = i < token.size() && token[i] == '-';
        if (i < token.size() && (token[i] == '-' || token[i] == '+')) ++i;
        if (i == token.size() || token.size() - i > 3) return false;
        int written = 0;
        for (; i < token.size(); ++i) {
            if (token[i] < '0' || token[i] > '9') return false;
            written = written * 10 + (token[i] - '0');
        }
        exponent += negativeExponent ? -written : written;
    }
    if (exponent <= -kExactPowersOfTen || exponent >= kExactPowersOfTen) return false;
    const auto m = static_cast<Extended>(digits);
    value = exponent < 0 ? m / kPowersOfTen[static_cast<std::size_t>(-exponent)]
                         : m * kPowersOfTen[static_cast<std::size_t>(exponent)];
    if (negative) value = -value;
    return true;
}

}  // namespace

Extended ReadReal(const TDataLine& line, std::size_t& cursor, std::string_view source) {
    std::string_view token = TakeToken(line, cursor, source, "a number");
    // Read to full extended precision: rounding the literals to double first
    // would move Mercury's mean longitude by up to 1e-6 arcsec over the fit span.
    // from_chars ignores the locale, which a GUI toolkit may have switched to a
    // decimal comma.
    Extended value = 0;
    if (ReadShortDecimal(token, value)) return value;
    auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error != std::errc() || end != token.data() + token.size() || !std::isfinite(value))
        throw ESeriesTableError(DataErrorText(source, line.Number, Quoted(token) + " is not a finite number"));
    return value;
}

int ReadInteger(const TDataLine& line, std::size_t& cursor, std::string_view source) {
    std::string_view token = TakeToken(line, cursor, source, "an integer");
    int value = 0;
    auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error != std::errc() || end != token.data() + token.size())
        throw ESeriesTableError(DataErrorText(source, line.Number, Quoted(token) + " is not an integer"));
    return value;
}

void ReadMarker(const TDataLine& line, std::size_t& cursor, std::string_view expected, std::string_view source) {
    std::string_view token = TakeToken(line, cursor, source, Quoted(expected));
    if (token != expected)
        throw ESeriesTableError(DataErrorText(
            source, line.Number, "found " + Quoted(token) + " where " + Quoted(expected) + " was expected"));
}

}  // namespace kestrane
