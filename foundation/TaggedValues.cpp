/*
 * Turns a byte buffer into integers, reals, Booleans and strings and back again. On the reading
 * side ReadTag consumes the tag byte and Take checks the bounds of a payload before position_
 * moves past it; a mismatch or shortage leaves through Fail as an EReadError with its offset. The
 * writer appends to buffer_ and chooses the tag from the value.
 */
#include "foundation/TaggedValues.h"

#include <cstring>
#include <limits>

#include "foundation/CodePage1252.h"
#include "foundation/Unicode.h"

namespace kestrane {

namespace {

// Reals travel as the x87 80-bit format: a 64-bit significand with explicit
// integer bit, then the sign and 15-bit exponent. On x86 that is exactly the
// first 10 bytes of a long double.
constexpr std::size_t kRealBytes = 10;
static_assert(std::numeric_limits<Extended>::digits == 64 && std::numeric_limits<Extended>::max_exponent == 16384,
              "Extended must be the x87 80-bit format for the value stream");

// Starts at the last, most significant byte: 34 12 gives 0x12, then 0x1234. At most 8 bytes fit
// the result.
std::uint64_t LittleEndian(std::span<const std::uint8_t> bytes) {
    std::uint64_t value = 0;
    for (std::size_t k = bytes.size(); k-- > 0;) value = (value << 8) | bytes[k];
    return value;
}

[[noreturn]] void Fail(std::size_t offset, const std::string& problem) {
    throw EReadError("Read error at byte " + std::to_string(offset) + ": " + problem);
}

}  // namespace

std::optional<std::uint8_t> TTaggedReader::PeekTag() const {
    if (AtEnd()) return std::nullopt;
    return bytes_[position_];
}

std::uint8_t TTaggedReader::ReadTag(const char* expected) {
    if (AtEnd()) Fail(position_, std::string("the data end where ") + expected + " was expected");
    return bytes_[position_++];
}

// Comparing the count with what is left, before adding it to position_, keeps a huge count from
// wrapping around. The result points into the caller's buffer and is valid no longer than that is.
std::span<const std::uint8_t> TTaggedReader::Take(std::size_t count, const char* what) {
    if (count > Remaining()) {
        Fail(position_, std::string("the data end inside ") + what + " (" + std::to_string(count) + " bytes needed, " +
                            std::to_string(Remaining()) + " left)");
    }
    const std::span<const std::uint8_t> part = bytes_.subspan(position_, count);
    position_ += count;
    return part;
}

// The cast to the signed type of the stored width extends the sign: byte 0xFE becomes -2, not 254.
// Without allow64 the 64-bit tag ends in the error below, which names the tag's own offset, one
// before position_.
std::int64_t TTaggedReader::ReadIntegerPayload(std::uint8_t tag, bool allow64, const char* expected) {
    switch (tag) {
        case static_cast<std::uint8_t>(TValueTag::Int8): return static_cast<std::int8_t>(Take(1, "an integer")[0]);
        case static_cast<std::uint8_t>(TValueTag::Int16):
            return static_cast<std::int16_t>(LittleEndian(Take(2, "an integer")));
        case static_cast<std::uint8_t>(TValueTag::Int32):
            return static_cast<std::int32_t>(LittleEndian(Take(4, "an integer")));
        case static_cast<std::uint8_t>(TValueTag::Int64):
            if (allow64) return static_cast<std::int64_t>(LittleEndian(Take(8, "an integer")));
            break;
        default: break;
    }
    Fail(position_ - 1, std::string(expected) + " was expected, the value has tag " + std::to_string(tag));
}

std::int32_t TTaggedReader::ReadInteger() {
    const std::uint8_t tag = ReadTag("an integer");
    return static_cast<std::int32_t>(ReadIntegerPayload(tag, false, "an integer"));
}

Extended TTaggedReader::ReadReal() {
    const std::uint8_t tag = ReadTag("a real");
    if (tag != static_cast<std::uint8_t>(TValueTag::ExtendedReal)) {
        // The 64-bit significand holds any 64-bit integer exactly.
        return static_cast<Extended>(ReadIntegerPayload(tag, true, "a real"));
    }
    const std::span<const std::uint8_t> bytes = Take(kRealBytes, "a real");
    Extended value = 0;  // zeroes the padding beyond the 10 significant bytes
    std::memcpy(&value, bytes.data(), kRealBytes);
    return value;
}

bool TTaggedReader::ReadBoolean() {
    return ReadTag("a Boolean") == static_cast<std::uint8_t>(TValueTag::True);
}

// Returns units, not bytes. Dividing what is left rounds down: with 7 bytes left and 2-byte units,
// 3 is accepted and 4 refused. The error points at the length field, not at the text after it.
std::size_t TTaggedReader::ReadLength(std::size_t lengthBytes, std::size_t unitBytes) {
    const std::size_t start = position_;
    const std::uint64_t count = LittleEndian(Take(lengthBytes, "a string length"));
    // Checked before anything is allocated: a damaged length cannot ask for
    // more memory than the input itself holds.
    if (count > Remaining() / unitBytes) {
        Fail(start, "a string of " + std::to_string(count * unitBytes) + " bytes is longer than the " +
                        std::to_string(Remaining()) + " bytes left");
    }
    return static_cast<std::size_t>(count);
}

std::string TTaggedReader::ReadString() {
    const std::uint8_t tag = ReadTag("a string");
    switch (tag) {
        case static_cast<std::uint8_t>(TValueTag::String):
        case static_cast<std::uint8_t>(TValueTag::LString): {
            const std::size_t n = ReadLength(tag == static_cast<std::uint8_t>(TValueTag::String) ? 1 : 4, 1);
            const std::span<const std::uint8_t> text = Take(n, "a string");
            return Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
        }
        case static_cast<std::uint8_t>(TValueTag::WString): {
            const std::size_t units = ReadLength(4, 2);
            return Utf16LEToUtf8(Take(2 * units, "a string").data(), units);
        }
        case static_cast<std::uint8_t>(TValueTag::Utf8String): {
            const std::size_t n = ReadLength(4, 1);
            const std::span<const std::uint8_t> text = Take(n, "a string");
            // Malformed UTF-8 is repaired with U+FFFD, not reported as a read error.
            return ValidUtf8(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
        }
        default: Fail(position_ - 1, "a string was expected, the value has tag " + std::to_string(tag));
    }
}

std::optional<std::string> TTaggedReader::TryReadString() {
    const std::size_t start = position_;
    try {
        return ReadString();
    } catch (const EReadError&) {
        // ReadString may have passed the tag and the length before it failed, so the position goes
        // back to the tag.
        position_ = start;
        return std::nullopt;
    }
}

// The inverse of LittleEndian: 0x1234 in 2 bytes goes out as 34 12. Higher bits are dropped, so
// the caller must pick a width that holds the value.
void TTaggedWriter::PutLittleEndian(std::uint64_t value, std::size_t bytes) {
    for (std::size_t k = 0; k < bytes; ++k) {
        buffer_.push_back(static_cast<std::uint8_t>(value & 0xFF));
        value >>= 8;
    }
}

void TTaggedWriter::WriteInteger(std::int32_t value) {
    // -2 is stored as the byte 0xFE, which the reader's signed cast turns back; 200 exceeds 127
    // and takes two bytes, C8 00.
    if (value >= -128 && value <= 127) {
        PutTag(TValueTag::Int8);
        PutLittleEndian(static_cast<std::uint8_t>(value), 1);
    } else if (value >= -32768 && value <= 32767) {
        PutTag(TValueTag::Int16);
        PutLittleEndian(static_cast<std::uint16_t>(value), 2);
    } else {
        PutTag(TValueTag::Int32);
        PutLittleEndian(static_cast<std::uint32_t>(value), 4);
    }
}

void TTaggedWriter::WriteReal(Extended value) {
    PutTag(TValueTag::ExtendedReal);
    std::uint8_t bytes[kRealBytes];
    std::memcpy(bytes, &value, kRealBytes);
    buffer_.insert(buffer_.end(), bytes, bytes + kRealBytes);
}

void TTaggedWriter::WriteBoolean(bool value) {
    PutTag(value ? TValueTag::True : TValueTag::False);
}

void TTaggedWriter::WriteString(std::string_view utf8) {
    // The longest length field has 4 bytes. The test comes before the tag is put, so a refused
    // string leaves the buffer unchanged.
    if (utf8.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw Exception("A string of " + std::to_string(utf8.size()) + " bytes is too long to write");
    }
    // ASCII bytes are the same in code page 1252 and UTF-8, so tags 6 and 12 need no conversion.
    // An empty string counts as ASCII and is written as tag 6 with length 0.
    if (!IsAscii(utf8)) {
        PutTag(TValueTag::Utf8String);
        PutLittleEndian(utf8.size(), 4);
    } else if (utf8.size() <= 255) {
        PutTag(TValueTag::String);
        PutLittleEndian(utf8.size(), 1);
    } else {
        PutTag(TValueTag::LString);
        PutLittleEndian(utf8.size(), 4);
    }
    buffer_.insert(buffer_.end(), utf8.begin(), utf8.end());
}

}  // namespace kestrane
