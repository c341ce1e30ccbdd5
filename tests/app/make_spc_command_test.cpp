/*
 * Runs the --make-spc command in process and checks its exit code, its two output streams and the
 * file it leaves on disk. Each test gets a fresh folder with two small position tables, passes an
 * argument list through Run and reads a successful output back with ReadSpacecraftFile. Out and
 * Err hold the text of the latest run only, so they must be checked before the next one. The
 * failing runs also check that no output file appears and that an earlier one keeps its content.
 */
#include "app/MakeSpcCommand.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/SpacecraftFile.h"

namespace kestrane {
namespace {

namespace fs = std::filesystem;

class MakeSpcCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time in separate
        // processes out of each other's folder.
        Folder = fs::temp_directory_path() / ("kx-make-spc-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed run leaves its folder behind, and process ids are reused; a stale out.spc would
        // break the checks that no output exists.
        fs::remove_all(Folder);
        fs::create_directories(Folder);
        Write("helio.txt",
              "JD X Y Z\n2451545.0 1.0 0.0 0.0\n2451546.0 0.99 0.017 0.0001\n2451547.0 0.98 0.034 0.0002\n");
        // Both dates lie inside the span of helio.txt. The fractions .25 and .75 are exact in
        // binary, so the tests can compare them with EXPECT_EQ.
        Write("earth.csv", "JD,X,Y,Z\n2451545.25,0.001,0.002,0.0\n2451545.75,0.0015,0.0025,0.0\n");
    }
    void TearDown() override { fs::remove_all(Folder); }

    // The temporary stream is closed at the end of the statement, so the text is on disk before a
    // command reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(Folder / name) << text; }
    std::string Path(const std::string& name) const { return (Folder / name).string(); }

    // The list starts with --make-spc itself, without a program name. Both streams are emptied
    // first; otherwise a message of an earlier run could satisfy a check of this one.
    int Run(std::vector<std::string> args) {
        Out.str("");
        Err.str("");
        return RunMakeSpcCommand(args, Out, Err);
    }

    fs::path Folder;
    std::ostringstream Out, Err;
};

TEST_F(MakeSpcCommand, BuildsAFileWithDefaults) {
    const std::string output = Path("probe.spc");
    ASSERT_EQ(Run({"--make-spc", Path("helio.txt"), output, "--name", "Probe"}), kMakeSpcOk) << Err.str();
    EXPECT_EQ(Err.str(), "");
    // The whole line is compared: the table's 2451545.0 is reported as 2451545, without the
    // trailing zero.
    EXPECT_EQ(Out.str(), "Wrote " + output + ": \"Probe\", 3 positions from JD 2451545 to JD 2451547\n");

    const TSpacecraftFileData data = ReadSpacecraftFile(output);
    EXPECT_EQ(data.Name, "Probe");
    // The id 4000, the equinox 2451545.0 and the empty launch date are what the file gets when
    // their options are left out.
    EXPECT_EQ(data.Id, 4000);
    EXPECT_EQ(data.Equinox, 2451545.0L);
    EXPECT_EQ(data.LaunchDate, "");
    EXPECT_EQ(data.Track.Start, 2451545.0L);
    EXPECT_EQ(data.Track.End, 2451547.0L);
    ASSERT_EQ(data.Track.Points.size(), 3u);
    // The comparison is exact and the literal is a long double. Where that type is wider than
    // double, a value that passed through a double on its way into the file or out of it would
    // fail here.
    EXPECT_EQ(data.Track.Points[1].Position.Y, 0.017L);
    for (const TTrackData& track : data.PlanetTracks) EXPECT_TRUE(track.Points.empty());
}

TEST_F(MakeSpcCommand, OptionsAndPlanetTracks) {
    const std::string output = Path("p.spc");
    // Options stand before, between and after the two plain arguments, which are told apart by
    // their order alone: table first, output second. The "-7" after --id is its value, not an
    // option, and --planet takes two values, the index and the table.
    ASSERT_EQ(Run({"--make-spc", "--id", "-7", Path("helio.txt"), "--equinox", "2433282.423", "--name",
                   "Sonde \xC3\xA9t\xC3\xA9", output, "--launch", "2000-01-01", "--planet", "0", Path("earth.csv")}),
              kMakeSpcOk)
        << Err.str();
    EXPECT_NE(Out.str().find("planet 0: 2 positions"), std::string::npos) << Out.str();

    const TSpacecraftFileData data = ReadSpacecraftFile(output);
    // The name is UTF-8, with two bytes for each accented letter, and must come back byte for
    // byte.
    EXPECT_EQ(data.Name, "Sonde \xC3\xA9t\xC3\xA9");
    EXPECT_EQ(data.Id, -7);
    EXPECT_EQ(data.Equinox, 2433282.423L);
    EXPECT_EQ(data.LaunchDate, "2000-01-01");
    const TTrackData& earth = data.PlanetTracks[0];
    EXPECT_EQ(earth.Start, 2451545.25L);
    EXPECT_EQ(earth.End, 2451545.75L);
    ASSERT_EQ(earth.Points.size(), 2u);
    EXPECT_EQ(earth.Points[1].Position.X, 0.0015L);
}

TEST_F(MakeSpcCommand, HelpPrintsTheUsageAndExitsWithZero) {
    // The orrery's own --help points to it; the other arguments are not looked at.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--make-spc", "--help"}, {"--make-spc", Path("helio.txt"), "--help", "--bogus"}}) {
        EXPECT_EQ(Run(args), kMakeSpcOk);
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // text begins with the usage.
        EXPECT_EQ(Out.str().rfind("usage: orrery --make-spc", 0), 0u) << Out.str();
        EXPECT_EQ(Err.str(), "");
    }
}

