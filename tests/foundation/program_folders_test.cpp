// Where the programs read and write their fixed files: the program folder, or
// the user's data folder when the program folder cannot be written.

#include "foundation/ProgramFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "tests/support/TempFolder.h"

namespace kestrane {
namespace {

using testing::TTempFolder;

void Touch(const std::string& name) {
    std::ofstream(name) << "x";
}

TEST(ProgramFolders, AWritableProgramFolderHoldsEveryFile) {
    TTempFolder program("program");
    const TProgramFolders folders = TProgramFolders::Detect(program.Path.string(), "/nonexistent/user");
    EXPECT_FALSE(folders.UsesUserFolder());
    EXPECT_EQ(folders.ProgramPath(), program.Prefix());
    EXPECT_EQ(folders.ReadFile("kx.ini"), program.File("kx.ini"));
    EXPECT_EQ(folders.WriteFile("last.sky"), program.File("last.sky"));
}

// An installed program folder is left alone even by a user who may write
// there (root): its files would otherwise stay behind when the package goes.
TEST(ProgramFolders, AnInstalledProgramFolderIsNeverWritten) {
    TTempFolder program("program");
    Touch(program.File(std::string(TProgramFolders::InstalledMarkerName)));
    const TProgramFolders folders = TProgramFolders::Detect(program.Path.string(), "/nonexistent/user");
    EXPECT_TRUE(folders.UsesUserFolder());
    EXPECT_EQ(folders.WrittenFile("kx.ini"), "/nonexistent/user/kx.ini");
    EXPECT_EQ(folders.ReadFile("template.sky"), program.File("template.sky"));
}

TEST(ProgramFolders, AReadOnlyProgramFolderWritesToTheUserFolderAndReadsFromItFirst) {
    TTempFolder program("program");
    TTempFolder home("home");
    const std::string user = (home.Path / "share" / "Kestrane").string();
    const TProgramFolders folders(program.Prefix(), user, false);
    EXPECT_TRUE(folders.UsesUserFolder());
    EXPECT_EQ(folders.WritePath(), user + "/");

    // Before the program wrote anything, files come from the program folder.
    EXPECT_EQ(folders.ReadFile("template.sky"), program.File("template.sky"));
    EXPECT_EQ(folders.WriteFile("last.sky"), user + "/last.sky");
    EXPECT_TRUE(std::filesystem::is_directory(user));
    // Once the user has a copy, it is read first.
    Touch(user + "/last.sky");
    EXPECT_EQ(folders.ReadFile("last.sky"), user + "/last.sky");
    EXPECT_EQ(folders.ReadFile("template.sky"), program.File("template.sky"));
}

TEST(ProgramFolders, SpacecraftFilesAreSoughtWhereTheProgramWritesFirst) {
    TTempFolder program("program");
    TTempFolder user("user");
    EXPECT_EQ(TProgramFolders(program.Prefix(), user.Prefix(), true).SpacecraftFolders(),
              std::vector<std::filesystem::path>{program.Prefix()});
    EXPECT_EQ(TProgramFolders(program.Prefix(), user.Prefix(), false).SpacecraftFolders(),
              (std::vector<std::filesystem::path>{user.Prefix(), program.Prefix()}));
}

TEST(ProgramFolders, TheUserDataFolderFollowsXdgDataHome) {
    const char* before = std::getenv("XDG_DATA_HOME");
    const std::string saved = before ? before : "";
    ::setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(UserDataPath(), "/srv/data/Kestrane");
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    // A relative base is no base: the one under the home folder holds.
    ::setenv("XDG_DATA_HOME", "relative/data", 1);
    EXPECT_EQ(UserDataPath(), std::string(home) + "/.local/share/Kestrane");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(UserDataPath(), std::string(home) + "/.local/share/Kestrane");
    if (before) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

TEST(ProgramFolders, ANonexistentFolderIsNotWritable) {
    TTempFolder folder("writable");
    EXPECT_TRUE(IsWritableFolder(folder.Path.string()));
    EXPECT_FALSE(IsWritableFolder(folder.File("missing")));
    EXPECT_FALSE(IsWritableFolder(""));
    // The probe leaves nothing behind.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path));
}

TEST(ProgramFolders, FoldersGetExactlyOneTrailingSeparator) {
    EXPECT_EQ(WithTrailingSeparator("/opt/kestrane"), "/opt/kestrane/");
    EXPECT_EQ(WithTrailingSeparator("/opt/kestrane//"), "/opt/kestrane/");
    EXPECT_EQ(WithTrailingSeparator("/"), "/");
    EXPECT_EQ(WithTrailingSeparator(""), "");
}

}  // namespace
}  // namespace kestrane
