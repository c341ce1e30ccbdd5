#pragma once
// A scratch folder for tests that write files.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace kestrane::testing {

// A fresh folder under the system's temporary folder, removed with the object.
class TTempFolder {
public:
    explicit TTempFolder(const std::string& tag) {
        static int serial = 0;
        Path = std::filesystem::temp_directory_path() /
               ("kx-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
    }
    ~TTempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    std::string File(const std::string& name) const { return (Path / name).string(); }
    // The folder with a trailing separator, as the program folder is given.
    std::string Prefix() const { return Path.string() + "/"; }

    std::filesystem::path Path;
};

}  // namespace kestrane::testing