TEST_F(MakeSpcCommand, UsageErrorsExitWithTwoAndWriteNothing) {
    const std::string h = Path("helio.txt");
    const std::string o = Path("out.spc");
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Each message is a fragment that Err must contain. "4e3" is refused although it equals 4000
    // as a real number, and 99999999999 is all digits but too large for a 32-bit integer.
    const Case cases[] = {
        {{}, "the first argument must be --make-spc"},
        {{"--make-spc"}, "give one position table and one output file"},
        {{"--make-spc", h, o}, "--name is required"},
        {{"--make-spc", h, o, "--name"}, "--name needs a value"},
        {{"--make-spc", h, o, "--name", ""}, "--name needs a non-empty name"},
        {{"--make-spc", h, o, "--name", "P", "extra"}, "give one position table and one output file"},
        {{"--make-spc", h, o, "--name", "P", "--speed", "3"}, "unknown option --speed"},
        {{"--make-spc", h, o, "--name", "P", "--id", "4e3"}, "--id needs an integer, not \"4e3\""},
        {{"--make-spc", h, o, "--name", "P", "--id", "99999999999"}, "--id needs an integer"},
        {{"--make-spc", h, o, "--name", "P", "--equinox", "J2000"}, "--equinox needs a Julian Date"},
        {{"--make-spc", h, o, "--name", "P", "--equinox", "1e4000"},
         "--equinox needs a Julian Date from 0 to 4000000, not \"1e4000\""},
        {{"--make-spc", h, o, "--name", "P", "--equinox", "-1"}, "--equinox needs a Julian Date from 0 to 4000000"},
        {{"--make-spc", h, o, "--name", "P", "--planet", "9", h}, "--planet needs a planet index 0 to 8, not \"9\""},
        {{"--make-spc", h, o, "--name", "P", "--planet", "-1", h}, "--planet needs a planet index 0 to 8"},
        {{"--make-spc", h, o, "--name", "P", "--planet", "3"}, "--planet 3 needs a value"},
        {{"--make-spc", h, o, "--name", "P", "--planet", "3", h, "--planet", "3", h}, "--planet 3 is given twice"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.args), kMakeSpcUsageError) << c.message;
        EXPECT_NE(Err.str().find(c.message), std::string::npos) << Err.str();
        EXPECT_NE(Err.str().find("usage: orrery --make-spc"), std::string::npos);
        EXPECT_EQ(Out.str(), "");
        // The table h is readable, so an output written before all the options were checked would
        // show up here.
        EXPECT_FALSE(fs::exists(o));
    }
}

