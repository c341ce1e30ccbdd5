// Fuzz target: the tagged value reader. The first byte steers which kind of
// value is asked for at each step; the rest is the value stream. Besides
// memory errors it checks that every string read is valid UTF-8 and that each
// value read back after writing it is the same value.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "foundation/TaggedValues.h"
#include "foundation/Unicode.h"

namespace {

using namespace kestrane;

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

bool SameBits(Extended a, Extended b) {
    return std::memcmp(&a, &b, 10) == 0;
}

void CheckIntegerRoundTrip(std::int32_t value) {
    TTaggedWriter writer;
    writer.WriteInteger(value);
    TTaggedReader reader(writer.Bytes());
    Check(reader.ReadInteger() == value && reader.AtEnd());
}

void CheckRealRoundTrip(Extended value) {
    TTaggedWriter writer;
    writer.WriteReal(value);
    TTaggedReader reader(writer.Bytes());
    Check(SameBits(reader.ReadReal(), value) && reader.AtEnd());
}

void CheckString(const std::string& text) {
    Check(ValidUtf8(text) == text);
    TTaggedWriter writer;
    writer.WriteString(text);
    TTaggedReader reader(writer.Bytes());
    Check(reader.ReadString() == text && reader.AtEnd());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::uint32_t steer = data[0];
    TTaggedReader reader(std::span(data + 1, size - 1));
    try {
        while (!reader.AtEnd()) {
            steer = steer * 1103515245u + 12345u;
            switch ((steer >> 16) % 5) {
                case 0: CheckIntegerRoundTrip(reader.ReadInteger()); break;
                case 1: CheckRealRoundTrip(reader.ReadReal()); break;
                case 2: reader.ReadBoolean(); break;
                case 3: CheckString(reader.ReadString()); break;
                default: {
                    const std::size_t before = reader.Offset();
                    const std::optional<std::string> text = reader.TryReadString();
                    if (text) {
                        CheckString(*text);
                    } else {
                        // Nothing consumed: read the value as whatever it is.
                        Check(reader.Offset() == before);
                        reader.ReadBoolean();
                    }
                }
            }
        }
    } catch (const EReadError&) {
        // Damaged input is expected to end here.
    }
    return 0;
}
