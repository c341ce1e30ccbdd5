#pragma once
// Whole-file reads and writes for the small binary files of the system
// (documents, spacecraft files, settings, position tables). A read is bounded,
// so a huge or endless file cannot exhaust memory, and takes only regular
// files, so a FIFO or device cannot block it. A write replaces the target
// atomically, so a failure half-way leaves the old file intact, and replaces
// only a regular file that may be written (through a symbolic link, the
// file it points to).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/Errors.h"

namespace kestrane {

// A file that cannot be opened, read, created or written, or that is larger
// than a read allows. The message names the file and the reason.
class EFileError : public Exception {
public:
    using Exception::Exception;
    EFileError(const std::string& message, std::string reason) : Exception(message), reason_(std::move(reason)) {}
    // The reason alone ("Permission denied", "not a regular file"); empty when
    // the message has none.
    const std::string& Reason() const { return reason_; }

private:
    std::string reason_;
};

// A path that names something other than a regular file (a FIFO, a device,
// a socket, a folder).
class ENotRegularFile : public EFileError {
public:
    using EFileError::EFileError;
};

// Upper bound of a whole-file read unless the caller gives another.
inline constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;

// The whole content of a regular file; ENotRegularFile for anything else
// (decided without blocking on it), EFileError when it cannot be read or
// holds more than maxBytes bytes.
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path, std::size_t maxBytes = kMaxFileBytes);

// Writes bytes to a temporary file beside the target, flushes it to the disk
// and renames it over the target. A symbolic link is followed: the file it
// points to is replaced and the link stays. The target must be a regular file
// that may be written, or not exist; otherwise nothing happens and EFileError
// ("Could not create file <path>: <reason>") is raised. The temporary file
// is created with the permissions of an existing target (or the usual ones of
// a new file), so a private file is never readable by others on the way. On
// any failure the temporary file is removed and the target is untouched.
// Temporary files of earlier writes of the same target whose process is gone
// are removed first. permissionMask takes permission bits away from the new
// file (a scene from a private document stays private where it is kept).
void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         unsigned permissionMask = 07777);

// The file that a write of path would replace: path itself, or the end of its
// chain of symbolic links (which need not exist yet), with the permission
// bits of an existing one. EFileError ("Could not create file <path>:
// <reason>") when that is no regular file or is write-protected (no write
// permission bit at all, or none for this user).
struct TReplaceTarget {
    std::filesystem::path File;
    bool Exists = false;
    unsigned Mode = 0;  // permission bits (07777) of an existing file
};
TReplaceTarget CheckReplaceTarget(const std::filesystem::path& path);

// Temporary files beside a target are named ".<target name>.<pid>-<n><suffix>"
// (suffix ".tmp" for WriteFileAtomically), so that a later writer can tell
// whose they are. The writer holds an exclusive flock on the file while it
// exists.
std::filesystem::path TemporaryFileName(const std::filesystem::path& target, std::string_view suffix);

// Removes the temporary files in folder that a killed writer left behind:
// names of TemporaryFileName's form (also without "-<n>", as earlier
// versions named them) for targetName (any target when it is empty) and
// suffix, also with the endings "-journal", "-wal" and "-shm" of a database
// built in them, whose process no longer runs and which nobody holds locked.
// Only regular files of this user are touched; errors are ignored.
void RemoveStaleTemporaryFiles(const std::filesystem::path& folder, std::string_view targetName,
                               std::string_view suffix);

// Renames from to to unless to already exists (as anything, also a dangling
// link). Returns false, leaving both as they are, when it exists; EFileError on
// any other failure.
bool RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// Keeps a file that could not be used out of the way of the file that will
// replace it: renames `file` to "<file><suffix>", or, when that exists,
// "<file><suffix>-2", "-3" and so on, never replacing anything. Returns the
// new name; EFileError when it cannot be renamed (the file then stays).
std::filesystem::path SetFileAside(const std::filesystem::path& file, std::string_view suffix);

}  // namespace kestrane