TEST_F(MakeSpcCommand, TableAndFileErrorsExitWithOneAndWriteNothing) {
    // The short row, three fields instead of four, is the third line counting the header, hence
    // ":3:" in the messages.
    Write("bad.txt", "JD X Y Z\n2451545 1 2 3\n2451546 1 2\n");
    const std::string o = Path("out.spc");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // In the second case the main table is good and only the planet's is bad, so the output must
    // wait until both are read.
    const Case cases[] = {
        {{"--make-spc", Path("bad.txt"), o, "--name", "P"}, Path("bad.txt") + ":3: expected Julian Date"},
        {{"--make-spc", Path("helio.txt"), o, "--name", "P", "--planet", "4", Path("bad.txt")},
         Path("bad.txt") + ":3: expected Julian Date"},
        {{"--make-spc", Path("none.txt"), o, "--name", "P"}, "Could not open " + Path("none.txt")},
        {{"--make-spc", Path("helio.txt"), Path("no/such/folder/x.spc"), "--name", "P"}, "Could not create"},
        // A FIFO is neither read (which would wait for a writer) nor replaced.
        {{"--make-spc", Path("pipe"), o, "--name", "P"}, "Could not read " + Path("pipe") + ": not a regular file"},
        {{"--make-spc", Path("helio.txt"), Path("pipe"), "--name", "P"},
         "Could not create file " + Path("pipe") + ": not a regular file"},
    };
    // The cases hold only the path, so the pipe can be made after them, but it must exist before
    // the loop. Nothing opens its other end: a plain blocking open would hang the test.
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.args), kMakeSpcFailed) << c.message;
        EXPECT_NE(Err.str().find(c.message), std::string::npos) << Err.str();
        EXPECT_EQ(Out.str(), "");
        EXPECT_FALSE(fs::exists(o));
    }

    // A failing rebuild leaves an earlier output as it was.
    ASSERT_EQ(Run({"--make-spc", Path("helio.txt"), o, "--name", "First"}), kMakeSpcOk);
    // Reading back "First" shows that the old output is not emptied before the new table has been
    // accepted.
    EXPECT_EQ(Run({"--make-spc", Path("bad.txt"), o, "--name", "Second"}), kMakeSpcFailed);
    EXPECT_EQ(ReadSpacecraftFile(o).Name, "First");
    EXPECT_TRUE(fs::is_fifo(Path("pipe")));
}

// Trajectory files are turned and named by the file; a refused one writes
// nothing and leaves an earlier output as it was.
TEST_F(MakeSpcCommand, TrajectoryFilesAreImported) {
    // The macro has to be a string literal, since it is joined to the path at compile time.
    const std::string lisa = KX_SOURCE_DIR "/tests/data/trajectories/lisa1_crema2p0_tdb_sun_eme2000.oem";
    const std::string o = Path("lisa.spc");
    // No --name is given: unlike a position table, a trajectory file supplies the name itself.
    ASSERT_EQ(Run({"--make-spc", lisa, o, "--launch", "2035"}), kMakeSpcOk) << Err.str();
    EXPECT_TRUE(Out.str().starts_with("Wrote " + o + ": \"LISA\", 1169 positions from JD ")) << Out.str();
    TSpacecraftFileData data = ReadSpacecraftFile(o);
    EXPECT_EQ(data.Name, "LISA");
    EXPECT_EQ(data.LaunchDate, "2035");
    EXPECT_EQ(data.Equinox, 2451545.0L);
    EXPECT_EQ(data.Track.Points.size(), 1169u);

    // A given --name takes precedence over the file's own, and an existing output is replaced.
    ASSERT_EQ(Run({"--make-spc", lisa, o, "--name", "LISA 1"}), kMakeSpcOk) << Err.str();
    EXPECT_EQ(ReadSpacecraftFile(o).Name, "LISA 1");

    Write("moon.oem",
          "CCSDS_OEM_VERS = 2.0\nMETA_START\nOBJECT_NAME = X\nCENTER_NAME = MOON\nREF_FRAME = EME2000\n"
          "TIME_SYSTEM = TDB\nMETA_STOP\n2020-01-01T00:00:00 1 2 3 4 5 6\n");
    EXPECT_EQ(Run({"--make-spc", Path("moon.oem"), o}), kMakeSpcFailed);
    // CENTER_NAME stands on the fourth line of moon.oem, hence ":4:".
    EXPECT_NE(Err.str().find(Path("moon.oem") + ":4: the centre \"MOON\" cannot be turned"), std::string::npos)
        << Err.str();
    EXPECT_EQ(ReadSpacecraftFile(o).Name, "LISA 1");
    EXPECT_EQ(Run({"--make-spc", Path("moon.oem"), Path("new.spc")}), kMakeSpcFailed);
    EXPECT_FALSE(fs::exists(Path("new.spc")));
    // The equinox is refused here even though it equals the one the import writes, and as a usage
    // error, not as a failed import.
    EXPECT_EQ(Run({"--make-spc", lisa, Path("new.spc"), "--equinox", "2451545"}), kMakeSpcUsageError);
    EXPECT_FALSE(fs::exists(Path("new.spc")));
}

}  // namespace
}  // namespace kestrane
