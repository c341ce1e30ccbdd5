// The command line without windows: whole-picture checks of --render, the
// monitor rows of --monitor, the header lines and the exit statuses.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QImage>

#include "app/Document.h"
#include "app/HeadlessCommand.h"
#include "app/ImageExport.h"
#include "model/SpacecraftFile.h"
#include "model/TrajectoryImport.h"
#include "tests/support/CalendarDate.h"

namespace kestrane {
namespace {

// Runs the command in process and judges it by the status it returns, the text it puts in two
// string streams and the pictures it leaves in the temporary folder. A test hands an argument list
// to Run, which empties both streams first, so out and err belong to the latest run alone. Lines
// cuts out into rows, and pictures are read back with QImage to be compared whole or by counted
// pixels. One QGuiApplication, made before the first test, serves the whole suite.
class HeadlessCommandTest : public ::testing::Test {
protected:
    // QGuiApplication keeps referring to argc and argv for as long as it lives, so both are static
    // rather than locals of this function. A process may hold only one application object, hence
    // the look at instance() first.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "headless_command_test";
        static char* argv[] = {name, nullptr};
        if (QGuiApplication::instance() == nullptr) app_ = new QGuiApplication(argc, argv);
    }
    // Stays null when another application object already existed. It is not deleted here, so the
    // application lasts until the process ends.
    static inline QGuiApplication* app_ = nullptr;

    // The text of an earlier run is gone after the next call, so a test that needs it must look at
    // it or copy it first. The result is the exit status: 0, 1 or 2 in the cases below.
    int Run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return RunHeadlessCommand(args, out, err);
    }
    // Only builds the path and creates nothing. The same name gives the same path again, which is
    // how the tests find their files for the comparison and for the removal.
    static std::string TempFile(const std::string& name) {
        return (std::filesystem::temp_directory_path() / ("kx_headless_test_" + name)).string();
    }
    // getline takes the line feed away and gives no empty row after a final one, so the size of
    // the result is the number of rows printed.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // QRect::bottom() and right() are the last row and column inside the rectangle, so both loops
    // include their end: QRect(195, 195, 11, 11) covers 195 to 205 each way, 121 pixels. A pixel
    // counts only when its colour matches exactly, so blended edge pixels are left out.
    static int CountPixels(const QImage& image, QRect area, QColor color) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) count += image.pixelColor(x, y) == color ? 1 : 0;
        }
        return count;
    }

    std::ostringstream out, err;
};

TEST_F(HeadlessCommandTest, RenderPngOfTheDefaultView) {
    const std::string file = TempFile("scene.png");
    // Month, day and hour are given with a single digit here; the command line takes them without
    // leading zeros.
    ASSERT_EQ(Run({"--render", file, "--date", "2003/1/5", "--time", "9:05", "--size", "400"}), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    QImage image(QString::fromStdString(file));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(400, 400));
    EXPECT_FALSE(image.hasAlphaChannel());
    // The Sun: a yellow disc at the centre.
    EXPECT_EQ(image.pixelColor(200, 200), QColor(255, 255, 0));
    // At least 25 of the 121 pixels around the centre must be pure yellow, so a single yellow dot
    // does not pass for a disc.
    EXPECT_GE(CountPixels(image, QRect(195, 195, 11, 11), QColor(255, 255, 0)), 25);
    // Black background away from the grid lines and bodies.
    EXPECT_EQ(image.pixelColor(390, 10), QColor(Qt::black));
    // Header text: white (the complement of black) in the top-left corner.
    EXPECT_GT(CountPixels(image, QRect(16, 12, 200, 28), QColor(Qt::white)), 100);
    // An area of the same size further down holds no white at all, which shows that the white
    // counted above is the header's text and not something spread over the picture.
    EXPECT_EQ(CountPixels(image, QRect(16, 300, 200, 28), QColor(Qt::white)), 0);
    std::filesystem::remove(file);
}

