// Tracks of bodies: Mars seen from the Earth over 2020 turns back on itself
// around its opposition, tracks leave the scene as it was, and a picture
// draws the path with its dated marks.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/RecordingCanvas.h"
#include "engine/SolarSystem.h"
#include "foundation/Matrices.h"
#include "tests/support/CalendarDate.h"

namespace kestrane {
namespace {

using testing::Date;

Extended JD(int year, int month, int day) {
    return DateRecToJD(Date(year, month, day));
}

TEST(TrackTest, MarsSeenFromTheEarthTurnsBackAroundItsOpposition) {
    TSolarSystem engine;
    engine.SetDate(Date(2020, 7, 2));
    engine.SetCenterObject(0);
    const TTrack track{"Mars", 183, 10};  // the whole year 2020
    const std::vector<TTrackPlace> path = engine.TrackPath(track);
    ASSERT_GT(path.size(), 300u);
    EXPECT_LE(path.front().JD, JD(2020, 1, 1));
    EXPECT_GE(path.back().JD, JD(2020, 12, 31));

    // The geocentric longitude: the track less the Earth's place of the date.
    const TVector3 earth = engine.Center();
    std::vector<Extended> longitude;
    for (const TTrackPlace& p : path) {
        const TVector3 seen = VectorSub(p.Position, earth);
        longitude.push_back(std::atan2(seen.Y, seen.X));
    }
    // The dates where the motion turns: direct to retrograde and back.
    std::vector<Extended> turns;
    for (std::size_t i = 1; i + 1 < path.size(); ++i) {
        const Extended before = std::remainder(longitude[i] - longitude[i - 1], 2 * 3.14159265358979L);
        const Extended after = std::remainder(longitude[i + 1] - longitude[i], 2 * 3.14159265358979L);
        if ((before > 0) != (after > 0)) turns.push_back(path[i].JD);
    }
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_GT(turns[0], JD(2020, 8, 15));  // late summer
    EXPECT_LT(turns[0], JD(2020, 9, 30));
    EXPECT_GT(turns[1], JD(2020, 10, 25));  // mid November
    EXPECT_LT(turns[1], JD(2020, 11, 20));
}

TEST(TrackTest, MarksEveryStepAndTheSceneUnchanged) {
    TSolarSystem engine;
    engine.SetDate(Date(2020, 10, 13));
    const TVector3 marsBefore = engine.Planet(3)->Position;
    const std::vector<TTrackPlace> marks = engine.TrackMarks({"mars", 60, 10});  // any letter case
    ASSERT_EQ(marks.size(), 13u);
    EXPECT_NEAR(marks.front().JD, JD(2020, 8, 14), 1e-6);
    EXPECT_NEAR(marks[6].JD, JD(2020, 10, 13), 1e-6);
    // Seen from the Sun, the mark of the date is the body's place.
    EXPECT_NEAR(VectorLength(VectorSub(marks[6].Position, marsBefore)), 0, 1e-12);
    EXPECT_EQ(engine.Planet(3)->Position.X, marsBefore.X);  // nothing moved
    EXPECT_TRUE(engine.CanTrack("Moon"));
    EXPECT_FALSE(engine.CanTrack("Vulcan"));
    EXPECT_TRUE(engine.TrackPath({"Vulcan", 60, 10}).empty());
}

TEST(TrackTest, DefaultStepGivesAFewMarksEachSide) {
    EXPECT_EQ(DefaultTrackStep(60), 10);
    EXPECT_EQ(DefaultTrackStep(3), 1);
    EXPECT_EQ(DefaultTrackStep(365), 90);
    EXPECT_EQ(DefaultTrackStep(36525), 365 * 17);
}

TEST(TrackTest, PictureDrawsThePathAndDatedMarks) {
    TSolarSystem engine;
    engine.SetDate(Date(2020, 10, 13));
    engine.SetCenterObject(0);
    engine.SetDim(1);
    TRecordingCanvas without;
    engine.Paint(&without, 0, 0, 400, 400, 2, 0);
    engine.Tracks.push_back({"Mars", 60, 10});
    TRecordingCanvas with;
    engine.Paint(&with, 0, 0, 400, 400, 2, 0);
    EXPECT_NE(with.FindText("2020/10/13"), nullptr);
    EXPECT_NE(with.FindText("2020/08/14"), nullptr);
    EXPECT_NE(with.FindText("2020/12/12"), nullptr);
    EXPECT_GE(with.OpsOfKind(TCanvasOpKind::LineTo).size(), without.OpsOfKind(TCanvasOpKind::LineTo).size() + 120);
}

}  // namespace
}  // namespace kestrane
