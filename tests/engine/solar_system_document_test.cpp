// The engine block of documents: the byte layout that WriteDocument produces,
// the four readers with the values that older versions lack, refused values,
// satellite records beyond the planet's list and the spacecraft names.

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/SolarSystem.h"
#include "foundation/FileBytes.h"
#include "foundation/TaggedValues.h"
#include "model/SpacecraftFile.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/support/CalendarDate.h"

namespace kestrane {
namespace {

using testing::TSceneValues;
using Version = TDocumentVersion;

// Makes engine blocks in two ways, with the engine's own WriteDocument and with a fixture that can
// write the layouts of versions 1.7, 1.6, 1.5 and 1.0, and feeds them to the matching readers. A
// block is a plain run of tagged values, so a reader that takes one value too many or too few puts
// the rest out of step; that is why many tests end by asking whether the reader is at the end.
// Some bad values are passed over and others stop the read with EReadError. The spacecraft tests
// need files on disk as well, because the block holds their names alone.
constexpr TDateRec Noon2000 = testing::Date(2000, 1, 1, 12);

// Gives the digits for the names of the parameterised tests, so that a failure shows its version.
// V10 is reached through the default.
std::string VersionCode(Version version) {
    switch (version) {
        case Version::V17: return "17";
        case Version::V16: return "16";
        case Version::V15: return "15";
        default: return "10";
    }
}

std::vector<std::uint8_t> EngineBlock(const TSolarSystem& engine) {
    TTaggedWriter writer;
    engine.WriteDocument(writer);
    return writer.TakeBytes();
}

// The bytes come from the fixture and not from WriteDocument, so a mistake made alike in the
// engine's writer and reader still shows.
std::vector<std::uint8_t> FixtureBlock(const TSceneValues& values, Version version) {
    TTaggedWriter writer;
    testing::WriteEngineBlock(writer, values, version);
    return writer.TakeBytes();
}

// The 1.7 reader also takes the folders to search for spacecraft files. The list is empty here, so
// a test that expects spacecraft to load has to call that reader itself.
void ReadBlock(TSolarSystem& engine, TTaggedReader& reader, Version version) {
    switch (version) {
        case Version::V17: engine.ReadDocumentV17(reader, {}); break;
        case Version::V16: engine.ReadDocumentV16(reader); break;
        case Version::V15: engine.ReadDocumentV15(reader); break;
        default: engine.ReadDocumentV10(reader); break;
    }
}

TEST(EngineDocumentLayout, StartsWithTheDateThenColoursInTheirSmallestTags) {
    TSolarSystem engine;
    engine.SetDate(Noon2000);
    // Black axes, as older scenes have them: the smallest tag.
    engine.AxesColor = clBlack;
    const auto bytes = EngineBlock(engine);

    TTaggedWriter expected;
    // Noon of 1 January 2000 is JD 2451545.0 exactly. The block therefore holds the date in
    // Universal Time; engine.JD() would be about a minute later, as it has Delta T added.
    expected.WriteReal(2451545.0L);
    const auto jd = expected.Bytes();
    ASSERT_GE(bytes.size(), jd.size() + 20);
    EXPECT_TRUE(std::equal(jd.begin(), jd.end(), bytes.begin()));
    // Integers have their lowest byte first, so 0x00FFFF, which is 65535, becomes FF FF 00 00. A
    // boolean is a tag with no value after it: the rows of eight and three are the eleven booleans
    // that the next test reads.
    const std::vector<std::uint8_t> colours{
        4, 0x50, 0x50, 0x50, 0x00,           // GridColor 5263440: four bytes
        2, 0x00,                             // BgColor black: one byte
        4, 0xFF, 0xFF, 0x00, 0x00,           // SunColor $00FFFF exceeds 32767
        4, 0x50, 0x50, 0x50, 0x00,           // PerpendicularColor
        2, 0x00,                             // AxesColor
        9, 9,    9,    8,    8,    8, 8, 8,  // ShowOrbits .. ShowLineOfNodes
        9, 9,    9,                          // ShowSatellites, ShowSpacecrafts, ShowDirections
        2, 0x02,                             // GridMode
    };
    EXPECT_TRUE(std::equal(colours.begin(), colours.end(), bytes.begin() + static_cast<std::ptrdiff_t>(jd.size())));
}

TEST(EngineDocumentLayout, HoldsEveryPlanetWithItsSatellitesAndEndsWithTheSpacecraft) {
    TSolarSystem engine;
    engine.SetDate(Noon2000);
    const auto bytes = EngineBlock(engine);
    TTaggedReader r(bytes);
    r.ReadReal();
    // The five colours and eleven switches are compared byte by byte in the test above; here they
    // are read just to get past them.
    for (int k = 0; k < 5; ++k) r.ReadInteger();
    for (int k = 0; k < 11; ++k) r.ReadBoolean();
    EXPECT_EQ(r.ReadInteger(), 2);
    EXPECT_EQ(r.ReadReal(), 2.0L);
    EXPECT_EQ(r.ReadInteger(), SunCenter);
    // The three view angles, stepped over on the way to the plane.
    for (int k = 0; k < 3; ++k) r.ReadReal();
    EXPECT_EQ(r.ReadInteger(), static_cast<int>(TPlane::D3));
    // Number 0 is the Earth with one satellite, 4 is Jupiter with four and 5 is Saturn with
    // twelve. The block holds 1 + 4 + 12 + 5 = 22 satellite records here.
    const int satelliteCounts[9] = {1, 0, 0, 0, 4, 12, 5, 0, 0};
    for (int i = 0; i < 9; ++i) {
        EXPECT_TRUE(r.ReadBoolean());
        EXPECT_EQ(r.ReadInteger(), DefaultObjectColor(i));
        // Compared without a tolerance: a real must come out of the block exactly as it went in.
        EXPECT_EQ(r.ReadReal(), engine.Planet(i)->Position.X);
        r.ReadReal();
        r.ReadReal();
        // A wrong count would make the loop below read the next planet's values as satellites, so
        // the test stops here instead of reporting errors that follow from it.
        ASSERT_EQ(r.ReadInteger(), satelliteCounts[i]) << "planet " << i;
        for (int k = 0; k < satelliteCounts[i]; ++k) {
            EXPECT_TRUE(r.ReadBoolean());
            EXPECT_EQ(r.ReadInteger(), 0x008080);
            for (int axis = 0; axis < 3; ++axis) r.ReadReal();
        }
    }
    EXPECT_EQ(r.ReadInteger(), 0);  // lines
    EXPECT_EQ(r.ReadInteger(), 0);  // minor bodies
    EXPECT_EQ(r.ReadInteger(), 0x008080);
    EXPECT_EQ(r.ReadInteger(), 0x008080);
    EXPECT_EQ(r.ReadInteger(), 0x808080);
    // The two trajectory spans, 10 each in a new engine. After them come the mode, the
    // planetocentric switch and the number of spacecraft, which is 0 and ends the block.
    EXPECT_EQ(r.ReadReal(), 10.0L);
    EXPECT_EQ(r.ReadReal(), 10.0L);
    EXPECT_EQ(r.ReadInteger(), static_cast<int>(TSpacecraftTrajectoryMode::stmPast));
    EXPECT_TRUE(r.ReadBoolean());
    EXPECT_EQ(r.ReadInteger(), 0);
    EXPECT_TRUE(r.AtEnd());
}

TEST(EngineDocumentRoundTrip, AReadSceneIsWrittenBackByteForByte) {
    TSolarSystem original;
    // The time becomes 12:17:41, which is no round fraction of a day. The Julian date in the block
    // must still give back the same second.
    TDateRec date = Noon2000;
    date.Year = 2003;
    date.Month = 7;
    date.Minute = 17;
    date.Second = 41;
    original.SetDate(date);
    original.GridColor = 0x123456;
    original.ShowApsides = true;
    original.ShowSun = false;
    original.SetDim(7.25L);
    original.SetCenterObject(3);
    original.SetRotX(33.3L);
    original.SetRotZ(-12.5L);
    original.SetPlane(TPlane::ZY);
    original.Planet(6)->Visible = false;
    original.Planet(5)->Satellites[3].Visible = false;
    original.SetObjectColor(2, 0x0F0E0D);
    original.SetObjectColor(SpacecraftColorSlot, 0x333333);
    original.DirectionList.Add(std::make_unique<TDirection>(9, 0, 0x00FF00));
    original.AsteroidsList.Add(std::make_unique<TAsteroid>("Vesta", testing::CeresLikeElements(), 0x008080));
    original.SpacecraftTrajectoryMode = TSpacecraftTrajectoryMode::stmUser;
    // A third has no finite binary form, so a real shortened on its way through the block would
    // come back different and change the bytes.
    original.SpacecraftTrajectoryPast = 1.0L / 3;
    // Vesta was added after SetDate, so the scene has to be computed again before its block is
    // taken.
    original.Recalculate();
    const auto bytes = EngineBlock(original);

    TSolarSystem copy;
    TTaggedReader reader(bytes);
    copy.ReadDocumentV17(reader, {});
    EXPECT_TRUE(reader.AtEnd());
    // Comparing the bytes covers values that have no check of their own. It cannot show a value
    // that the writer leaves out altogether, which is why some are also compared directly below.
    EXPECT_EQ(EngineBlock(copy), bytes);
    EXPECT_EQ(copy.Date(), original.Date());
    EXPECT_EQ(copy.CenterObject(), 3);
    EXPECT_FALSE(copy.Planet(5)->Satellites[3].Visible);
    ASSERT_EQ(copy.AsteroidsList.Count(), 1u);
    EXPECT_EQ(copy.AsteroidsList[0].Name, "Vesta");
}

// Every version read into an engine whose state differs from the fixture's
// wherever a version may leave a value alone.
class EngineDocumentVersions : public ::testing::TestWithParam<Version> {
protected:
    // The values differ both from the fixture's and from those of a new engine. The test can then
    // tell three results apart: read from the block, set to a fixed value, or left alone. The
    // trajectory's past, for example, is 3 here and 10 in a new engine.
    static void Prepare(TSolarSystem& engine) {
        engine.DirectionList.Add(std::make_unique<TDirection>(1, 2, 0x777777));
        engine.SpacecraftTrajectoryPast = 3;
        engine.SpacecraftTrajectoryMode = TSpacecraftTrajectoryMode::stmAll;
        engine.SetObjectColor(SpacecraftColorSlot, 0x999999);
        engine.SetObjectColor(SatelliteColorSlot, 0x555555);
    }
};

TEST_P(EngineDocumentVersions, ReadsItsLayoutAndSetsWhatTheVersionLacks) {
    const Version version = GetParam();
    // True for 1.6 and later, which share the satellite, line and visibility records; what 1.7
    // adds is asked for separately.
    const bool v16 = version == Version::V16 || version == Version::V17;
    const TSceneValues s;
    const auto bytes = FixtureBlock(s, version);
    TSolarSystem engine;
    Prepare(engine);
    TTaggedReader reader(bytes);
    ReadBlock(engine, reader, version);
    EXPECT_TRUE(reader.AtEnd()) << "the block ends where the next one starts";

    EXPECT_EQ(engine.Date(), JDToDateRec(0, s.JD));
    EXPECT_EQ(engine.GridColor, s.GridColor);
    // A 1.0 block has the grid colour but none of the other four. Perpendiculars and axes take the
    // grid's colour, while background and sun get fixed ones.
    if (version == Version::V10) {
        EXPECT_EQ(engine.BgColor, clBlack);
        EXPECT_EQ(engine.SunColor, 0x00FFFF);
        EXPECT_EQ(engine.PerpendicularColor, s.GridColor);
        EXPECT_EQ(engine.AxesColor, s.GridColor);
        EXPECT_TRUE(engine.ShowSun);
        for (bool flag : {engine.ShowRotAxis, engine.ShowRotation, engine.ShowPerpendiculars, engine.ShowApsides,
                          engine.ShowLineOfNodes})
            EXPECT_FALSE(flag);
    } else {
        EXPECT_EQ(engine.BgColor, s.BgColor);
        EXPECT_EQ(engine.SunColor, s.SunColor);
        EXPECT_EQ(engine.PerpendicularColor, s.PerpendicularColor);
        EXPECT_EQ(engine.AxesColor, s.AxesColor);
        EXPECT_EQ(engine.ShowSun, s.ShowSun);
        EXPECT_TRUE(engine.ShowRotAxis && engine.ShowRotation && engine.ShowPerpendiculars && engine.ShowApsides &&
                    engine.ShowLineOfNodes);
    }
    EXPECT_EQ(engine.ShowOrbits, s.ShowOrbits);
    EXPECT_EQ(engine.ShowNames, s.ShowNames);
    // A switch that the version lacks is turned on, not left as it was, so an older scene shows
    // these objects.
    EXPECT_EQ(engine.ShowSatellites, v16 ? s.ShowSatellites : true);
    EXPECT_EQ(engine.ShowSpacecrafts, version == Version::V17 ? s.ShowSpacecrafts : true);
    EXPECT_EQ(engine.ShowDirections, v16 ? s.ShowDirections : true);

    EXPECT_EQ(engine.GridMode, s.GridMode);
    EXPECT_EQ(engine.Dim(), s.Dim);
    EXPECT_EQ(engine.CenterObject(), s.CenterObject);
    EXPECT_NEAR(static_cast<double>(engine.RotX()), static_cast<double>(s.RotX), 1e-12);
    EXPECT_NEAR(static_cast<double>(engine.RotY()), static_cast<double>(s.RotY), 1e-12);
    EXPECT_NEAR(static_cast<double>(engine.RotZ()), static_cast<double>(s.RotZ), 1e-12);
    EXPECT_EQ(static_cast<int>(engine.Plane()), s.Plane);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(engine.Planet(i)->Visible, s.PlanetVisible[i]) << "planet " << i;
        EXPECT_EQ(engine.GetObjectColor(i), s.PlanetColors[i]);
        // The colour is kept in the engine's slot and in the planet itself, and reading must set
        // both.
        EXPECT_EQ(engine.Planet(i)->Color, s.PlanetColors[i]);
    }

