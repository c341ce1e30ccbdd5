// Videos of the scene: what ffprobe reports of the files, the first and last
// frames decoded by ffmpeg against the pictures of those dates, bad input,
// and that an unfinished or failed video leaves nothing under its name.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QImage>
#include <QString>

#include "app/HeadlessCommand.h"
#include "app/VideoFile.h"
#include "foundation/Errors.h"
#include "tests/support/PictureComparison.h"
#include "tests/support/TempFolder.h"

namespace kestrane {
namespace {

using testing::PeakSignalToNoise;
using testing::RunTool;
using testing::TTempFolder;

// Runs the headless command, or the video writer directly, in a temporary folder and judges the
// files with outside tools. Run carries out one command line, Probe has ffprobe describe the
// video's stream, and DecodedFrame and Picture give two images of one date to compare. The message
// stream is shared and holds only the latest command's text, so a test must look at it before the
// next Run or Picture. Both image helpers delete their PNG, which lets Files show just what an
// export left behind.
class VideoExportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // QGuiApplication keeps references to argc and argv for its whole life, hence the static
        // storage. A process may have only one such object, so an existing one is reused.
        static int argc = 1;
        static char name[] = "video_export_test";
        static char* argv[] = {name, nullptr};
        if (QGuiApplication::instance() == nullptr) new QGuiApplication(argc, argv);
    }

    int Run(const std::vector<std::string>& args) {
        std::ostringstream out;
        err.str("");
        return RunHeadlessCommand(args, out, err);
    }

    // Names of the files in the test's folder.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path))
            names.push_back(entry.path().filename().string());
        // A directory iterator gives names in no fixed order; sorted, they can be compared with a
        // literal list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // "codec,width,height,rate,frames" of the file's video stream as ffprobe counts them.
    static std::string Probe(const std::string& file) {
        QByteArray out;
        // With -count_frames the stream is decoded and its frames counted, so the last field
        // doesn't rest on what the file's header claims.
        const int status = RunTool("ffprobe",
                                   {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                                    "stream=codec_name,width,height,r_frame_rate,nb_read_frames", "-of", "csv=p=0",
                                    QString::fromStdString(file)},
                                   &out);
        // Trimming drops the line end that ffprobe prints. The failure text equals no expected
        // value, so the comparison fails with a readable reason.
        return status == 0 ? out.trimmed().toStdString() : "ffprobe failed";
    }

    // Frame `index` (from 0) of the video, decoded by ffmpeg.
    QImage DecodedFrame(const std::string& video, int index) {
        const QString png = QString::fromStdString(folder.File("decoded-" + std::to_string(index) + ".png"));
        // The filter numbers frames from 0. Its comma is escaped because a bare one would separate
        // two filters; index 11 gives select=eq(n\,11).
        const int status = RunTool("ffmpeg", {"-v", "error", "-y", "-i", QString::fromStdString(video), "-vf",
                                              QStringLiteral("select=eq(n\\,%1)").arg(index), "-frames:v", "1", png});
        // The pixels are loaded here, so the PNG can go at once. A failed tool yields a null
        // image.
        QImage image = status == 0 ? QImage(png) : QImage();
        std::filesystem::remove(png.toStdString());
        return image;
    }

    // Renders a still through the same command as the videos, or returns a null image if that
    // fails.
    QImage Picture(const std::string& jd, const std::string& size) {
        const std::string png = folder.File("picture.png");
        if (Run({"--render", png, "--jd", jd, "--size", size}) != 0) return {};
        QImage image(QString::fromStdString(png));
        std::filesystem::remove(png);
        return image;
    }

    TTempFolder folder{"video-export"};
    std::ostringstream err;
};