// The ending in capitals checks that the image type is found whatever the case of the file name.
// With the Sun and the grid switched off, the centre pixel shows the bare background, which is
// black.
TEST_F(HeadlessCommandTest, RenderBmpWithWhiteBackgroundSwitchesOff) {
    const std::string file = TempFile("scene.BMP");
    ASSERT_EQ(
        Run({"--render", file, "--jd", "2451545", "--no-sun", "--grid", "none", "--dim", "0.01", "--size", "100"}), 0)
        << err.str();
    QImage image(QString::fromStdString(file), "BMP");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(100, 100));
    EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::black));  // no Sun
    std::filesystem::remove(file);
}

TEST_F(HeadlessCommandTest, HeaderLines) {
    const TDateRec date = testing::Date(2003, 1, 5, 9, 5);
    // The Julian day starts at noon: 2003/01/05 0h is 2452644.5, and 9:05 adds 545 of 1440
    // minutes, or 0.378, which gives 2452644.878.
    EXPECT_EQ(HeaderDateLine(date), "2003/01/05 - 09:05UT (JD 2452644.878)");
    // The center is chosen by its number in the list of entries: 4 is Jupiter and 9 is the Sun.
    // Another order of that list would change both lines.
    EXPECT_EQ(HeaderPlaneLine(TPlane::ZY, CenterEntryText(4)), "Z-Y-plane, centered to Jupiter");
    EXPECT_EQ(HeaderPlaneLine(TPlane::D3, CenterEntryText(9)), "3D-plot, centered to Sun");
}

// The kind of body decides which rows are printed, so the counts differ: 21 for Mars, 15 for the
// Moon and 11 for Io. The checks go by row index, and a row put in or taken out moves those after
// it.
TEST_F(HeadlessCommandTest, MonitorRowsOfPlanetMoonAndSatellite) {
    ASSERT_EQ(Run({"--monitor", "Mars", "--jd", "2451545"}), 0) << err.str();
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 21u);
    // A row is a title, a tab and a value. Cutting at the tab checks the title alone where the
    // value is not the point.
    EXPECT_EQ(lines[0].substr(0, lines[0].find('\t')), "ecliptical heliocentric pos. x [AU]");
    EXPECT_EQ(lines[17], "mass [kg]\t6.419E+23");
    EXPECT_EQ(lines[14], "elongation from sun (for centered obj.)\tn.c.");

    // The name is typed in small letters and still finds the Moon.
    ASSERT_EQ(Run({"--monitor", "moon", "--jd", "2451545"}), 0) << err.str();
    lines = Lines();
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[3].substr(0, lines[3].find('\t')), "ecliptical geocentric longitude");
    // The degree sign takes two bytes in UTF-8, so three digits and the sign make the five bytes
    // that are compared.
    EXPECT_EQ(lines[3].substr(lines[3].find('\t') + 1, 5), "223\u00B0");  // UTF-8 degree sign

    ASSERT_EQ(Run({"--monitor", "Io (J I)", "--jd", "2451545", "--center", "Earth"}), 0) << err.str();
    lines = Lines();
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[4], "mean semi major axis [km]\t422000");
}

// The elements follow the name and an equals sign as eight numbers, the epoch first and the semi
// major axis fifth. With --kepler the axis comes back as typed, 2.767 shown as 2.7670. The date
// equals the epoch, so the age is 0 days.
TEST_F(HeadlessCommandTest, MonitorOfAMinorBodyAddedOnTheCommandLine) {
    // Two-body motion shows the elements as given.
    ASSERT_EQ(Run({"--monitor", "Ceres", "--jd", "2451545", "--kepler", "--minor-body",
                   "Ceres=2451545,10.6,80.4,153.9,2.767,0.2141,0.079,262.8"}),
              0)
        << err.str();
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[8], "semi major axis [AU]\t2.7670");
    EXPECT_EQ(lines[17], "elements epoch (age)\t2000/01/01 (0 days)");
    // Outside 1950..2050 minor bodies are not in the list.
    EXPECT_EQ(Run({"--monitor", "Ceres", "--date", "1900/1/1", "--minor-body",
                   "Ceres=2451545,10.6,80.4,153.9,2.767,0.2141,0.079,262.8"}),
              2);
}

