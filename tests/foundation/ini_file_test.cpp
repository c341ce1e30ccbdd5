/*
 * Checks the reading and writing of profiles: sections in brackets with key=value lines. Most
 * tests put a text into kx.ini, work on it through a TIniFile and compare the whole file
 * afterwards, so a lost comment, a changed line end or a moved line shows up. The file is loaded
 * when the object is constructed, and a write goes out to disk at once, so the text can be
 * compared while the object still exists. The later tests cover refused texts, failed writes and
 * the kinds of file that may stand at the path.
 */
#include "foundation/IniFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/Errors.h"
#include "tests/support/FifoUnblocker.h"

namespace kestrane {
namespace {

namespace fs = std::filesystem;

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Folder = fs::temp_directory_path() / ("kx-ini-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Folder);
        fs::create_directories(Folder);
        Path = (Folder / "kx.ini").string();
    }
    void TearDown() override {
        // One test takes away the write permission of the folder and may end before giving it
        // back; without this line its files could not be deleted.
        fs::permissions(Folder, fs::perms::owner_all);
        fs::remove_all(Folder);
    }
    // Binary mode keeps the line ends as given. The stream is a temporary that closes at the end
    // of the statement, so the file is complete before a TIniFile opens it.
    void WriteFile(const std::string& text) const { std::ofstream(Path, std::ios::binary) << text; }
    std::string FileText() const {
        std::ifstream in(Path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path Folder;
    std::string Path;
};

TEST_F(IniFileTest, MissingFileSectionOrKeyGivesDefaults) {
    TIniFile ini(Path);
    EXPECT_EQ(ini.ReadInteger("MainForm", "Top", 260), 260);
    EXPECT_EQ(ini.ReadString("Database", "Table", "MPC (10000).db"), "MPC (10000).db");
    EXPECT_FALSE(ini.ReadBool("MonitorForm", "StayOnTop", false));
    EXPECT_TRUE(ini.ReadBool("MonitorForm", "StayOnTop", true));
    EXPECT_FALSE(fs::exists(Path)) << "reading must not create the file";

    WriteFile("[MainForm]\nLeft=12\n");
    // A new object is needed, because the first one was constructed before the file existed.
    TIniFile other(Path);
    EXPECT_EQ(other.ReadInteger("MainForm", "Top", 260), 260);
    EXPECT_EQ(other.ReadInteger("Bitmap", "Size", 500), 500);
}

TEST(ProfileIntegerTest, ReadsDecimalAndHexadecimalTexts) {
    struct Case {
        const char* Text;
        bool Ok;
        int Value;
    };
    // Hexadecimal texts begin with $ or 0x, and a sign stands before the prefix, so -$10 is -16.
    // They may fill all 32 bits, and the top bit then becomes the sign: $FFFFFFFF is -1, while
    // decimal 2147483648 is refused. A prefix without digits, a blank after the sign and trailing
    // letters make the whole text invalid.
    const Case cases[] = {
        {"768", true, 768},
        {"0x300", true, 768},
        {"0X300", true, 768},
        {"$1F", true, 31},
        {"$1f", true, 31},
        {"-12", true, -12},
        {"+7", true, 7},
        {"  42  ", true, 42},
        {"-$10", true, -16},
        {"$FFFFFFFF", true, -1},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"$100000000", false, 0},
        {"", false, 0},
        {"$", false, 0},
        {"0x", false, 0},
        {"12a", false, 0},
        {"1.5", false, 0},
        {"abc", false, 0},
        {"0x1G", false, 0},
        {"- 3", false, 0},
    };
    for (const Case& c : cases) {
        int v = 0;
        EXPECT_EQ(ParseProfileInteger(c.Text, v), c.Ok) << c.Text;
        // The value is compared only after success, so callers should not count on what `v` holds
        // after a failure.
        if (c.Ok) {
            EXPECT_EQ(v, c.Value) << c.Text;
        }
    }
}

TEST_F(IniFileTest, ReadsValuesWithoutRegardToCaseAndBlanks) {
    WriteFile(
        "; settings\r\n[MainForm]\r\n  Width = 0x300 \r\nPage=2\r\nTitle=Hello World\r\n"
        "[monitorform]\r\nStayOnTop=5\r\nBad=12x\r\n");
    TIniFile ini(Path);
    EXPECT_EQ(ini.ReadInteger("MAINFORM", "width", 0), 768);
    EXPECT_EQ(ini.ReadInteger("mainform", "PAGE", 1), 2);
    EXPECT_EQ(ini.ReadString("MainForm", "title", ""), "Hello World");
    // The stored value is 5: a number other than 0 counts as true, not just 1.
    EXPECT_TRUE(ini.ReadBool("MonitorForm", "StayOnTop", false));
    // A text that is no number gives the caller's default, as a missing key does, and raises
    // nothing.
    EXPECT_EQ(ini.ReadInteger("MonitorForm", "Bad", 9), 9);
    EXPECT_FALSE(ini.ReadBool("MonitorForm", "Bad", false));
    EXPECT_TRUE(ini.SectionExists("MONITORFORM"));
    EXPECT_FALSE(ini.ValueExists("MainForm", "StayOnTop"));
}

TEST_F(IniFileTest, NewFileHoldsSectionsInOrderOfFirstWrite) {
    {
        TIniFile ini(Path);
        ini.WriteInteger("MainForm", "Top", 260);
        ini.WriteInteger("DescriptionForm", "Top", 130);
        // Returns to the first section after another one was begun; the key must join its section
        // instead of opening a second [MainForm] at the end.
        ini.WriteInteger("MainForm", "Left", 508);
        ini.WriteBool("MonitorForm", "StayOnTop", true);
        ini.WriteBool("MonitorForm", "Other", false);
        ini.WriteString("Database", "Table", "MPC (10000).db");
    }
    EXPECT_EQ(FileText(),
              "[MainForm]\nTop=260\nLeft=508\n\n"
              "[DescriptionForm]\nTop=130\n\n"
              "[MonitorForm]\nStayOnTop=1\nOther=0\n\n"
              "[Database]\nTable=MPC (10000).db\n");
    TIniFile reread(Path);
    EXPECT_EQ(reread.ReadInteger("MainForm", "Left", 0), 508);
    EXPECT_EQ(reread.ReadString("Database", "Table", ""), "MPC (10000).db");
}

TEST_F(IniFileTest, WritingKeepsOtherLinesAndOverwritesInPlace) {
    WriteFile(
        "; kept comment\r\n[Bitmap]\r\nsize=100\r\n; inside\r\n\r\nnot an entry\r\n\r\n"
        "[Other]\r\nx=1\r\n");
    TIniFile ini(Path);
    ini.WriteInteger("BITMAP", "Size", 500);      // existing key, other spelling
    ini.WriteString("bitmap", "Path", "/tmp/a");  // new key: after the last entry of its section
    ini.WriteString("Database", "Path", "");      // new section: at the end
    // The existing key keeps its spelling, and just its value changes. New lines take over the
    // file's CR LF line ends, and the new section is set off by a blank line.
    EXPECT_EQ(FileText(),
              "; kept comment\r\n[Bitmap]\r\nsize=500\r\n; inside\r\n\r\nnot an entry\r\nPath=/tmp/a\r\n\r\n"
              "[Other]\r\nx=1\r\n\r\n[Database]\r\nPath=\r\n");
}

TEST_F(IniFileTest, FirstOfTwoEqualSectionsIsUsed) {
    WriteFile("[A]\nk=1\n[a]\nk=2\n");
    TIniFile ini(Path);
    EXPECT_EQ(ini.ReadInteger("A", "k", 0), 1);
    ini.WriteInteger("a", "k", 3);
    // Reading and writing must pick the same one of the two sections, or a value just written
    // would not be read back.
    EXPECT_EQ(FileText(), "[A]\nk=3\n[a]\nk=2\n");
}

TEST_F(IniFileTest, FailedWriteRaisesAndLeavesTheOldFileIntact) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    WriteFile("[A]\nk=1\n");
    TIniFile ini(Path);
    // Without write permission for the folder no temporary file can be created in it, while the
    // profile itself stays readable.
    fs::permissions(Folder, fs::perms::owner_read | fs::perms::owner_exec);
    try {
        ini.WriteInteger("A", "k", 2);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find(Path), std::string::npos) << e.what();
    }
    fs::permissions(Folder, fs::perms::owner_all);
    EXPECT_EQ(FileText(), "[A]\nk=1\n");
    // The new value must not stay in memory after the failure, or the object would report a
    // setting that was never saved.
    EXPECT_EQ(ini.ReadInteger("A", "k", 0), 1) << "the object still describes the file";
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()), 1)
        << "no temporary file is left behind";
}

