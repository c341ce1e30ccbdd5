#include "ephemeris/plan404/DataText.h"

#include <charconv>
#include <cmath>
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

}  // namespace

Extended ReadReal(const TDataLine& line, std::size_t& cursor, std::string_view source) {
    std::string_view token = TakeToken(line, cursor, source, "a number");
    // Read to full extended precision: rounding the literals to double first
    // would move Mercury's mean longitude by up to 1e-6 arcsec over the fit span.
    // from_chars ignores the locale, which a GUI toolkit may have switched to a
    // decimal comma.
    Extended value = 0;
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