    // Satellites: per-record visibility from 1.6 on; one colour for all.
    const TColor satelliteColor = v16 ? s.SatelliteColor : 0x008080;
    EXPECT_EQ(engine.GetObjectColor(SatelliteColorSlot), satelliteColor);
    for (int i = 0; i < 9; ++i) {
        for (std::size_t k = 0; k < engine.Planet(i)->Satellites.Count(); ++k) {
            const TSatellite& satellite = engine.Planet(i)->Satellites[k];
            EXPECT_EQ(satellite.Visible, v16 ? testing::FixtureSatelliteVisible(i, static_cast<int>(k)) : true);
            EXPECT_EQ(satellite.Color, satelliteColor);
        }
    }

    // Lines from 1.6 on; older versions leave the list alone.
    if (v16) {
        ASSERT_EQ(engine.DirectionList.Count(), 2u);
        EXPECT_EQ(engine.DirectionList[1].To, 4);
        EXPECT_FALSE(engine.DirectionList[1].Visible);
    } else {
        ASSERT_EQ(engine.DirectionList.Count(), 1u);
        EXPECT_EQ(engine.DirectionList[0].Color, 0x777777);
    }

    // Minor bodies: Id 11 and a planet number make bodies, other Ids nothing;
    // 1.0 records have no Id and are all minor bodies.
    const std::size_t expectedBodies = version == Version::V10 ? 3u : 2u;
    ASSERT_EQ(engine.AsteroidsList.Count(), expectedBodies);
    EXPECT_EQ(engine.AsteroidsList[0].Name, "Ceres");
    EXPECT_EQ(engine.AsteroidsList[0].Elements, testing::CeresLikeElements());
    EXPECT_TRUE(engine.AsteroidsList[0].Visible);
    EXPECT_EQ(engine.AsteroidsList[0].Color, s.MinorBodyColor);
    // A body whose record has an Id keeps it, here planet number 3; a 1.0 record gets the Id of a
    // minor body.
    EXPECT_EQ(engine.AsteroidsList[1].Id, version == Version::V10 ? MinorBodyId : 3);

