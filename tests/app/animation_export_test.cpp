// The animation export's rules: the request's checks, frames up to an end
// date, the frame dates, the progress text, a run that is cancelled, and the
// scene the frames are painted from.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QImage>

#include "app/AnimationExport.h"
#include "app/ImageExport.h"
#include "app/OtherObjects.h"
#include "app/TimeSteps.h"
#include "engine/SolarSystem.h"
#include "foundation/Errors.h"
#include "tests/support/CalendarDate.h"
#include "tests/support/TempFolder.h"

namespace kestrane {
namespace {

using testing::Date;

// Creates the application object that Qt needs before it can draw text, once per process; later
// calls find the instance and return. QGuiApplication keeps references to argc and argv, which
// must outlive it, so they are static. The object is left to live until the process ends.
void NeedGuiApplication() {
    static int argc = 1;
    static char name[] = "animation_export_test";
    static char* argv[] = {name, nullptr};
    if (QGuiApplication::instance() == nullptr) new QGuiApplication(argc, argv);
}

TEST(AnimationExportTest, ProposalFromTheDocumentName) {
    EXPECT_EQ(AnimationProposal("/home/u/scenes/mars.sky", "/home/u/films/"), "/home/u/films/mars.mp4");
    EXPECT_EQ(AnimationProposal("/opt/kestrane/last.sky", "/home/u/films/"), "/home/u/films/animation.mp4");
    EXPECT_EQ(AnimationProposal("", ""), "animation.mp4");
}

// Each case changes one thing in an otherwise default request with a good file name. The first
// case changes nothing and so pins that the defaults are valid; without that, the other cases
// could fail for the wrong reason.
TEST(AnimationExportTest, RequestProblems) {
    struct TCase {
        const char* What;
        void (*Change)(TAnimationRequest&);
        const char* Problem;  // the start of the message; empty: none
    };
    const TCase cases[] = {
        {"valid", [](TAnimationRequest&) {}, ""},
        {"no name", [](TAnimationRequest& r) { r.FileName.clear(); }, "Please give"},
        {"a picture", [](TAnimationRequest& r) { r.FileName = "/v/a.png"; }, "The video file's name"},
        {"no extension", [](TAnimationRequest& r) { r.FileName = "/v/a"; }, "The video file's name"},
        {"upper case", [](TAnimationRequest& r) { r.FileName = "/v/A.WEBM"; }, ""},
        {"0 frames", [](TAnimationRequest& r) { r.Frames = 0; }, "The number of frames"},
        {"100000 frames", [](TAnimationRequest& r) { r.Frames = 100000; }, ""},
        {"100001 frames", [](TAnimationRequest& r) { r.Frames = 100001; }, "The number of frames"},
        {"size 8001", [](TAnimationRequest& r) { r.Size = 8001; }, "The picture size"},
        {"size 15", [](TAnimationRequest& r) { r.Size = 15; }, "The picture size"},
        {"0 fps", [](TAnimationRequest& r) { r.FramesPerSecond = 0; }, "The frame rate"},
        {"step 0", [](TAnimationRequest& r) { r.Step = 0; }, "The step"},
        {"no unit", [](TAnimationRequest& r) { r.Unit = 5; }, "The step"},
    };
    for (const TCase& c : cases) {
        TAnimationRequest request;
        request.FileName = "/v/a.mp4";
        c.Change(request);
        const std::string problem = AnimationRequestProblem(request);
        // Compares just the start of the message, 11 characters for "Please give". With an empty
        // Problem this compares "" with "" and holds for whatever message came, so the next check
        // is needed to catch an unexpected one.
        EXPECT_EQ(problem.substr(0, std::string(c.Problem).size()), c.Problem) << c.What << ": " << problem;
        EXPECT_EQ(problem.empty(), std::string(c.Problem).empty()) << c.What;
    }
}

// Both ends count: January 1 to 11 is ten steps of a day and 11 frames. With a step of 3 days the
// frames fall on the 1st, 4th, 7th and 10th, as the 13th would pass the end. One day in steps of 6
// hours gives 4 + 1 = 5. A minute's step over 380 years would need about 200 million frames.
TEST(AnimationExportTest, FramesUpToAnEndDate) {
    const TDateRec start = Date(2020, 1, 1);
    EXPECT_EQ(FramesUntil(start, start, 1, DayUnit), 1);
    EXPECT_EQ(FramesUntil(start, Date(2020, 1, 11), 1, DayUnit), 11);
    EXPECT_EQ(FramesUntil(start, Date(2020, 1, 11), 3, DayUnit), 4);  // the 10th, not beyond the end
    EXPECT_EQ(FramesUntil(start, Date(2020, 1, 2), 6, HourUnit), 5);
    EXPECT_EQ(FramesUntil(start, Date(2019, 12, 31), 1, DayUnit), std::nullopt);  // before the start
    EXPECT_EQ(FramesUntil(start, Date(2020, 2, 1), 0, DayUnit), std::nullopt);
    EXPECT_EQ(FramesUntil(start, Date(2020, 2, 1), 1, 5), std::nullopt);
    EXPECT_EQ(FramesUntil(start, Date(2400, 1, 1), 1, MinuteUnit), std::nullopt);  // too many frames
}

TEST(AnimationExportTest, FrameDatesStepAsTheTimePage) {
    const std::vector<TDateRec> dates = AnimationFrameDates(Date(2020, 1, 1), 3, 12, HourUnit);
    ASSERT_EQ(dates.size(), 3u);
    EXPECT_EQ(dates[0], Date(2020, 1, 1));
    EXPECT_EQ(dates[2], Date(2020, 1, 2));
    // The frames would fall one day below the highest date, on it and one day above. The last one
    // makes the whole call throw; the list is not shortened.
    EXPECT_THROW(AnimationFrameDates(JDToDateRec(0, HighestSceneJD - 1), 3, 1, DayUnit), Exception);
}

// The time left is the time per finished frame times the frames to go. Twelve frames in 3 seconds
// are 0.25 s each, and 228 more take 57 s. In the third case 99999 frames of 0.5 s are 49999.5 s,
// rounded to 50000, which is 13:53:20. Without a finished frame there is no rate, and after the
// last one nothing is left, so both texts end early.
TEST(AnimationExportTest, ProgressText) {
    EXPECT_EQ(AnimationProgressText(0, 240, 0), "Frame 0 of 240");
    EXPECT_EQ(AnimationProgressText(12, 240, 3), "Frame 12 of 240, about 0:57 left");
    EXPECT_EQ(AnimationProgressText(1, 100000, 0.5), "Frame 1 of 100000, about 13:53:20 left");
    EXPECT_EQ(AnimationProgressText(240, 240, 60), "Frame 240 of 240");
}

TEST(AnimationExportTest, CancelledRunLeavesNothing) {
    NeedGuiApplication();
    testing::TTempFolder folder("animation-export");
    TSolarSystem engine;
    engine.SetDate(Date(2020, 1, 1));
    TAnimationRequest request;
    request.FileName = folder.File("run.gif");
    request.Size = 48;
    const std::vector<TDateRec> dates = AnimationFrameDates(engine.Date(), 10, 1, DayUnit);
    std::vector<long> reported;
    // The cancel callback turns true once four frames are reported, so the run must ask it again
    // before the fifth and report nothing more.
    EXPECT_FALSE(WriteAnimation(
        engine, request, dates, [&] { return reported.size() == 4; }, [&](long done) { reported.push_back(done); }));
    EXPECT_EQ(reported, (std::vector<long>{1, 2, 3, 4}));
    // The whole folder is checked, not just the target, so a temporary file left by the cancelled
    // run would show too.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path));

    reported.clear();
    EXPECT_TRUE(WriteAnimation(
        engine, request, dates, [] { return false; }, [&](long done) { reported.push_back(done); }));
    EXPECT_EQ(reported.size(), 10u);
    EXPECT_TRUE(std::filesystem::exists(request.FileName));
    // The run steps the very engine it is given and leaves it on the last frame's date.
    EXPECT_EQ(engine.Date(), dates.back());
}

// Paints the engine and its copy to the same size and date and compares the pixels. The state is
// chosen from things a copy could lose: the Delta T switch, a track and the full list of bodies.
TEST(AnimationExportTest, TheSceneCopyPaintsWhatTheWindowShows) {
    NeedGuiApplication();
    TSolarSystem engine;
    engine.SetApplyDeltaT(false);  // a switch of the settings, not of documents
    engine.SetDate(Date(2020, 3, 1));
    engine.SetDim(4);
    engine.Tracks.push_back({"Mars", 60, 10});
    // "Show all objects": a belt of bodies drawn as dots.
    TCatalogueBodies belt;
    for (int k = 0; k < 5000; ++k) {
        TOrbitalElements el;
        el.Epoch = 2451545;
        el.SemiMajorAxis = 2.1L + 0.0002L * k;
        // Kepler's third law for a body of negligible mass: the daily motion falls with the 1.5th
        // power of the semi-major axis. At 2.1 AU it is 0.9856 / 3.043 = 0.324 degrees per day.
        el.DailyMotion = 0.9856076686L / (el.SemiMajorAxis * std::sqrt(el.SemiMajorAxis));
        el.Eccentricity = 0.02L * (k % 10);
        el.Inclination = k % 17;
        // The factors 37, 53 and 71 share no divisor with 360, so each angle runs through all
        // whole degrees before it repeats and the dots spread around the Sun.
        el.Node = (k * 37) % 360;
        el.Perihelion = (k * 53) % 360;
        el.MeanLongitude = (k * 71) % 360;
        ASSERT_TRUE(belt.Add(el));
    }
    FillAllBodies(engine, std::move(belt), 0x00FFFF);
    engine.Recalculate();
    ASSERT_TRUE(engine.CanShowObjects());

    const std::unique_ptr<TSolarSystem> scene = AnimationScene(engine, {});
    EXPECT_EQ(scene->AsteroidsFullList.Count(), 5000u);
    EXPECT_FALSE(scene->ApplyDeltaT());
    EXPECT_EQ(scene->Tracks, engine.Tracks);
    const QImage shown = PaintExportImage(engine, 300, engine.Date());
    EXPECT_TRUE(PaintExportImage(*scene, 300, scene->Date()) == shown);

    // The dots are in the picture: without them it is another one.
    scene->AsteroidsFullList.Clear();
    // Guards the comparison above, which would also hold if neither picture had any dots.
    EXPECT_FALSE(PaintExportImage(*scene, 300, scene->Date()) == shown);
}

}  // namespace
}  // namespace kestrane
