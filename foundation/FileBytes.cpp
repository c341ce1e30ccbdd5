#include "foundation/FileBytes.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

namespace kestrane {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void FailWithErrno(const std::string& action, const fs::path& path, int error) {
    const std::string reason = std::strerror(error);
    throw EFileError(action + " " + path.string() + ": " + reason, reason);
}

[[noreturn]] void FailToCreate(const fs::path& path, const std::string& reason) {
    throw EFileError("Could not create file " + path.string() + ": " + reason, reason);
}

// Closes a descriptor when the scope ends unless it was closed on purpose.
class TDescriptor {
public:
    explicit TDescriptor(int fd) : fd_(fd) {}
    ~TDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Get() const { return fd_; }
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

void WriteAll(int fd, std::span<const std::uint8_t> bytes, const fs::path& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            FailToCreate(path, std::strerror(errno));
        }
        done += static_cast<std::size_t>(n);
    }
}

fs::path FolderOf(const fs::path& path) {
    fs::path folder = path.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// The file that a write of path replaces: path itself, or the end of the
// chain of symbolic links starting at it (which need not exist yet).
fs::path FollowLinks(const fs::path& path) {
    constexpr int MaxLinks = 40;  // as the kernel's own limit
    fs::path current = path;
    for (int hop = 0; hop < MaxLinks; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        std::error_code error;
        const fs::path link = fs::read_symlink(current, error);
        if (error) FailToCreate(path, error.message());
        current = link.is_absolute() ? link : FolderOf(current) / link;
    }
    FailToCreate(path, std::strerror(ELOOP));
}

// A file that the user may not write, or that nobody may write (a 0444 file
// is protected also from the administrator, who would pass the access check).
bool IsWriteProtected(const fs::path& file, const struct stat& info) {
    if ((info.st_mode & 0222) == 0) return true;
    return ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0;
}

bool IsDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The process id in a temporary file name of the form
// ".<target>.<pid>-<n><suffix>[-journal|-wal|-shm]", or of the earlier
// importer's ".<target>.<pid><suffix>"; 0 for any other name.
long TemporaryFileOwner(std::string_view name, std::string_view targetName, std::string_view suffix) {
    for (std::string_view sidecar : {"-journal", "-wal", "-shm"}) {
        if (name.ends_with(sidecar)) {
            name.remove_suffix(sidecar.size());
            break;
        }
    }
    if (!name.starts_with('.') || !name.ends_with(suffix)) return 0;
    name.remove_prefix(1);
    name.remove_suffix(suffix.size());
    const std::size_t dash = name.rfind('-');
    if (dash != std::string_view::npos && IsDigits(name.substr(dash + 1))) name = name.substr(0, dash);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return 0;
    const std::string_view pid = name.substr(dot + 1);
    if (!IsDigits(pid)) return 0;
    if (!targetName.empty() && name.substr(0, dot) != targetName) return 0;
    long value = 0;
    const auto [end, error] = std::from_chars(pid.data(), pid.data() + pid.size(), value);
    return error == std::errc{} && end == pid.data() + pid.size() ? value : 0;
}

bool ProcessIsGone(long pid) {
    if (pid <= 0 || pid == static_cast<long>(::getpid())) return false;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Removes file when it is a regular file of this user that nobody holds locked.
void RemoveIfUnused(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return;
    TDescriptor descriptor(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return;  // a live writer holds it
    ::unlink(file.c_str());
}

}  // namespace

std::vector<std::uint8_t> ReadFileBytes(const fs::path& path, std::size_t maxBytes) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer; the type is
    // checked before anything is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) FailWithErrno("Could not open", path, errno);
    TDescriptor file(fd);

    struct stat info {};
    if (::fstat(fd, &info) != 0) FailWithErrno("Could not read", path, errno);
    if (!S_ISREG(info.st_mode))
        throw ENotRegularFile("Could not read " + path.string() + ": not a regular file", "not a regular file");
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        throw EFileError("Could not read " + path.string() + ": the file is larger than " + std::to_string(maxBytes) +
                         " bytes");
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    // The size is checked again while reading: a file that grows still stops
    // at the bound.
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            FailWithErrno("Could not read", path, errno);
        }
        if (n == 0) break;
        if (static_cast<std::size_t>(n) > maxBytes - bytes.size()) {
            throw EFileError("Could not read " + path.string() + ": the file is larger than " +
                             std::to_string(maxBytes) + " bytes");
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return bytes;
}

fs::path TemporaryFileName(const fs::path& target, std::string_view suffix) {
    static std::atomic<unsigned> counter{0};
    // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) about "." + string.
    std::string name = ".";
    name += target.filename().string();
    name += '.';
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(counter++);
    name += suffix;
    return FolderOf(target) / name;
}

void RemoveStaleTemporaryFiles(const fs::path& folder, std::string_view targetName, std::string_view suffix) {
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) return;
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (ProcessIsGone(TemporaryFileOwner(name, targetName, suffix))) RemoveIfUnused(entry.path());
    }
}