    // Colour 13 and the trajectory settings only from 1.7.
    if (version == Version::V17) {
        EXPECT_EQ(engine.GetObjectColor(SpacecraftColorSlot), s.SpacecraftColor);
        EXPECT_EQ(engine.SpacecraftTrajectoryPast, s.TrajectoryPast);
        EXPECT_EQ(engine.SpacecraftTrajectoryFuture, s.TrajectoryFuture);
        EXPECT_EQ(engine.SpacecraftTrajectoryMode, TSpacecraftTrajectoryMode::stmUser);
        EXPECT_EQ(engine.ShowPlanetocentricTrajectories, s.ShowPlanetocentric);
    } else {
        // These are the values from Prepare: an older block must not reset what it knows nothing
        // about.
        EXPECT_EQ(engine.GetObjectColor(SpacecraftColorSlot), 0x999999);
        EXPECT_EQ(engine.SpacecraftTrajectoryPast, 3);
        EXPECT_EQ(engine.SpacecraftTrajectoryMode, TSpacecraftTrajectoryMode::stmAll);
        EXPECT_TRUE(engine.ShowPlanetocentricTrajectories);
    }
}

// The last argument names the instances V17, V16, V15 and V10. Googletest needs such names to be
// unique and without dots.
INSTANTIATE_TEST_SUITE_P(AllVersions, EngineDocumentVersions,
                         ::testing::Values(Version::V17, Version::V16, Version::V15, Version::V10),
                         [](const auto& p) { return "V" + VersionCode(p.param); });

TEST(EngineDocumentReaders, SatelliteRecordsBeyondThePlanetsListAreReadAndDropped) {
    TSceneValues s;
    // Two records too many for the Earth and two for Jupiter. They must still be read in full, or
    // the next planet would start in the middle of them.
    s.SatelliteCounts[0] = 3;  // the Earth has one satellite
    s.SatelliteCounts[4] = 6;  // Jupiter four
    const auto bytes = FixtureBlock(s, Version::V16);
    TSolarSystem engine;
    TTaggedReader reader(bytes);
    engine.ReadDocumentV16(reader);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(engine.Planet(4)->Satellites.Count(), 4u);
    // The records that do have a satellite are applied as usual, here the second of Jupiter's.
    EXPECT_FALSE(engine.Planet(4)->Satellites[1].Visible);
    EXPECT_EQ(engine.DirectionList.Count(), s.Lines.size());  // what follows is still read
    EXPECT_EQ(engine.GetObjectColor(SatelliteColorSlot), s.SatelliteColor);
}

// Unlike a zoom or view angle out of range, these values do not stop the read: they are taken from
// the block and ignored, and the new engine's own values stay.
TEST(EngineDocumentReaders, ValuesThatNameNothingLeaveTheCurrentOnes) {
    TSceneValues s;
    s.CenterObject = 12;
    s.Plane = 7;
    s.TrajectoryMode = 9;
    s.TrajectoryPast = std::numeric_limits<Extended>::quiet_NaN();
    const auto bytes = FixtureBlock(s, Version::V17);
    TSolarSystem engine;
    TTaggedReader reader(bytes);
    engine.ReadDocumentV17(reader, {});
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(engine.CenterObject(), SunCenter);
    EXPECT_EQ(engine.Plane(), TPlane::D3);
    EXPECT_EQ(engine.SpacecraftTrajectoryMode, TSpacecraftTrajectoryMode::stmPast);
    EXPECT_EQ(engine.SpacecraftTrajectoryPast, 10);
    // Past and future are judged separately, so the NaN in one does not cost the other.
    EXPECT_EQ(engine.SpacecraftTrajectoryFuture, s.TrajectoryFuture);
}

TEST(EngineDocumentReaders, AZoomOrAViewAngleOutsideItsRangeIsAReadError) {
    const Extended inf = std::numeric_limits<Extended>::infinity();
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    // A row changes one field, named by a pointer to member, and leaves the rest of the fixture
    // valid, so an error can come from that field alone. NaN has rows of its own because it is
    // neither below nor above a bound: a test for values outside the range would let it through.
    const struct {
        const char* What;
        Extended TSceneValues::*Field;
        Extended Value;
        bool Accepted;
    } cases[] = {
        {"the smallest zoom", &TSceneValues::Dim, 0.001L, true},
        {"the largest zoom", &TSceneValues::Dim, 100, true},
        {"a zoom beyond the largest", &TSceneValues::Dim, 1000, false},
        {"a zoom below the smallest", &TSceneValues::Dim, 0.0005L, false},
        {"a zoom of NaN", &TSceneValues::Dim, nan, false},
        {"RotX at the bound", &TSceneValues::RotX, -1e6L, true},
        {"RotX of 1e300", &TSceneValues::RotX, 1e300L, false},
        {"RotY of infinity", &TSceneValues::RotY, inf, false},
        {"RotZ beyond the bound", &TSceneValues::RotZ, 1.0000001e6L, false},
        {"RotZ of NaN", &TSceneValues::RotZ, nan, false},
    };
    for (const auto& c : cases) {
        TSceneValues s;
        s.*c.Field = c.Value;
        // Zoom and view angles are in the blocks of all four versions, so the same limits must
        // hold in each reader.
        for (const Version version : {Version::V17, Version::V16, Version::V15, Version::V10}) {
            const auto bytes = FixtureBlock(s, version);
            TSolarSystem engine;
            TTaggedReader reader(bytes);
            const auto read = [&] {
                if (version == Version::V17) engine.ReadDocumentV17(reader, {});
                if (version == Version::V16) engine.ReadDocumentV16(reader);
                if (version == Version::V15) engine.ReadDocumentV15(reader);
                if (version == Version::V10) engine.ReadDocumentV10(reader);
            };
            if (c.Accepted) {
                EXPECT_NO_THROW(read()) << c.What;
            } else {
                EXPECT_THROW(read(), EReadError) << c.What;
            }
        }
    }
}

// One date lies a day before the start of the Julian day count, one beyond the calendar's end and
// one is no number. The date comes first in the block and must be checked before it is set, or the
// engine would be left with a date it cannot show.
TEST(EngineDocumentReaders, ADateOutsideTheCalendarIsAReadErrorAndKeepsTheDate) {
    for (Extended jd : {Extended(-1), Extended(4000000.5L), std::numeric_limits<Extended>::quiet_NaN()}) {
        TSceneValues s;
        s.JD = jd;
        const auto bytes = FixtureBlock(s, Version::V17);
        TSolarSystem engine;
        engine.SetDate(Noon2000);
        TTaggedReader reader(bytes);
        EXPECT_THROW(engine.ReadDocumentV17(reader, {}), EReadError) << static_cast<double>(jd);
        EXPECT_EQ(engine.Date(), Noon2000);
    }
}

TEST(EngineDocumentReaders, AWrongValueKindStopsTheReadWithWhatWasReadApplied) {
    TSceneValues s;
    auto bytes = FixtureBlock(s, Version::V15);
    // Cut the block in half: the values before the cut stay applied.
    bytes.resize(bytes.size() / 2);
    TSolarSystem engine;
    TTaggedReader reader(bytes);
    // The error comes from the data running out. Nothing is rolled back, so a caller that must
    // keep its scene has to read into another engine.
    EXPECT_THROW(engine.ReadDocumentV15(reader), EReadError);
    // Grid colour and zoom come before the long planet records and so lie in the half that is
    // left.
    EXPECT_EQ(engine.GridColor, s.GridColor);
    EXPECT_EQ(engine.Dim(), s.Dim);
}

class EngineDocumentSpacecraft : public ::testing::Test {
protected:
    // Puts the same valid file beside the program folder, in it and below it. Names such as
    // ../probe.spc then lead to a file that exists, and a reader that followed them would load
    // more than one spacecraft. The damaged file is found but does not load.
    void SetUp() override {
        const TSpacecraftFileData data = testing::ProbeSpacecraft();
        WriteSpacecraftFile(folder.File("probe.spc"), data);
        std::filesystem::create_directories(folder.Path / "program" / "sub");
        WriteSpacecraftFile(folder.File("program/probe.spc"), data);
        WriteSpacecraftFile(folder.File("program/sub/probe.spc"), data);
        const std::vector<std::uint8_t> damaged{6, 3, 'a', 'b', 'c', 6, 200};
        WriteFileAtomically(folder.File("program/broken.spc"), damaged);
    }
    testing::TTempFolder folder{"engine-spc"};
};

TEST_F(EngineDocumentSpacecraft, AreFoundByBareFileNameInTheProgramFolderOnly) {
    TSceneValues s;
    // Of these nine names the first alone is a bare name with a readable file in the program
    // folder. The others are missing, damaged, empty or contain a path or drive, and are passed
    // over without stopping the read.
    s.Spacecraft = {"probe.spc", "missing.spc", "../probe.spc", "sub/probe.spc", "sub\\probe.spc", "broken.spc", "..",
                    "",          "C:probe.spc"};
    const auto bytes = FixtureBlock(s, Version::V17);
    TSolarSystem engine;
    TTaggedReader reader(bytes);
    // This folder ends in a slash and those of the next test do not; both forms must work.
    engine.ReadDocumentV17(reader, {folder.Prefix() + "program/"});
    EXPECT_TRUE(reader.AtEnd());
    ASSERT_EQ(engine.SpacecraftsList.Count(), 1u);
    // Compared as paths and not as text, so a doubled separator makes no difference.
    EXPECT_EQ(std::filesystem::path(engine.SpacecraftsList[0].FileName),
              std::filesystem::path(folder.File("program/probe.spc")));
    EXPECT_EQ(engine.SpacecraftsList[0].Color, s.SpacecraftColor);

    // Written back as the file name alone.
    TTaggedWriter writer;
    engine.WriteDocument(writer);
    const auto written = writer.TakeBytes();
    // The spacecraft name is the last value of the block: one byte of tag, one of length and the
    // nine characters of probe.spc make 11.
    const std::string tail(written.end() - 11, written.end());
    EXPECT_EQ(tail, std::string("\x06\x09probe.spc"));
}

TEST_F(EngineDocumentSpacecraft, AreTakenFromTheFirstFolderThatHasThem) {
    // copy_file does not create folders, so this one has to exist first.
    std::filesystem::create_directories(folder.Path / "user");
    std::filesystem::copy_file(folder.File("probe.spc"), folder.File("user/probe.spc"));
    std::filesystem::copy_file(folder.File("probe.spc"), folder.File("program/other.spc"));
    TSceneValues s;
    s.Spacecraft = {"other.spc", "probe.spc", "missing.spc"};
    const auto bytes = FixtureBlock(s, Version::V17);
    TSolarSystem engine;
    TTaggedReader reader(bytes);
    // The folders are searched in this order for each name. probe.spc is in both user and program
    // and comes from user; other.spc is in program alone. The last folder does not exist and must
    // not disturb the search.
    engine.ReadDocumentV17(reader, {folder.File("user"), folder.File("program"), folder.File("nowhere")});
    ASSERT_EQ(engine.SpacecraftsList.Count(), 2u);
    // The list keeps the order of the names in the block, not that of the folders.
    EXPECT_EQ(std::filesystem::path(engine.SpacecraftsList[0].FileName), folder.Path / "program" / "other.spc");
    EXPECT_EQ(std::filesystem::path(engine.SpacecraftsList[1].FileName), folder.Path / "user" / "probe.spc");
}

}  // namespace
}  // namespace kestrane
