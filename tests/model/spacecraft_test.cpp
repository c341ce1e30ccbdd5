#include "model/Spacecraft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "ephemeris/Frames.h"
#include "foundation/Constants.h"
#include "foundation/FileBytes.h"
#include "foundation/Mathematics.h"
#include "foundation/Matrices.h"
#include "foundation/TaggedValues.h"
#include "model/SpacecraftFile.h"
#include "model/TrajectoryImport.h"

namespace kestrane {
namespace {

// A heliocentric track of three points from JD 100 to 120, valid from 90 to 130.
TSpacecraftFileData Probe() {
    TSpacecraftFileData data;
    data.Header = "test track";
    data.Name = "Probe";
    data.Id = 4711;
    data.Equinox = 2451545.0L;
    data.LaunchDate = "1977-09-05";
    data.Track.Start = 90;
    data.Track.End = 130;
    data.Track.Points = {{100, {1, 0, 0}}, {110, {2, 2, 0.5L}}, {120, {4, 0, -1}}};
    return data;
}

class SpacecraftFromFile : public ::testing::Test {
protected:
    void SetUp() override {
        Folder = std::filesystem::temp_directory_path() /
                 ("kx_spacecraft_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(Folder);
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }

    std::string Write(const std::string& name, const TByteBuffer& bytes) {
        const std::filesystem::path path = Folder / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    std::filesystem::path Folder;
};

TEST(SpacecraftInterpolation, TabulatedMidpointAndSpanEdges) {
    TSpacecraft craft(Probe(), "probe.spc", 0);
    struct Case {
        const char* what;
        Extended jd;
        TVector3 expected;
    };
    const Case cases[] = {
        {"exactly a tabulated date", 110, {2, 2, 0.5L}},
        {"halfway between two points", 105, {1.5L, 1, 0.25L}},
        {"a quarter of the way", 112.5L, {2.5L, 1.5L, 0.125L}},
        {"the last tabulated date", 120, {4, 0, -1}},
        {"Start before the first tabulated date", 90, {1, 0, 0}},
        {"between Start and the first tabulated date", 95, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        craft.Calculate(c.jd);
        EXPECT_EQ(craft.Position, c.expected) << c.what;
        EXPECT_EQ(craft.GetPolar(), CartesianToSpherical(c.expected)) << c.what;
    }
}

TEST(SpacecraftInterpolation, NoPositionOutsideTheSpanOrAfterTheLastPoint) {
    TSpacecraft craft(Probe(), "probe.spc", 0);
    craft.Calculate(110);
    const TSpherical polar = craft.GetPolar();
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    // 125 and 130 lie inside the span but after the last tabulated point:
    // there is nothing to interpolate towards, so the craft is not placed.
    for (Extended jd : {89.9L, 130.1L, 125.0L, 130.0L, nan}) {
        craft.Calculate(jd);
        EXPECT_EQ(craft.Position, TVector3{}) << jd;
        EXPECT_EQ(craft.GetPolar(), polar) << "Polar keeps its old value at " << jd;
    }
}

TEST(SpacecraftInterpolation, EmptyTrackGivesNoPosition) {
    TSpacecraftFileData data = Probe();
    data.Track.Points.clear();
    TSpacecraft craft(data, "empty.spc", 0);
    craft.Calculate(100);
    EXPECT_EQ(craft.Position, TVector3{});
}

TEST(Spacecraft, JunoOfDateAgreesWithTheOtherPrecessionAllRoundTheSun) {
    // Juno's file (JPL Horizons, heliocentric ecliptic and equinox J2000.0,
    // 2011-2016) goes once round the Sun and out to Jupiter: longitudes in
    // every quadrant, where the ecliptic precession gives its longitudes in
    // (-2 pi, 0]. Each place turned to the ecliptic of its date must be the
    // place that the long-term precession through the equator gives, within
    // the two models' difference (IAU 1976 against Williams and Laskar: 0.06"
    // by 2016): neither mirrored nor turned by a whole turn or a sign.
    const TSpacecraftFileData data =
        ImportTrajectoryFile(KX_SOURCE_DIR "/tests/data/trajectories/juno_2011_sun_eclip_AU-D_csv.txt");
    TSpacecraft juno(data, "juno.spc", 0);
    ASSERT_EQ(juno.Equinox, EpochJ2000);
    int quadrants[4] = {};
    for (std::size_t k = 0; k < juno.Track.Count(); k += 7) {
        const TTrackPoint& point = juno.Track[k];
        const TVector3 ours = juno.PositionOfDate(point.Position, point.JD);
        Obliquity(EpochJ2000);
        const TVector3 equatorJ2000 = EclipticToEquatorialVector(point.Position);
        TSpherical unused;
        const TVector3 equatorOfDate = Precess(equatorJ2000, -1, unused, point.JD);
        Obliquity(point.JD);
        const TVector3 theirs = EquatorialToEclipticVector(equatorOfDate);
        const Extended apart = VectorLength(VectorSub(ours, theirs)) / VectorLength(theirs);  // radians
        EXPECT_LT(RadToDeg(apart) * 3600, 0.1L) << "JD " << point.JD;
        EXPECT_NEAR(VectorLength(ours), VectorLength(point.Position), 1e-15L);
        const Extended lon = ArcTan2(point.Position.Y, point.Position.X);
        ++quadrants[static_cast<int>(std::floor((lon + Pi) / (Pi / 2))) % 4];
    }
    for (const int n : quadrants) EXPECT_GT(n, 10);
}

TEST(Spacecraft, PositionOfDateIsTheIdentityAtTheEquinoxAndPreservesLength) {
    TSpacecraft craft(Probe(), "probe.spc", 0);
    const TVector3 p{1.2L, -0.7L, 0.1L};
    const TVector3 same = craft.PositionOfDate(p, craft.Equinox);
    EXPECT_NEAR(same.X, p.X, 1e-15L);
    EXPECT_NEAR(same.Y, p.Y, 1e-15L);
    EXPECT_NEAR(same.Z, p.Z, 1e-15L);
    // Fifty years of precession turns the vector (about 0.7 degrees) but keeps its length.
    const TVector3 later = craft.PositionOfDate(p, craft.Equinox + 18262.5L);
    EXPECT_NEAR(VectorLength(later), VectorLength(p), 1e-15L);
    EXPECT_GT(std::abs(later.X - p.X) + std::abs(later.Y - p.Y), 1e-3L);
    // The equinox moves back along the ecliptic, so longitudes grow by the general
    // precession, 5029.0966'' per century: 0.6985 degrees in half a century.
    const Extended gain = RadToDeg(NormalizePi(ArcTan2(later.Y, later.X) - ArcTan2(p.Y, p.X)));
    EXPECT_NEAR(gain, 5029.0966L / 2 / 3600, 0.002L);
    EXPECT_EQ(craft.PositionOfDate(TVector3{}, craft.Equinox + 100), TVector3{});
}

TEST_F(SpacecraftFromFile, FileWithEmptyPlanetBlocksGivesOnlyAHeliocentricTrack) {
    const std::string name = Write("probe.spc", EncodeSpacecraftFile(Probe()));
    TSpacecraftList list;
    TSpacecraft* craft = list.AddFromFile(name, 0x00FF00);
    ASSERT_EQ(list.Count(), 1u);
    EXPECT_EQ(craft->Name, "Probe");
    EXPECT_EQ(craft->Id, 4711);
    EXPECT_EQ(craft->Color, 0x00FF00);
    EXPECT_EQ(craft->FileName, name);
    EXPECT_EQ(craft->LaunchDate, "1977-09-05");
    EXPECT_EQ(craft->Equinox, 2451545.0L);
    EXPECT_EQ(craft->Track.Start, 90);
    EXPECT_EQ(craft->Track.End, 130);
    ASSERT_EQ(craft->Track.Count(), 3u);
    EXPECT_EQ(craft->Track[2].Position, (TVector3{4, 0, -1}));
    for (const auto& track : craft->PlanetTracks) EXPECT_EQ(track.Count(), 0u);
    list.CalculateAll(105);
    EXPECT_EQ(craft->Position, (TVector3{1.5L, 1, 0.25L}));
}

TEST_F(SpacecraftFromFile, PlanetocentricTracksAreKeptPerPlanet) {
    TSpacecraftFileData data = Probe();
    data.PlanetTracks[5].Start = 100;
    data.PlanetTracks[5].End = 101;
    data.PlanetTracks[5].Points = {{100, {0.01L, 0, 0}}, {101, {0, 0.01L, 0}}};
    TSpacecraft craft(Write("saturn.spc", EncodeSpacecraftFile(data)), 0);
    EXPECT_EQ(craft.PlanetTracks[5].Count(), 2u);
    // Kept as the nearest double (model/SpacecraftFile.h: TCompactTrackPoint).
    EXPECT_EQ(craft.PlanetTracks[5][1].Position, (TVector3{0, static_cast<double>(0.01L), 0}));
    EXPECT_EQ(craft.PlanetTracks[4].Count(), 0u);
}

TEST_F(SpacecraftFromFile, TruncatedFilesAddNothing) {
    const TByteBuffer whole = EncodeSpacecraftFile(Probe());
    TSpacecraftList list;
    for (std::size_t size = 0; size < whole.size(); ++size) {
        const std::string name = Write("cut.spc", TByteBuffer(whole.begin(), whole.begin() + size));
        EXPECT_THROW(list.AddFromFile(name, 0), EReadError) << "cut at " << size;
    }
    EXPECT_EQ(list.Count(), 0u);
}

TEST_F(SpacecraftFromFile, ValueOfTheWrongKindAddsNothing) {
    // The identifier is written as a string where an integer must stand.
    TTaggedWriter writer;
    writer.WriteString("header");
    writer.WriteString("Probe");
    writer.WriteString("4711");
    TSpacecraftList list;
    EXPECT_THROW(list.AddFromFile(Write("tag.spc", writer.TakeBytes()), 0), EReadError);
    EXPECT_EQ(list.Count(), 0u);
}

TEST_F(SpacecraftFromFile, MissingFileAddsNothing) {
    TSpacecraftList list;
    list.AddFromFile(Write("good.spc", EncodeSpacecraftFile(Probe())), 0);
    EXPECT_THROW(list.AddFromFile((Folder / "missing.spc").string(), 0), EFileError);
    EXPECT_EQ(list.Count(), 1u);
}

}  // namespace
}  // namespace kestrane
