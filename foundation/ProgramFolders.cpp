/*
 * Settles once, at construction, which folder a program writes to, and builds file names from that
 * choice. Detect looks for the installation marker and probes the program folder; the constructor
 * turns the answer into two normalised paths. Whether they differ then steers reading, writing and
 * the spacecraft search.
 */
#include "foundation/ProgramFolders.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "foundation/Errors.h"

namespace kestrane {

// Strips down to one character at most, so "/" stays "/", while "/opt/x//" becomes "/opt/x/".
std::string WithTrailingSeparator(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

std::string ProgramPath() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // The file name is only a placeholder: parent_path() below removes it and leaves the working
    // folder.
    if (error) exe = std::filesystem::current_path(error) / "program";
    return WithTrailingSeparator(exe.parent_path().string());
}

std::string UserDataPath() {
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base
    // directory rules ask.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') return WithTrailingSeparator(dataHome) + "Kestrane";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') return {};
    return WithTrailingSeparator(home) + ".local/share/Kestrane";
}

bool IsWritableFolder(const std::string& folder) {
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) return false;
    // Permission bits do not tell about read-only mounts or access lists:
    // only a file that is really made proves it.
    const std::string probe = WithTrailingSeparator(folder) + ".kx-write-test-" + std::to_string(::getpid());
    // O_EXCL refuses a name that already exists, so the probe neither opens nor unlinks a file it
    // did not make; the process id keeps simultaneous probes apart.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

TProgramFolders::TProgramFolders(std::string programPath, std::string userDataPath, bool programFolderWritable)
    : programPath_(WithTrailingSeparator(std::move(programPath))) {
    // Both paths get the same separator form because UsesUserFolder() compares them as text; "/a"
    // and "/a/" must count as one folder.
    const std::string user = WithTrailingSeparator(std::move(userDataPath));
    // Without a user folder the program folder is kept even when it is not writable, so writePath_
    // is not left empty in its place.
    writePath_ = programFolderWritable || user.empty() ? programPath_ : user;
}

TProgramFolders TProgramFolders::Detect(const std::string& programPath, const std::string& userDataPath) {
    std::error_code error;
    const bool installed = std::filesystem::exists(std::filesystem::path(programPath) / InstalledMarkerName, error);
    // The marker is tested first, so the short circuit keeps the probe file out of an installed
    // folder.
    return TProgramFolders(programPath, userDataPath, !installed && IsWritableFolder(programPath));
}

std::string TProgramFolders::ReadFile(std::string_view name) const {
    if (UsesUserFolder()) {
        const std::string user = writePath_ + std::string(name);
        std::error_code error;
        // An error while looking counts as absent and falls through to the program folder's file.
        if (std::filesystem::exists(user, error)) return user;
    }
    return programPath_ + std::string(name);
}

std::string TProgramFolders::WriteFile(std::string_view name) const {
    if (UsesUserFolder()) {
        std::error_code error;
        // A folder that already exists is no error here, so each write may repeat the call.
        std::filesystem::create_directories(writePath_, error);
        if (error) throw Exception("Could not create the folder " + writePath_ + ": " + error.message());
    }
    return WrittenFile(name);
}

std::string TProgramFolders::WrittenFile(std::string_view name) const {
    return writePath_ + std::string(name);
}

std::vector<std::filesystem::path> TProgramFolders::SpacecraftFolders() const {
    std::vector<std::filesystem::path> folders{writePath_};
    if (UsesUserFolder()) folders.emplace_back(programPath_);
    return folders;
}

}  // namespace kestrane