bool RenameWithoutReplacing(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) return false;
    if (errno != EINVAL && errno != ENOSYS) FailWithErrno("Could not rename", from, errno);
    // A file system without the exclusive rename: a hard link is just as
    // exclusive, and the temporary name is dropped afterwards.
    if (::link(from.c_str(), to.c_str()) != 0) {
        if (errno == EEXIST) return false;
        FailWithErrno("Could not rename", from, errno);
    }
    ::unlink(from.c_str());
    return true;
}

fs::path SetFileAside(const fs::path& file, std::string_view suffix) {
    constexpr int MaxNumber = 1000;
    for (int number = 1; number <= MaxNumber; ++number) {
        fs::path aside = file;
        aside += std::string(suffix);
        if (number > 1) aside += "-" + std::to_string(number);
        if (RenameWithoutReplacing(file, aside)) return aside;
    }
    throw EFileError("Could not rename " + file.string() + ": too many files set aside", "too many files set aside");
}

TReplaceTarget CheckReplaceTarget(const fs::path& path) {
    TReplaceTarget target;
    target.File = FollowLinks(path);
    struct stat existing {};
    target.Exists = ::stat(target.File.c_str(), &existing) == 0;
    if (!target.Exists && errno != ENOENT) FailToCreate(path, std::strerror(errno));
    if (!target.Exists) return target;
    if (!S_ISREG(existing.st_mode)) FailToCreate(path, "not a regular file");
    if (IsWriteProtected(target.File, existing)) FailToCreate(path, "the file is write-protected");
    target.Mode = existing.st_mode & 07777;
    return target;
}

void WriteFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes, unsigned permissionMask) {
    const TReplaceTarget checked = CheckReplaceTarget(path);
    const fs::path& target = checked.File;
    const bool exists = checked.Exists;

    const fs::path folder = FolderOf(target);
    RemoveStaleTemporaryFiles(folder, target.filename().string(), ".tmp");
    // The temporary file has the target's permissions from its creation on
    // (the umask can only take bits away), so a private document is never
    // readable by others, not even while it is being written.
    const mode_t mode = static_cast<mode_t>((exists ? checked.Mode : 0666u) & permissionMask);
    const fs::path temporary = TemporaryFileName(target, ".tmp");
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode & 0777);
    if (fd < 0) FailToCreate(path, std::strerror(errno));
    TDescriptor file(fd);
    try {
        // Held until the file is renamed or removed: a later writer sees that
        // the file is in use and leaves it alone. A file system without
        // locks still saves; the process id in the name protects the file then.
        ::flock(fd, LOCK_EX | LOCK_NB);
        // Bits that the umask took from an existing target's mode come back.
        if (exists || (permissionMask & 07777) != 07777) ::fchmod(fd, mode);  // best effort
        WriteAll(fd, bytes, path);
        if (::fsync(fd) != 0) FailToCreate(path, std::strerror(errno));
        if (::rename(temporary.c_str(), target.c_str()) != 0) FailToCreate(path, std::strerror(errno));
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    file.Close();  // the data were synced before the rename
    // Makes the rename itself durable; a failure here loses nothing already written.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

}  // namespace kestrane
