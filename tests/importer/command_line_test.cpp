// The program elemimport run from the command line.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Result of one run, filled by RunProgram. Both output streams share one text, so a test can look
// for counters and error messages in the same place.
struct TOutput {
    // The exit code, or -1 when the pipe could not be opened or the shell did not exit normally.
    // That keeps such a failure apart from the 1 the tests expect for refused input.
    int Status;
    std::string Text;  // standard output and standard error
};

// The arguments are pasted into a shell command as they stand, so a caller puts single quotes
// round values with spaces or parentheses, as in 'MPC (10000).db'. The call returns only after the
// program has ended, so files it wrote can be checked right away.
TOutput RunProgram(const std::string& arguments) {
    // No display of any kind: the command line must not need one.
    const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '") + KX_ELEMIMPORT +
                                "' " + arguments + " 2>&1";
    // Starts as a failure, so the early return below reports -1 and an empty text.
    TOutput out{-1, ""};
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    // fgets stores at most 255 characters and a terminating zero per call. Longer lines are joined
    // again by the appending: 600 characters without a line break arrive as 255, 255 and 90.
    std::array<char, 256> buffer;
    while (std::fgets(buffer.data(), buffer.size(), pipe)) out.Text += buffer.data();
    // Called only after reading to the end of the output: pclose waits for the process, and
    // closing the pipe earlier could make its remaining writes fail.
    int status = ::pclose(pipe);
    // pclose gives a wait status, not the exit code; on Linux an exit code of 1 arrives as 256.
    // WEXITSTATUS is meaningful only if WIFEXITED holds.
    out.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

// Gives each test an empty folder that serves as database folder and as a place for generated
// input files.
class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        Folder = (fs::temp_directory_path() / ("kx-cli-" + std::to_string(::getpid()))).string();
        // A folder left by an aborted run with the same process id would still hold tables, and
        // the first import would then be refused.
        fs::remove_all(Folder);
        fs::create_directories(Folder);
    }
    void TearDown() override { fs::remove_all(Folder); }
    std::string Folder;
};

TEST_F(CommandLineTest, ImportsPrintsCountersAndRefusesAnExistingTable) {
    const std::string run = std::string("--run '") + KX_SOURCE_DIR + "/data/mpcorb.imd' --database '" + Folder + "'";
    // Without --table the name comes from the definition, hence the file "MPC (10000).db" checked
    // below.
    TOutput first = RunProgram(run);
    EXPECT_EQ(first.Status, 0) << first.Text;
    EXPECT_EQ(first.Text, "7113 lines processed\n15 lines ignored\n7098 records imported\n");
    EXPECT_TRUE(fs::exists(Folder + "/MPC (10000).db"));

    // The same command again: the table written by the first run is now in the way, and nothing
    // but the refusal is printed.
    TOutput again = RunProgram(run);
    EXPECT_EQ(again.Status, 1);
    EXPECT_EQ(again.Text, "The table 'MPC (10000).db' already exists.\n");

    // The orrery starts the importer with its database folder alone.
    fs::create_directories(Folder + "/orrery db");
    TOutput positional = RunProgram("'" + Folder + "/orrery db' --run '" + KX_SOURCE_DIR + "/data/mpcorb.imd'");
    EXPECT_EQ(positional.Status, 0) << positional.Text;
    EXPECT_TRUE(fs::exists(Folder + "/orrery db/MPC (10000).db"));

    // Here --table and --input take precedence over the definition's own entries, and the blanks
    // round the name are dropped: ' Small ' becomes Small.db.
    TOutput replaced =
        RunProgram(run + " --replace --table ' Small ' --input '" + KX_SOURCE_DIR + "/data/mpcorb-sample.dat'");
    EXPECT_EQ(replaced.Status, 0) << replaced.Text;
    EXPECT_TRUE(fs::exists(Folder + "/Small.db"));
}