TEST_F(IniFileTest, FailedRenameRaisesAndRemovesTheTemporaryFile) {
    // A folder in the place of the file cannot be replaced, even by the superuser.
    fs::create_directories(Folder / "kx.ini" / "inside");
    // Constructing the object on a folder raises nothing; the error comes with the first write.
    TIniFile ini(Path);
    EXPECT_THROW(ini.WriteInteger("A", "k", 2), Exception);
    EXPECT_TRUE(fs::is_directory(Folder / "kx.ini" / "inside"));
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()), 1);
}

TEST_F(IniFileTest, TextsThatWouldAddLinesAreRefused) {
    WriteFile("[Database]\nPath=/data\n");
    TIniFile ini(Path);
    // A line break in a value would start lines of its own, here a whole new section. A bracket
    // would end the section's name early, and an equals sign would split the key, so that "Pa=th"
    // would be read back as the key "Pa".
    const std::array<std::array<const char*, 3>, 7> bad{{
        {"Database", "Path", "/x\n[Evil]\nKey=1"},
        {"Database", "Path", "/x\rTable=evil.db"},
        {"Data]base", "Path", "/x"},
        {"Database", "Pa=th", "/x"},
        {"Database", "P\nath", "/x"},
        {"Database", "", "/x"},
        {"", "Path", "/x"},
    }};
    for (const auto& [section, key, value] : bad) EXPECT_THROW(ini.WriteString(section, key, value), Exception) << key;
    EXPECT_EQ(FileText(), "[Database]\nPath=/data\n");
    ini.WriteString("Database", "Path", "a = b ; [c]");  // fine inside one line
    // A fresh object reads the value from disk. The first equals sign ends the key, so later ones
    // belong to the value, and the semicolon does not start a comment there.
    EXPECT_EQ(TIniFile(Path).ReadString("Database", "Path", ""), "a = b ; [c]");
}