TEST_F(HeadlessCommandTest, MotionAndTimeScaleSwitches) {
    // A hyperbolic comet (1I/'Oumuamua-like) moves; by default perturbed and
    // with Delta T applied, --kepler and --no-delta-t give the old behaviour.
    const std::string comet = "C=2458006.0,122.74,24.60,266.41,-1.2725,0.6866,1.2011,266.41";
    ASSERT_EQ(Run({"--monitor", "C", "--jd", "2458100.5", "--minor-body", comet}), 0) << err.str();
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 19u);
    // The semi major axis is negative, so the orbit is open and has no period to show.
    EXPECT_EQ(lines[9], "orbital period\tn.a.");
    EXPECT_EQ(lines[16], "motion\tperturbed (osculating orbit of the date)");
    // From 2458006.0 to 2458100.5 are 94.5 days, shown as 95.
    EXPECT_EQ(lines[17], "elements epoch (age)\t2017/09/09 (95 days)");  // the epoch stays the elements' own
    EXPECT_EQ(lines[18].substr(0, lines[18].find('\t')), "delta T = TT - UT [s]");
    EXPECT_EQ(lines[18].find("not applied"), std::string::npos);
    EXPECT_NE(lines[5], "heliocentric distance [AU]\t0.000000");

    ASSERT_EQ(Run({"--monitor", "C", "--jd", "2458100.5", "--minor-body", comet, "--kepler", "--no-delta-t"}), 0)
        << err.str();
    lines = Lines();
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[16], "motion\ttwo-body (orbit of the elements)");
    // The row stays when the correction is off and only gains this remark, so the number of rows
    // is 19 both ways.
    EXPECT_NE(lines[18].find("(not applied)"), std::string::npos) << lines[18];
    // A set of no conic is refused.
    EXPECT_EQ(Run({"--monitor", "C", "--minor-body", "C=2458006.0,1,2,3,0,0,1,3"}), 2);
}

TEST_F(HeadlessCommandTest, ExitStatuses) {
    // 2: a command line that cannot be read; 1: anything else that fails,
    // among them an export that cannot be made as asked.
    struct Case {
        std::vector<std::string> Args;
        int Status;
    };
    // Each row is a complete command line with the status it must give. In the row that starts at
    // 3912000 with yearly steps, the third frame would fall about 730 days later, near 3912730, so
    // the dates of a sequence have to fit as well as its first one. The last rows use 1e4932 and
    // 1e-4940, which lie far outside the range of a double.
    const Case cases[] = {
        {{"--help"}, 0},
        {{"--make-spc", "--help"}, 0},
        {{"--bogus"}, 2},
        {{"--render"}, 2},
        {{"--jd", "2451545"}, 2},              // nothing to do
        {{"--render", TempFile("x.gif")}, 2},  // unknown image type
        {{"--render", TempFile("x.png"), "--size", "0"}, 1},
        {{"--monitor", "Vulcan"}, 2},
        {{"--monitor", "Mars", "--dim", "1000"}, 2},
        {{"--monitor", "Mars", "--plane", "yz"}, 2},
        {{"--monitor", "Mars", "--date", "2000/13/45/1"}, 2},  // the Time page's parser rejects it
        {{"--monitor", "Mars", "--jd", "12"}, 2},
        {{"--monitor", "Mars", "--date", "7000/1/1"}, 2},
        {{"--monitor", "Mars", "--time", "25:00"}, 2},
        {{"--monitor", "Mars", "--center", "Moon"}, 2},
        {{"--render", TempFile("frame.png"), "--frames", "3"}, 2},  // no number field
        {{"--render", TempFile("frame-%d-%d.png"), "--frames", "3"}, 2},
        {{"--render", TempFile("frame-%s.png"), "--frames", "3"}, 2},
        {{"--render", TempFile("frame-%d.png"), "--frames", "0"}, 1},
        {{"--render", TempFile("frame-%d.png"), "--frames", "2.5"}, 1},
        {{"--render", TempFile("frame-%d.gif"), "--frames", "2"}, 2},
        {{"--frames", "3", "--scene"}, 2},  // nothing to render
        {{"--render", TempFile("x.png"), "--step", "2"}, 2},
        {{"--render", TempFile("frame-%d.png"), "--frames", "2", "--unit", "w"}, 2},
        {{"--render", TempFile("frame-%d.png"), "--frames", "3", "--jd", "3912000", "--step", "1", "--unit", "y"}, 2},
        {{"--render", TempFile("x.png"), "--png-level", "10"}, 2},
        {{"--render", TempFile("x.png"), "--png-level", "-1"}, 2},
        {{"--render", TempFile("x.png"), "--png-level", "1.5"}, 2},
        {{"--monitor", "Mars", "--png-level", "1"}, 2},
        {{"--render", TempFile("x.png"), "--track", "Vulcan"}, 2},  // no such body
        {{"--render", TempFile("x.png"), "--track", "Mars,0"}, 2},
        {{"--render", TempFile("x.png"), "--track", "Mars,40000"}, 2},
        {{"--render", TempFile("x.png"), "--track", ",60"}, 2},
        {{"--render", "/nonexistent-folder/x.png"}, 1},
        {{"--render", "/nonexistent-folder/x-%d.png", "--frames", "4", "--size", "32"}, 1},
        {{"--monitor", "Mars", "--spacecraft-file", "/nonexistent-folder/x.spc"}, 1},
        // Elements that no body can be shown with.
        {{"--monitor", "X", "--minor-body", "X=2451545,1e4932,0,0,2.5,0.25,0.1,0"}, 2},
        {{"--monitor", "X", "--minor-body", "X=2451545,1,0,0,1e4932,0.25,0.1,0"}, 2},
        {{"--monitor", "X", "--minor-body", "X=2451545,1,0,0,2.5,1e-4940,0.1,0"}, 2},
    };
    for (const auto& c : cases) {
        // The arguments are printed on failure, because the line number is the same for the whole
        // table.
        EXPECT_EQ(Run(c.Args), c.Status) << ::testing::PrintToString(c.Args);
        if (c.Status != 0) {
            const std::string message = err.str();
            // Exactly one line feed means one line of message: neither silence nor a second line
            // explaining the first.
            EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        }
    }
    Run({"--monitor", "Mars", "--date", "2000/1/1/1"});
    EXPECT_EQ(err.str(), "orrery: --date: invalid item in date-string (1)\n");
    Run({"--help"});
    EXPECT_NE(out.str().find("--render FILE"), std::string::npos);
}

