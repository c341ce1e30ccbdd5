/*
 * Splits a file name pattern at its number field once, so that each frame's name is then just the
 * two texts with the padded number between them.
 */
#include "app/FramePattern.h"

namespace kestrane {

namespace {

constexpr int MaxWidth = 20;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<TFramePattern> ParseFramePattern(std::string_view pattern) {
    TFramePattern result;
    bool field = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        std::string& text = field ? result.After : result.Before;
        if (pattern[i] != '%') {
            text += pattern[i];
            continue;
        }
        // A "%" at the very end has nothing to convert, so the pattern is refused.
        if (++i == pattern.size()) return std::nullopt;
        if (pattern[i] == '%') {
            text += '%';
            continue;
        }
        if (field) return std::nullopt;  // a second field
        if (pattern[i] == '0') {
            result.ZeroPadded = true;
            ++i;
        }
        for (; i < pattern.size() && IsDigit(pattern[i]); ++i) {
            result.Width = result.Width * 10 + (pattern[i] - '0');
            // Checking after each digit keeps Width small, so a long row of digits cannot overflow
            // it: "%21d" goes 2, then 21, and is refused.
            if (result.Width > MaxWidth) return std::nullopt;
        }
        if (i == pattern.size() || (pattern[i] != 'd' && pattern[i] != 'i')) return std::nullopt;
        field = true;
    }
    if (!field) return std::nullopt;
    return result;
}

std::string FrameFileName(const TFramePattern& pattern, long number) {
    std::string digits = std::to_string(number);
    // With "frame-%04d.png", number 7 gets three zeros and becomes "frame-0007.png"; 12345 is
    // longer than the width and stays whole.
    if (static_cast<int>(digits.size()) < pattern.Width)
        digits.insert(0, static_cast<std::size_t>(pattern.Width) - digits.size(), pattern.ZeroPadded ? '0' : ' ');
    return pattern.Before + digits + pattern.After;
}

}  // namespace kestrane
