#pragma once
// The tagged value stream in which documents (".sky") and spacecraft
// trajectory files (".spc") are written: a plain sequence of values, each one
// tag byte followed by its payload; multi-byte numbers are little-endian.
//
//   tag  value                payload
//    2   integer, 8-bit       1 byte, signed
//    3   integer, 16-bit      2 bytes, signed
//    4   integer, 32-bit      4 bytes, signed
//    5   real                 10 bytes, x87 80-bit extended
//    6   short string         1 length byte n, n bytes of code page 1252
//    8   false                none
//    9   true                 none
//   12   long string          4-byte length n, n bytes of code page 1252
//   18   wide string          4-byte length n in units, n UTF-16 units (read only)
//   19   integer, 64-bit      8 bytes, signed (read only, as a real)
//   20   UTF-8 string         4-byte length n, n bytes of UTF-8
//
// Strings inside the program are UTF-8. The reader works on bytes already in
// memory and checks every length against what is left, so damaged input ends
// in an EReadError, never in a crash or an unbounded allocation.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Errors.h"
#include "foundation/Types.h"

namespace kestrane {

// A value stream that ends early, holds a value of another kind than the one
// asked for, or carries an impossible length.
class EReadError : public Exception {
public:
    using Exception::Exception;
};

enum class TValueTag : std::uint8_t {
    Int8 = 2,
    Int16 = 3,
    Int32 = 4,
    ExtendedReal = 5,
    String = 6,
    False = 8,
    True = 9,
    LString = 12,
    WString = 18,
    Int64 = 19,
    Utf8String = 20,
};

using TByteBuffer = std::vector<std::uint8_t>;

// Reads values from a byte buffer that the caller keeps alive.
class TTaggedReader {
public:
    explicit TTaggedReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    // The reader keeps no copy: a buffer that dies with the statement would
    // leave it reading freed memory.
    explicit TTaggedReader(TByteBuffer&&) = delete;

    // Tags 2, 3, 4, sign-extended; any other tag is an error.
    std::int32_t ReadInteger();
    // Tag 5; any other tag is read as an integer (2, 3, 4 or 19) and converted.
    Extended ReadReal();
    // True for tag 9, false for every other tag; no payload is read.
    bool ReadBoolean();
    // Tags 6 and 12 (code page 1252), 18 (UTF-16) and 20 (UTF-8), as UTF-8.
    std::string ReadString();
    // A string when the next value is one; otherwise (another kind, the end of
    // the input, a damaged string) no value, and nothing is consumed. Decides
    // whether a document starts with a version header.
    std::optional<std::string> TryReadString();

    // The next tag without consuming it; no value at the end of the input.
    std::optional<std::uint8_t> PeekTag() const;
    bool AtEnd() const { return position_ >= bytes_.size(); }
    std::size_t Offset() const { return position_; }
    std::size_t Remaining() const { return bytes_.size() - position_; }

private:
    std::uint8_t ReadTag(const char* expected);
    std::span<const std::uint8_t> Take(std::size_t count, const char* what);
    std::int64_t ReadIntegerPayload(std::uint8_t tag, bool allow64, const char* expected);
    std::size_t ReadLength(std::size_t lengthBytes, std::size_t unitBytes);

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

// Writes values into a growing byte buffer.
class TTaggedWriter {
public:
    // The smallest of tags 2, 3, 4 that holds the value.
    void WriteInteger(std::int32_t value);
    // Always tag 5, the value's 10 bytes of 80-bit extended precision.
    void WriteReal(Extended value);
    // Tag 9 or 8.
    void WriteBoolean(bool value);
    // UTF-8 text: tag 20 when it holds any non-ASCII character, else tag 6
    // (up to 255 bytes) or tag 12.
    void WriteString(std::string_view utf8);

    const TByteBuffer& Bytes() const { return buffer_; }
    TByteBuffer TakeBytes() { return std::move(buffer_); }

private:
    void PutTag(TValueTag tag) { buffer_.push_back(static_cast<std::uint8_t>(tag)); }
    void PutLittleEndian(std::uint64_t value, std::size_t bytes);

    TByteBuffer buffer_;
};

}  // namespace kestrane