TEST_F(HeadlessCommandTest, TracksOfASatelliteAndASpacecraft) {
    // Juno's trajectory as a spacecraft file, and its Earth flyby of 2013
    // seen from the Earth with Callisto going round Jupiter.
    const std::string spacecraft = TempFile("juno.spc");
    // The imported trajectory is written as a spacecraft file first, because that is the form
    // --spacecraft-file reads.
    WriteSpacecraftFile(spacecraft, ImportTrajectoryFile(std::string(KX_SOURCE_DIR) +
                                                         "/tests/data/trajectories/juno_2011_sun_eclip_AU-D_csv.txt"));
    const std::string plain = TempFile("flyby.png");
    const std::string tracked = TempFile("flyby-tracks.png");
    // Both runs share these arguments, so a difference between the two pictures can come only from
    // the --track options.
    const std::vector<std::string> scene = {"--date", "2013/10/9", "--center",          "Earth",   "--dim", "10",
                                            "--size", "300",       "--spacecraft-file", spacecraft};
    std::vector<std::string> args = {"--render", plain};
    args.insert(args.end(), scene.begin(), scene.end());
    ASSERT_EQ(Run(args), 0) << err.str();
    // The name in small letters must still find the spacecraft, and the number after the comma is
    // part of the same argument.
    args = {"--render", tracked, "--track", "juno spacecraft,90", "--track", "Callisto,20"};
    args.insert(args.end(), scene.begin(), scene.end());
    ASSERT_EQ(Run(args), 0) << err.str();
    EXPECT_FALSE(QImage(QString::fromStdString(plain)) == QImage(QString::fromStdString(tracked)));
    // Without --spacecraft-file the same name is unknown, which is a command line error. The
    // message repeats the name as typed.
    args = {"--render", tracked, "--track", "Juno Spacecraft", "--date", "2013/10/9"};  // no such spacecraft loaded
    EXPECT_EQ(Run(args), 2);
    EXPECT_NE(err.str().find("no planet, satellite, named minor body or spacecraft called Juno Spacecraft"),
              std::string::npos)
        << err.str();
    for (const std::string& file : {spacecraft, plain, tracked}) std::filesystem::remove(file);
}

