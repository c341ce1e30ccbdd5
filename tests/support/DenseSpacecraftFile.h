#pragma once
// A spacecraft file in its smallest layout, for the tests and benchmarks of
// its memory: every date a 32-bit integer and every coordinate an 8-bit one,
// 11 bytes a position against 44 for reals, the most positions a file of its
// size can hold. Three positions share each whole day, so that millions of
// them fit in the range of dates. The nine planetocentric tracks are empty.

#include <cstddef>
#include <cstdint>

#include "foundation/TaggedValues.h"

namespace kestrane::testing {

// The size of one position of DenseSpacecraftFile, bytes.
inline constexpr std::size_t DensePositionBytes = 11;

inline TByteBuffer DenseSpacecraftFile(std::int32_t positions) {
    constexpr std::int32_t FirstJD = 1000000;
    TTaggedWriter writer;
    writer.WriteString("Kestrane spacecraft file");
    writer.WriteString("Dense probe");
    writer.WriteInteger(4001);
    writer.WriteInteger(2451545);
    writer.WriteString("2000-01-01");
    writer.WriteInteger(FirstJD);
    writer.WriteInteger(FirstJD + (positions - 1) / 3);
    writer.WriteInteger(positions);
    for (std::int32_t k = 0; k < positions; ++k) {
        writer.WriteInteger(FirstJD + k / 3);
        writer.WriteInteger(1 + k % 100);
        writer.WriteInteger(-(k % 50));
        writer.WriteInteger(k % 3);
    }
    for (int planet = 0; planet < 9; ++planet) {
        writer.WriteInteger(FirstJD);
        writer.WriteInteger(FirstJD);
        writer.WriteInteger(0);
    }
    return writer.TakeBytes();
}

}  // namespace kestrane::testing
