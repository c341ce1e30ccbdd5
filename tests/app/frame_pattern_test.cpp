// Frame file names from a pattern with one number field.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/FramePattern.h"

namespace kestrane {
namespace {

// Parses each pattern and, where it is accepted, formats one number with it and compares the whole
// name.
TEST(FramePattern, NamesFromValidPatternsAndNothingFromOthers) {
    struct Case {
        const char* Pattern;
        long Number;
        std::optional<std::string> Name;  // none: the pattern is refused
    };
    // A width is a minimum: 12345 keeps its five digits under %04d, while %5i pads 42 with three
    // spaces. A doubled percent sign is literal text and does not count as the number field.
    const Case cases[] = {
        {"frame-%04d.png", 7, "frame-0007.png"},
        {"frame-%04d.png", 12345, "frame-12345.png"},
        {"%d.bmp", 3, "3.bmp"},
        {"f%5i.png", 42, "f   42.png"},
        {"100%%-%02d.png", 9, "100%-09.png"},
        {"frame.png", 1, std::nullopt},
        {"%d-%d.png", 1, std::nullopt},
        {"frame-%s.png", 1, std::nullopt},
        {"frame-%-4d.png", 1, std::nullopt},
        {"frame-%99d.png", 1, std::nullopt},
        {"frame-%", 1, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<TFramePattern> pattern = ParseFramePattern(c.Pattern);
        // Stopping on a mismatch also ensures that Name holds a value when it is dereferenced
        // below.
        ASSERT_EQ(pattern.has_value(), c.Name.has_value()) << c.Pattern;
        if (pattern) {
            EXPECT_EQ(FrameFileName(*pattern, c.Number), *c.Name) << c.Pattern;
        }
    }
}

}  // namespace
}  // namespace kestrane
