#pragma once
// A scratch folder of spacecraft files for the tests of the spacecraft
// dialog and its rules: small valid ".spc" files by name, damaged ones, and
// other files that the dialog must not offer.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "model/SpacecraftFile.h"

namespace kestrane::testing {

class TSpacecraftFolder {
public:
    // A fresh, empty folder named after the running test and `tag`.
    explicit TSpacecraftFolder(const std::string& tag = "") {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            "kx-spc-dialog-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name() + tag;
        for (char& c : name)
            if (c == '/') c = '_';  // parameterised test names
        Path = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
    }
    ~TSpacecraftFolder() {
        std::error_code error;
        std::filesystem::remove_all(Path, error);
    }
    TSpacecraftFolder(const TSpacecraftFolder&) = delete;
    TSpacecraftFolder& operator=(const TSpacecraftFolder&) = delete;

    // A readable spacecraft file `fileName` whose spacecraft is called `name`:
    // a heliocentric track of two points around J2000.0.
    std::filesystem::path AddSpacecraft(const std::string& fileName, const std::string& name) const {
        TSpacecraftFileData data;
        data.Header = "test";
        data.Name = name;
        data.Id = 4001;
        data.Track.Start = 2451544.0L;
        data.Track.End = 2451546.0L;
        data.Track.Points = {{2451544.0L, {1, 0, 0}}, {2451546.0L, {0, 1, 0}}};
        WriteSpacecraftFile(Path / fileName, data);
        return Path / fileName;
    }
    // A spacecraft file cut off in its heliocentric track.
    std::filesystem::path AddDamagedSpacecraft(const std::string& fileName) const {
        const std::filesystem::path path = AddSpacecraft(fileName, "Damaged");
        std::filesystem::resize_file(path, std::filesystem::file_size(path) - 12);
        return path;
    }
    // A file with the given bytes (a damaged spacecraft file, or anything else).
    std::filesystem::path AddFile(const std::string& fileName, const std::string& bytes) const {
        std::ofstream(Path / fileName, std::ios::binary) << bytes;
        return Path / fileName;
    }

    std::filesystem::path Path;
};

}  // namespace kestrane::testing