TEST_F(VideoExportTest, EachFormatHasItsFramesSizeRateAndCodec) {
    struct TCase {
        const char* File;
        const char* Fps;
        const char* Size;
        const char* Probed;
    };
    // 12 frames 5 days apart; an odd size too, which 4:4:4 colour allows.
    const TCase cases[] = {
        {"scene.mp4", "30", "160", "h264,160,160,30/1,12"},
        {"scene.webm", "24", "161", "vp9,161,161,24/1,12"},
        {"scene.gif", "25", "160", "gif,160,160,25/1,12"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File);
        const std::string video = folder.File(c.File);
        // Frame k shows JD 2451545 + 5k, so the twelfth, index 11, shows 2451545 + 55 = 2451600,
        // the date of the last picture below.
        ASSERT_EQ(Run({"--render", video, "--frames", "12", "--step", "5", "--unit", "d", "--fps", c.Fps, "--size",
                       c.Size, "--jd", "2451545"}),
                  0)
            << err.str();
        EXPECT_EQ(err.str(), "");
        EXPECT_EQ(Probe(video), c.Probed);
        // The first and the last frame against the pictures of their dates.
        const QImage first = Picture("2451545", c.Size), last = Picture("2451600", c.Size);
        // Coding changes pixels slightly, so the frames are held to a signal-to-noise ratio, where
        // higher means closer, instead of to equality.
        EXPECT_GE(PeakSignalToNoise(first, DecodedFrame(video, 0)), 35.0);
        EXPECT_GE(PeakSignalToNoise(last, DecodedFrame(video, 11)), 35.0);
        // ... and not against another date's.
        EXPECT_LT(PeakSignalToNoise(first, DecodedFrame(video, 11)), 35.0);
    }
    EXPECT_EQ(Files(), (std::vector<std::string>{"scene.gif", "scene.mp4", "scene.webm"}));  // nothing else left
}

TEST_F(VideoExportTest, DefaultRateAndAnExistingFileReplaced) {
    const std::string video = folder.File("old.mp4");
    { std::ofstream(video) << "an older file"; }
    // No --fps is given, so the 25/1 probed below is the default rate.
    ASSERT_EQ(Run({"--render", video, "--frames", "3", "--size", "64", "--jd", "2451545"}), 0) << err.str();
    EXPECT_EQ(Probe(video), "h264,64,64,25/1,3");
}

TEST_F(VideoExportTest, BadInputIsRefusedAndWritesNothing) {
    struct TCase {
        std::vector<std::string> Args;
        const char* Message;
        int Status;  // 1: an export that cannot be made as asked; 2: a malformed command line
    };
    const std::string mp4 = folder.File("x.mp4");
    // A value out of range or an unsupported file ending is a failed export; a missing or
    // mismatched option, such as --fps for a single picture, is a malformed command line.
    const TCase cases[] = {
        {{"--render", folder.File("x.avi"), "--frames", "3"}, "the file name must end in", kHeadlessFailed},
        {{"--render", mp4}, "needs --frames", kHeadlessUsageError},
        {{"--render", mp4, "--frames", "0"}, "--frames: a whole number", kHeadlessFailed},
        {{"--render", mp4, "--frames", "100001"}, "--frames: a whole number", kHeadlessFailed},
        {{"--render", mp4, "--frames", "3", "--size", "8001"}, "--size: a whole number", kHeadlessFailed},
        {{"--render", mp4, "--frames", "3", "--fps", "0"}, "--fps: a whole number", kHeadlessFailed},
        {{"--render", mp4, "--frames", "3", "--fps", "121"}, "--fps: a whole number", kHeadlessFailed},
        {{"--render", folder.File("x.png"), "--fps", "25"}, "--fps needs", kHeadlessUsageError},
        {{"--render", folder.File("frame-%03d.webm"), "--frames", "3"}, "names single pictures", kHeadlessUsageError},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(Run(c.Args), c.Status) << c.Args[1];
        EXPECT_NE(err.str().find(c.Message), std::string::npos) << err.str();
    }
    EXPECT_TRUE(Files().empty());
}