// The record limit that ends a run early is said after the counters; a file
// in which no line matches the definition is a failure.
TEST_F(CommandLineTest, TheRecordLimitIsSaidAndAnUnreadableFileFails) {
    const std::string definition = Folder + "/small.imd";
    {
        std::ifstream in(std::string(KX_SOURCE_DIR) + "/data/mpcorb.imd");
        std::ofstream out(definition);
        // Copies the shipped definition and changes one key. The enclosing block closes both
        // streams, so the copy is completely written before the program reads it.
        for (std::string line; std::getline(in, line);)
            out << (line.starts_with("MaxRecordCount=") ? "MaxRecordCount=100" : line) << '\n';
    }
    const std::string input = std::string(" --input '") + KX_SOURCE_DIR + "/data/mpcorb-sample.dat'";
    TOutput limited = RunProgram("--run '" + definition + "' --database '" + Folder + "'" + input);
    EXPECT_EQ(limited.Status, 0) << limited.Text;
    // Ignored lines do not count towards the limit: 14 ignored and 100 imported make the 114 lines
    // read. Stopping early still exits with 0.
    EXPECT_EQ(limited.Text,
              "114 lines processed\n14 lines ignored\n100 records imported\n"
              "elemimport: stopped at the record limit of 100; the rest of the file was not read\n");

    const std::string utf16 = Folder + "/utf16.dat";
    {
        std::ifstream in(std::string(KX_SOURCE_DIR) + "/data/mpcorb-sample.dat");
        std::ofstream out(utf16, std::ios::binary);
        out << "\xFF\xFE";
        // Each ASCII byte becomes a little-endian UTF-16 unit by adding a zero byte, so "A" is
        // written as 41 00 after the byte order mark FF FE. The unformatted get keeps blanks and
        // line breaks, which >> would skip.
        for (char ch; in.get(ch);) out << ch << '\0';
    }
    // A table name of its own is needed, since the limited run already created the definition's
    // table and the refusal would then have another cause.
    TOutput unreadable =
        RunProgram("--run '" + definition + "' --database '" + Folder + "' --table Other --input '" + utf16 + "'");
    EXPECT_EQ(unreadable.Status, 1) << unreadable.Text;
    EXPECT_NE(unreadable.Text.find("No line of the input file matched the definition"), std::string::npos)
        << unreadable.Text;
    EXPECT_NE(unreadable.Text.find("UTF-16"), std::string::npos) << unreadable.Text;
    EXPECT_FALSE(fs::exists(Folder + "/Other.db"));
}

// --preset imports with a built-in definition; --help names the options.
TEST_F(CommandLineTest, PresetsImportWithoutADefinitionFile) {
    const std::string comets = std::string(KX_SOURCE_DIR) + "/tests/data/importer/CometEls-sample.txt";
    TOutput out = RunProgram("--preset comets --input '" + comets + "' '" + Folder + "'");
    EXPECT_EQ(out.Status, 0) << out.Text;
    EXPECT_EQ(out.Text, "6 lines processed\n0 lines ignored\n6 records imported\n");  // open orbits too
    EXPECT_TRUE(fs::exists(Folder + "/Comets.db"));
    // A preset can also be chosen by its full title, and --table replaces the preset's own table
    // name.
    out = RunProgram("--preset 'MPC comets (CometEls.txt)' --input '" + comets + "' --table Mine --database '" +
                     Folder + "'");
    EXPECT_EQ(out.Status, 0) << out.Text;
    EXPECT_TRUE(fs::exists(Folder + "/Mine.db"));

    // In turn: an unknown preset, answered with the list of presets; a preset without an element
    // file; and a preset together with --run, which exclude each other.
    const std::pair<std::string, std::string> refused[] = {
        {"--preset astorb --input '" + comets + "'", "There is no preset 'astorb'. The presets are:\n  mpcorb"},
        {"--preset comets '" + Folder + "'", "--preset needs the element file: --input FILE"},
        {"--preset comets --run x.imd --input '" + comets + "'", "usage: elemimport"},
    };
    for (const auto& [arguments, message] : refused) {
        TOutput r = RunProgram(arguments);
        EXPECT_EQ(r.Status, 1) << arguments;
        EXPECT_NE(r.Text.find(message), std::string::npos) << arguments << ": " << r.Text;
    }
    TOutput help = RunProgram("--help");
    EXPECT_EQ(help.Status, 0);
    for (const char* option : {"--run", "--preset", "--input", "--table", "--database", "--replace", "--help"})
        EXPECT_NE(help.Text.find(option), std::string::npos) << option;
}

TEST_F(CommandLineTest, BadArgumentsAndFilesExitWithOne) {
    // Pairs of arguments and a part of the expected message. Only a part is compared, so the rest
    // of the wording, such as a path, may vary.
    const std::pair<std::string, std::string> cases[] = {
        {"'" + Folder + "/none'", "The database folder"},  // the window's folder, checked before it opens
        {"'" + Folder + "' '" + Folder + "'", "usage: elemimport"},
        {"--run", "usage: elemimport"},
        {"--frobnicate", "usage: elemimport"},
        {"--run '" + Folder + "/none.imd'", "does not exist."},
        {std::string("--run '") + KX_SOURCE_DIR + "/data/mpcorb.imd' --database '" + Folder + "/none'",
         "The database folder"},
        {std::string("--run '") + KX_SOURCE_DIR + "/data/mpcorb.imd' --database '" + Folder + "' --input '" + Folder +
             "/none.dat'",
         "The input file does not exist."},
        {std::string("--run '") + KX_SOURCE_DIR + "/data/mpcorb.imd' --database '" + Folder + "' --table '../up'",
         "path separator"},
    };
    for (const auto& [arguments, message] : cases) {
        TOutput out = RunProgram(arguments);
        EXPECT_EQ(out.Status, 1) << arguments;
        EXPECT_NE(out.Text.find(message), std::string::npos) << arguments << ": " << out.Text;
    }
}

}  // namespace
