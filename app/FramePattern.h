#pragma once
// File names of animation frames from a pattern that holds one printf-style
// number field, such as "frame-%04d.png": "%d" or "%i", optionally with the
// flag 0 and a width of up to 20 digits; "%%" stands for a percent sign.

#include <optional>
#include <string>
#include <string_view>

namespace kestrane {

struct TFramePattern {
    std::string Before, After;  // the texts around the number field, "%%" already made "%"
    bool ZeroPadded = false;
    int Width = 0;
};

// The pattern; nothing when it holds no number field, more than one, or
// any other conversion.
std::optional<TFramePattern> ParseFramePattern(std::string_view pattern);

// The file name of frame `number` (not negative).
std::string FrameFileName(const TFramePattern& pattern, long number);

}  // namespace kestrane
