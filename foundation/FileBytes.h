#pragma once
// Whole-file reads and writes for the small binary files of the system
// (documents, spacecraft files). A read is bounded, so a huge or endless file
// cannot exhaust memory; a write replaces the target atomically, so a failure
// half-way leaves the old file intact.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "foundation/Errors.h"

namespace kestrane {

// A file that cannot be opened, read, created or written, or that is larger
// than a read allows. The message names the file and the reason.
class EFileError : public Exception {
public:
    using Exception::Exception;
};

// Upper bound of a whole-file read unless the caller gives another.
inline constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;

// The whole content of a regular file; EFileError when it cannot be read or
// holds more than maxBytes bytes.
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path, std::size_t maxBytes = kMaxFileBytes);

// Writes bytes to a temporary file in the target's folder, flushes it to the
// disk and renames it over the target. On any failure the temporary file is
// removed, the target is untouched and EFileError is raised. An existing
// target keeps its permission bits.
void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace kestrane