TEST_F(VideoExportTest, UnwritableTargetFailsAndLeavesNothing) {
    EXPECT_EQ(Run({"--render", folder.File("missing/x.webm"), "--frames", "2", "--size", "32"}), kHeadlessFailed);
    EXPECT_NE(err.str().find("Could not create file"), std::string::npos) << err.str();
    // A folder already holding the target's name can't be replaced by a video. It must also be the
    // sole entry afterwards, with no partial file beside it.
    std::filesystem::create_directory(folder.File("taken.gif"));
    EXPECT_EQ(Run({"--render", folder.File("taken.gif"), "--frames", "2", "--size", "32"}), kHeadlessFailed);
    EXPECT_EQ(Files(), std::vector<std::string>{"taken.gif"});
}

TEST_F(VideoExportTest, FullDiskFailsAndLeavesNothing) {
    // A limit on the size of files that this process writes fails the writes
    // as a full disk does.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Passing the size limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write return an error that the export can report.
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit drops; the hard one stays, so the old value can be restored without
    // privileges. That happens straight after Run, before the checks.
    small.rlim_cur = 16 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const int status =
        Run({"--render", folder.File("big.mp4"), "--frames", "40", "--size", "300", "--jd", "2451545", "--step", "9"});
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(status, kHeadlessFailed);
    EXPECT_NE(err.str().find("Error Writing Video File"), std::string::npos) << err.str();
    EXPECT_TRUE(Files().empty());
}

TEST_F(VideoExportTest, AnUnfinishedVideoLeavesTheTargetAsItWas) {
    const std::string video = folder.File("kept.webm");
    { std::ofstream(video) << "the user's earlier file"; }
    const std::vector<std::uint32_t> frame(64 * 64, 0xFF203040u);
    {
        TVideoFile file(video, TExportFormat::WebM, 64, 64, 25);
        file.AddFrame(frame.data(), 64);
        // The video grows under a name of its own, which is why the target can survive a cancelled
        // export.
        EXPECT_EQ(Files().size(), 2u);  // the target and the file being written
        // Cancelled: goes without Finish.
    }
    EXPECT_EQ(Files(), std::vector<std::string>{"kept.webm"});
    std::ifstream in(video);
    std::string text;
    std::getline(in, text);
    // The name alone wouldn't prove the file untouched, so its content is read too.
    EXPECT_EQ(text, "the user's earlier file");
}

TEST_F(VideoExportTest, GifKeepsEveryColourOfItsFrames) {
    // More than 256 colours: the first 256 exact, the rest their nearest.
    std::vector<std::uint32_t> frame(20 * 20);
    // The odd multiplier keeps all 400 colours distinct in the low 24 bits. Larger products spill
    // into the alpha byte, which the OR holds at FF: i = 26 gives 0x0104824E, stored as
    // 0xFF04824E.
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 0x0A0503u);
    const std::string video = folder.File("colours.gif");
    {
        TVideoFile file(video, TExportFormat::Gif, 20, 20, 10);
        file.AddFrame(frame.data(), 20);
        // Without this call the target would not appear, and there would be nothing to decode.
        file.Finish();
    }
    const QImage decoded = DecodedFrame(video, 0).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(decoded.size(), QSize(20, 20));
    int exact = 0;
    for (std::size_t i = 0; i < frame.size(); ++i) {
        // Pixels run row by row: i = 47 is column 7, row 2. RGB32 reads back with alpha FF, so
        // whole words can be compared.
        exact += decoded.pixel(static_cast<int>(i % 20), static_cast<int>(i / 20)) == frame[i] ? 1 : 0;
    }
    EXPECT_GE(exact, 256);
    // The image borrows the vector's memory without copying it. This looser bound covers the
    // colours beyond the exact 256.
    EXPECT_GE(
        PeakSignalToNoise(QImage(reinterpret_cast<const uchar*>(frame.data()), 20, 20, QImage::Format_RGB32), decoded),
        25.0);
}

}  // namespace
}  // namespace kestrane
