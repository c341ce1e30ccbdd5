#include "importer/LineFields.h"

#include <cmath>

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

std::optional<Extended> ReadNumberField(std::string_view text) {
    std::optional<Extended> x = ParseReal(text, '.');
    if (x && !std::isfinite(*x)) return std::nullopt;
    return x;
}

}  // namespace kestrane