TEST_F(IniFileTest, HugeFileIsNotReadIntoMemory) {
    WriteFile("[A]\nk=1\n");
    // Extends the file to one byte above the limit without writing the content, so the test stays
    // quick.
    fs::resize_file(Path, TIniFile::MaxFileSize + 1);
    EXPECT_THROW(TIniFile ini(Path), Exception);
}

TEST_F(IniFileTest, RewriteKeepsPermissionsOfTheFile) {
    WriteFile("[A]\nk=1\n");
    fs::permissions(Path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    TIniFile ini(Path);
    ini.WriteInteger("A", "k", 2);
    EXPECT_EQ(fs::status(Path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(IniFileTest, AFifoIsReadAsAnEmptyProfileAndNeverReplaced) {
    ASSERT_EQ(::mkfifo(Path.c_str(), 0600), 0);
    testing::TFifoUnblocker unblocker(Path);
    TIniFile ini(Path);
    // Constructing on a FIFO must neither wait for a writer nor raise; the object just has no
    // sections. Writing does raise, since replacing the FIFO by a file would cut off the processes
    // that use it.
    EXPECT_FALSE(ini.SectionExists("A"));
    EXPECT_THROW(ini.WriteInteger("A", "k", 1), Exception);
    EXPECT_TRUE(fs::is_fifo(Path));
}

TEST_F(IniFileTest, AWriteThroughALinkKeepsTheLinkAndAPrivateFilePrivate) {
    WriteFile("[A]\nk=1\n");
    ASSERT_EQ(::chmod(Path.c_str(), 0600), 0);
    fs::create_symlink("kx.ini", Folder / "link.ini");
    // The object knows only the link's path, so the write has to find the real file, replace that
    // one and carry over its 0600 permissions.
    TIniFile ini((Folder / "link.ini").string());
    ini.WriteInteger("A", "k", 2);
    EXPECT_TRUE(fs::is_symlink(Folder / "link.ini"));
    EXPECT_EQ(FileText(), "[A]\nk=2\n");
    EXPECT_EQ(fs::status(Path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
}  // namespace kestrane