TEST_F(HeadlessCommandTest, FramesAreNamedCountedAndSteppedAsTheTimePage) {
    const std::string pattern = TempFile("frame-%03d.png");
    // Frames are numbered from 1, and frame 1 is the start date itself. With steps of two hours
    // from 2451545, which is 2000/01/01 12:00, frame 3 is two steps on, at 16:00.
    ASSERT_EQ(
        Run({"--render", pattern, "--frames", "3", "--step", "2", "--unit", "h", "--jd", "2451545", "--size", "64"}), 0)
        << err.str();
    for (const char* name : {"frame-001.png", "frame-002.png", "frame-003.png"})
        EXPECT_TRUE(std::filesystem::exists(TempFile(name))) << name;
    EXPECT_FALSE(std::filesystem::exists(TempFile("frame-004.png")));
    EXPECT_FALSE(std::filesystem::exists(TempFile("frame-000.png")));
    // The third frame is the scene four hours later, as a single picture shows it.
    const std::string single = TempFile("single.png");
    ASSERT_EQ(Run({"--render", single, "--date", "2000/1/1", "--time", "16:00", "--size", "64"}), 0) << err.str();
    EXPECT_TRUE(QImage(QString::fromStdString(TempFile("frame-003.png"))) == QImage(QString::fromStdString(single)));
    // Frame 2, at 14:00, must differ, or the equality above would prove nothing about the time.
    EXPECT_FALSE(QImage(QString::fromStdString(TempFile("frame-002.png"))) == QImage(QString::fromStdString(single)));
    for (const char* name : {"frame-001.png", "frame-002.png", "frame-003.png", "single.png"})
        std::filesystem::remove(TempFile(name));
}

TEST_F(HeadlessCommandTest, CompressionLevelsChangeTheFilesNotThePictures) {
    const std::vector<std::string> scene = {"--date", "2003/1/5", "--size", "200"};
    // The extra arguments go after the shared scene. The check is an EXPECT because ASSERT returns
    // without a value and cannot stand in a function that returns a picture.
    auto render = [&](const std::string& file, std::vector<std::string> more) {
        std::vector<std::string> args{"--render", file};
        args.insert(args.end(), scene.begin(), scene.end());
        args.insert(args.end(), more.begin(), more.end());
        EXPECT_EQ(Run(args), 0) << err.str();
        return QImage(QString::fromStdString(file));
    };
    const QImage standard = render(TempFile("level-default.png"), {});
    const QImage stored = render(TempFile("level-0.png"), {"--png-level", "0"});
    const QImage smallest = render(TempFile("level-9.png"), {"--png-level", "9"});
    // Two null images compare equal, so the comparisons below mean something only once this one is
    // known to hold a picture.
    ASSERT_FALSE(standard.isNull());
    EXPECT_TRUE(stored == standard);
    EXPECT_TRUE(smallest == standard);
    // Level 0 stores the pixels without compressing them. The wide factor of four shows that the
    // level reaches the writer without depending on exact sizes.
    EXPECT_GT(std::filesystem::file_size(TempFile("level-0.png")),
              4 * std::filesystem::file_size(TempFile("level-9.png")));
    for (const char* name : {"level-default.png", "level-0.png", "level-9.png"})
        std::filesystem::remove(TempFile(name));
}

// A document of the scene at J2000.0 with the given window block.
std::string SaveTestDocument(const std::string& file, const TWindowBlock& window) {
    TSolarSystem engine;
    engine.SetDate(JDToDateRec(0, 2451545.0L));
    TDocument document;
    document.Window = window;
    // SaveDocument returns the text of an error, and an empty string for success.
    EXPECT_EQ(SaveDocument(file, engine, document), "");
    return file;
}

