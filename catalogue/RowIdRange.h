#pragma once
// Arithmetic on the row ids of a catalogue table. A table file may hold any
// 64-bit row id, so the distance between two of them need not fit a signed
// 64-bit number: distances are unsigned, and ids are found from them modulo
// 2^64, which is exact for every id in the table's range.

#include <cstdint>

namespace kestrane {

// high - low for high >= low.
inline std::uint64_t RowIdDistance(std::int64_t low, std::int64_t high) {
    return static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low);
}

// The row id `offset` after `low` (low + offset must be a row id).
inline std::int64_t RowIdAfter(std::int64_t low, std::uint64_t offset) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(low) + offset);
}

// floor((distance + extra) * k / parts) for extra <= 1 and k <= parts: the
// offset of the k-th of `parts` cuts through distance + extra row ids,
// without overflow at any distance.
inline std::uint64_t RowIdShare(std::uint64_t distance, std::uint64_t extra, std::uint64_t k, std::uint64_t parts) {
    const std::uint64_t whole = distance / parts, rest = distance % parts;
    return whole * k + (rest + extra) * k / parts;
}

}  // namespace kestrane
