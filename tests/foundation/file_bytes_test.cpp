#include "foundation/FileBytes.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kestrane {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class FileBytes : public ::testing::Test {
protected:
    void SetUp() override {
        Folder = fs::temp_directory_path() / ("kx-file-bytes-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Folder);
        fs::create_directories(Folder);
    }
    void TearDown() override { fs::remove_all(Folder); }

    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Folder)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path Folder;
};

TEST_F(FileBytes, WriteThenReadGivesTheSameBytesAndLeavesNoTemporaryFile) {
    const fs::path file = Folder / "a.spc";
    const Bytes first = {0, 1, 2, 255};
    WriteFileAtomically(file, first);
    EXPECT_EQ(ReadFileBytes(file), first);

    const Bytes second(100000, 7);
    WriteFileAtomically(file, second);
    EXPECT_EQ(ReadFileBytes(file), second);

    WriteFileAtomically(file, Bytes{});
    EXPECT_EQ(ReadFileBytes(file), Bytes{});
    EXPECT_EQ(Entries(), std::vector<std::string>{"a.spc"});
}

TEST_F(FileBytes, ReplacingKeepsThePermissionBits) {
    const fs::path file = Folder / "doc.sky";
    WriteFileAtomically(file, Bytes{1});
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    WriteFileAtomically(file, Bytes{2});
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(FileBytes, AFailedWriteLeavesTheOldTargetAndNoTemporaryFile) {
    // A folder in the place of the target: the final rename fails.
    const fs::path target = Folder / "busy";
    fs::create_directories(target / "inside");
    EXPECT_THROW(WriteFileAtomically(target, Bytes{1, 2, 3}), EFileError);
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    EXPECT_EQ(Entries(), std::vector<std::string>{"busy"});

    // A folder that does not exist: nothing is created anywhere.
    EXPECT_THROW(WriteFileAtomically(Folder / "missing" / "x.spc", Bytes{1}), EFileError);
    EXPECT_EQ(Entries(), std::vector<std::string>{"busy"});
}

TEST_F(FileBytes, ReadsAreBoundedAndFailuresNameTheFile) {
    const fs::path file = Folder / "big.spc";
    WriteFileAtomically(file, Bytes(1000, 1));
    EXPECT_EQ(ReadFileBytes(file, 1000).size(), 1000u);
    EXPECT_THROW(ReadFileBytes(file, 999), EFileError);

    try {
        ReadFileBytes(Folder / "none.spc");
        FAIL() << "no error for a missing file";
    } catch (const EFileError& e) {
        EXPECT_NE(std::string(e.what()).find("none.spc"), std::string::npos) << e.what();
    }
    EXPECT_THROW(ReadFileBytes(Folder), EFileError);
}

TEST_F(FileBytes, ADeviceWithoutEndStopsAtTheBound) {
    if (!fs::exists("/dev/zero")) GTEST_SKIP() << "no /dev/zero";
    EXPECT_THROW(ReadFileBytes("/dev/zero", 1 << 20), EFileError);
}

}  // namespace
}  // namespace kestrane