TEST_F(HeadlessCommandTest, FramesStepByTheDocumentsStep) {
    TWindowBlock window;
    // Half a sidereal year is 0.5 * 365.25636 = 182.62818 days, so the second frame falls on
    // 2451545 + 182.62818 = 2451727.62818, the date given to the single picture below. No --step
    // or --unit is passed, so the step can come only from the document.
    window.TimeStep = 0.5L;
    window.TimeUnit = 9;  // sidereal years
    const std::string document = SaveTestDocument(TempFile("stepping.sky"), window);
    ASSERT_EQ(Run({document, "--render", TempFile("doc-%d.bmp"), "--frames", "2", "--size", "64"}), 0) << err.str();
    const std::string single = TempFile("half-year.bmp");
    ASSERT_EQ(Run({document, "--render", single, "--jd", "2451727.628180", "--size", "64"}), 0) << err.str();
    EXPECT_TRUE(QImage(QString::fromStdString(TempFile("doc-2.bmp"))) == QImage(QString::fromStdString(single)));
    for (const std::string& file : {document, TempFile("doc-1.bmp"), TempFile("doc-2.bmp"), single})
        std::filesystem::remove(file);
}

// Three documents differ only in the window block: one shows the catalogue, one has the switch
// off, and one names a table that does not exist.
TEST_F(HeadlessCommandTest, DocumentWithAllObjectsShowsTheCatalogueItNames) {
    TWindowBlock window;
    window.ShowAllObjects = true;
    window.Database = KX_BINARY_DIR "/bin";
    window.Table = "MPC (10000).db";
    const std::string document = SaveTestDocument(TempFile("all.sky"), window);
    window.ShowAllObjects = false;
    const std::string without = SaveTestDocument(TempFile("none.sky"), window);
    window.ShowAllObjects = true;
    window.Table = "No such table.db";
    const std::string missing = SaveTestDocument(TempFile("missing.sky"), window);

    const QColor minorBodies(0x80, 0x80, 0);
    const QRect all(0, 0, 300, 300);
    const std::string file = TempFile("all.png");
    ASSERT_EQ(Run({document, "--render", file, "--size", "300", "--dim", "5", "--no-orbits"}), 0) << err.str();
    EXPECT_GT(CountPixels(QImage(QString::fromStdString(file)), all, minorBodies), 2000);
    ASSERT_EQ(Run({without, "--render", file, "--size", "300", "--dim", "5", "--no-orbits"}), 0) << err.str();
    // A few pixels of this colour are allowed, as the picture holds more than the catalogue; the
    // gap between 10 and 2000 tells the two cases apart.
    EXPECT_LT(CountPixels(QImage(QString::fromStdString(file)), all, minorBodies), 10);
    // A sequence of the catalogue (written while the next frame is painted,
    // no positions kept) gives the pictures single renders give.
    const std::string frames = TempFile("all-%d.png");
    ASSERT_EQ(Run({document, "--render", frames, "--frames", "3", "--step", "40", "--unit", "d", "--jd", "2455197.5",
                   "--size", "300", "--dim", "5", "--no-orbits"}),
              0)
        << err.str();
    // Frame 3 is two steps of 40 days after the start: 2455197.5 + 80 = 2455277.5.
    for (const int k : {1, 3}) {
        const std::string jd = k == 1 ? "2455197.5" : "2455277.5";
        ASSERT_EQ(Run({document, "--render", file, "--jd", jd, "--size", "300", "--dim", "5", "--no-orbits"}), 0);
        const QImage single(QString::fromStdString(file));
        const QImage frame(QString::fromStdString(TempFile("all-" + std::to_string(k) + ".png")));
        // The count comes before the comparison, since two pictures that both lack the catalogue
        // would also be equal.
        EXPECT_GT(CountPixels(frame, all, minorBodies), 2000) << k;
        EXPECT_TRUE(frame == single) << k;
    }
    for (const char* name : {"all-1.png", "all-2.png", "all-3.png"}) std::filesystem::remove(TempFile(name));
    // The command line itself is readable, so a missing table gives status 1 and not 2, and the
    // message names the table.
    EXPECT_EQ(Run({missing, "--render", file}), 1);
    EXPECT_NE(err.str().find("No such table.db"), std::string::npos) << err.str();
    for (const std::string& f : {document, without, missing, file}) std::filesystem::remove(f);
}

}  // namespace
}  // namespace kestrane
