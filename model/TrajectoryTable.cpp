/*
 * Text helpers for trajectory readers: error messages with a position, splitting into lines and
 * trimming. The views returned point into the caller's text, which must outlive them.
 */
#include "model/TrajectoryTable.h"

namespace kestrane {

void ThrowTrajectoryError(const std::string& fileName, int line, const std::string& message) {
    throw ETrajectoryError(fileName + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + message);
}

std::vector<std::string_view> TrajectoryLines(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<std::string_view> lines;
    // Blank lines are kept so that line numbers stay right, but a final line end adds no extra
    // line: "a\n\nb\n" gives "a", "" and "b".
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string_view TrimBlanks(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace kestrane
