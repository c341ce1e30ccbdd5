// Tracks of bodies: Mars seen from the Earth over 2020 turns back on itself
// around its opposition, tracks leave the scene as it was, and a picture
// draws the path with its dated marks. Satellites go around their planet,
// spacecraft follow their trajectory files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/RecordingCanvas.h"
#include "engine/SolarSystem.h"
#include "foundation/Matrices.h"
#include "model/TrajectoryImport.h"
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

// The first row of the independent reference positions for a satellite: the
// date (TT) and the planetocentric vector, ecliptic and mean equinox of date, km.
struct TSatelliteReference {
    Extended JD = 0;
    TVector3 Position{};
};

TSatelliteReference FirstReferenceRow(const std::string& satellite) {
    std::ifstream in(std::string(KX_SOURCE_DIR) + "/tests/data/reference/satellites.csv");
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream fields(line);
        TSatelliteReference row;
        std::string name;
        if (fields >> row.JD >> name >> row.Position.X >> row.Position.Y >> row.Position.Z && name == satellite) {
            return row;
        }
    }
    return {};
}

TEST(TrackTest, SatelliteGoesAroundItsPlanetWhateverTheCentre) {
    const TSatelliteReference io = FirstReferenceRow("Io");
    ASSERT_GT(io.JD, 0);
    TSolarSystem engine;
    engine.SetApplyDeltaT(false);  // the reference's dates are those of the theories
    engine.SetDate(JDToDateRec(0, io.JD));
    ASSERT_NEAR(engine.JD(), io.JD, 1e-6);
    ASSERT_TRUE(engine.CanTrack("io"));
    const TVector3 jupiter = engine.Planet(4)->Position;
    const TTrack track{"Io", 2, 1};
    const std::vector<TTrackPlace> marks = engine.TrackMarks(track);
    ASSERT_EQ(marks.size(), 5u);
    // The mark of the date: Io where JPL's ephemeris has it, seen from Jupiter
    // (the theory reaches 0.15 degrees).
    const TVector3 ours = VectorScale(VectorSub(marks[2].Position, jupiter), 149597870.7L);
    const Extended cosAngle = (ours.X * io.Position.X + ours.Y * io.Position.Y + ours.Z * io.Position.Z) /
                              (VectorLength(ours) * VectorLength(io.Position));
    EXPECT_GT(cosAngle, std::cos(0.15L * 3.14159265358979L / 180));
    EXPECT_NEAR(VectorLength(ours) / VectorLength(io.Position), 1, 0.01);

    // Over two periods either side the path stays on Io's orbit about
    // Jupiter's place of the date, the same seen from the Sun and the Earth.
    const std::vector<TTrackPlace> path = engine.TrackPath(track);
    ASSERT_GT(path.size(), 30u);
    for (const TTrackPlace& p : path) {
        EXPECT_NEAR(VectorLength(VectorSub(p.Position, jupiter)) / VectorLength(io.Position) * 149597870.7L, 1, 0.02)
            << p.JD;
    }
    engine.SetCenterObject(0);
    const std::vector<TTrackPlace> fromTheEarth = engine.TrackPath(track);
    ASSERT_EQ(fromTheEarth.size(), path.size());
    for (std::size_t i = 0; i < path.size(); ++i) EXPECT_EQ(fromTheEarth[i].Position, path[i].Position);
}

class SpacecraftTrackTest : public ::testing::Test {
protected:
    void SetUp() override {
        const TSpacecraftFileData data = ImportTrajectoryFile(
            std::string(KX_SOURCE_DIR) + "/tests/data/trajectories/juno_2011_sun_eclip_AU-D_csv.txt");
        engine.SpacecraftsList.Add(std::make_unique<TSpacecraft>(data, "juno.spc", 0x00FF00));
    }
    TSolarSystem engine;
    const std::string juno = "Juno Spacecraft";
};

TEST_F(SpacecraftTrackTest, FollowsTheTrajectoryToTheEarthFlyby) {
    // Juno passed the Earth at 559 km height on 2013 October 9, 19:21 UT.
    // The file, a prediction of 2011 with a place a day, draws the flyby as
    // a straight line between its places of 0 h: seen from the Earth the
    // track comes within the Moon's distance at the flyby's date, and no
    // other day does. A place turned wrongly (no precession, 0.19 degrees
    // since J2000.0) would lie 500,000 km off; a mirrored one, an AU.
    engine.SetDate(Date(2013, 10, 9, 19, 21));
    engine.SetCenterObject(0);
    ASSERT_TRUE(engine.CanTrack("juno spacecraft"));
    const std::vector<std::string> names = engine.TrackableBodies();
    EXPECT_EQ(names.back(), juno);
    EXPECT_NE(std::find(names.begin(), names.end(), "Io"), names.end());

    const std::vector<TTrackPlace> path = engine.TrackPath({juno, 30, 5});
    ASSERT_EQ(path.size(), 97u);  // every 5/8 day
    const TVector3 earth = engine.Center();
    for (const TTrackPlace& p : path) {
        const Extended km = VectorLength(VectorSub(p.Position, earth)) * 149597870.7L;
        if (std::fabs(p.JD - engine.UniversalJD()) < 1e-6) {
            EXPECT_LT(km, 384400);
        } else if (std::fabs(p.JD - engine.UniversalJD()) > 1) {
            EXPECT_GT(km, 384400) << p.JD;
        }
    }
    // The mark of the date is where the picture draws Juno.
    const TSpacecraft& spacecraft = engine.SpacecraftsList[0];
    const std::vector<TTrackPlace> marks = engine.TrackMarks({juno, 30, 5});
    ASSERT_EQ(marks.size(), 13u);
    EXPECT_LT(VectorLength(VectorSub(marks[6].Position, spacecraft.PositionOfDate(spacecraft.Position, engine.JD()))),
              1e-12);
}

TEST_F(SpacecraftTrackTest, OnlyTheDatesOfTheFileAreDrawn) {
    const TSpacecraft& spacecraft = engine.SpacecraftsList[0];
    engine.SetDate(Date(2011, 8, 20));
    const std::vector<TTrackPlace> path = engine.TrackPath({juno, 60, 10});
    ASSERT_FALSE(path.empty());
    EXPECT_GE(path.front().JD + engine.AppliedDeltaT() / 86400, spacecraft.Track.Start);
    EXPECT_NEAR(path.back().JD, engine.UniversalJD() + 60, 1e-6);

    engine.SetDate(Date(2020, 1, 1));  // after the file's end
    EXPECT_TRUE(engine.CanTrack(juno));
    EXPECT_TRUE(engine.TrackPath({juno, 60, 10}).empty());
    engine.Tracks.push_back({juno, 60, 10});
    TRecordingCanvas canvas;
    engine.Paint(&canvas, 0, 0, 200, 200, 2, 0);  // nothing to draw, nothing drawn
    EXPECT_EQ(canvas.FindText("2020/01/01"), nullptr);
}

}  // namespace
}  // namespace kestrane
