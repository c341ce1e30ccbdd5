#include "foundation/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

namespace kestrane {

namespace {

[[noreturn]] void FailWithErrno(const std::string& action, const std::filesystem::path& path, int error) {
    throw EFileError(action + " " + path.string() + ": " + std::strerror(error));
}

// Closes a descriptor when the scope ends unless it was closed on purpose.
class TDescriptor {
public:
    explicit TDescriptor(int fd) : Fd(fd) {}
    ~TDescriptor() {
        if (Fd >= 0) ::close(Fd);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Get() const { return Fd; }
    int Close() {
        const int result = ::close(Fd);
        Fd = -1;
        return result;
    }

private:
    int Fd;
};

void WriteAll(int fd, std::span<const std::uint8_t> bytes, const std::filesystem::path& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            FailWithErrno("Could not write", path, errno);
        }
        done += static_cast<std::size_t>(n);
    }
}

// A name beside the target that no other writer uses at the same time.
std::filesystem::path TemporaryNameFor(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) about "." + string.
    std::string name = ".";
    name += target.filename().string();
    name += '.';
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(counter++);
    name += ".tmp";
    return folder / name;
}

}  // namespace

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path, std::size_t maxBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) FailWithErrno("Could not open", path, errno);
    TDescriptor file(fd);

    struct stat info {};
    if (::fstat(fd, &info) != 0) FailWithErrno("Could not read", path, errno);
    if (S_ISDIR(info.st_mode)) FailWithErrno("Could not read", path, EISDIR);

    std::vector<std::uint8_t> bytes;
    if (S_ISREG(info.st_mode)) {
        if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
            throw EFileError("Could not read " + path.string() + ": the file is larger than " +
                             std::to_string(maxBytes) + " bytes");
        }
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    }
    // The size is checked again while reading: a file that grows, or that is
    // no regular file, still stops at the bound.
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

void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path temporary = TemporaryNameFor(path);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) FailWithErrno("Could not create", path, errno);
    TDescriptor file(fd);
    try {
        WriteAll(fd, bytes, path);
        struct stat existing {};
        if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
            ::fchmod(fd, existing.st_mode & 07777);  // best effort; the content matters more
        }
        if (::fsync(fd) != 0) FailWithErrno("Could not write", path, errno);
        if (file.Close() != 0) FailWithErrno("Could not write", path, errno);
        if (::rename(temporary.c_str(), path.c_str()) != 0) FailWithErrno("Could not replace", path, errno);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    // Makes the rename itself durable; a failure here loses nothing already written.
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

}  // namespace kestrane
