/*
 * Checks the spacecraft trajectory format, a sequence of tagged values: strings, an identifier, an
 * equinox, a launch date, then the craft's own track and nine planet tracks. Sample gives a
 * complete data set that most tests encode, damage or cut, and then parse again.
 * ParseSpacecraftFile returns the values in full precision, while ParseCompactSpacecraftFile
 * returns doubles that a TSpacecraft takes over. Content that cannot be accepted must end in
 * EReadError, and a file that cannot be opened in EFileError. The last tests go through a
 * temporary folder on disk.
 */
#include "model/SpacecraftFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <utility>

#include "foundation/FileBytes.h"
#include "model/Spacecraft.h"
#include "tests/support/DenseSpacecraftFile.h"

namespace kestrane {
namespace {

namespace fs = std::filesystem;

// Start and end are passed separately and not derived from the points, so a test can make them
// disagree with the dates of the positions.
TTrackData Track(Extended start, Extended end, std::initializer_list<TTrackPoint> points) {
    return TTrackData{start, end, std::vector<TTrackPoint>(points)};
}

// The tracks hold three, two, one and, for the other seven planets, no points, so a round trip
// covers empty tracks as well as filled ones.
TSpacecraftFileData Sample() {
    TSpacecraftFileData data;
    data.Header = "Kestrane spacecraft trajectory";
    // A hex escape takes in as many hex digits as follow it. It ends here because H is not one; a
    // name going on with a letter from A to F would need the literal split after the escape.
    data.Name = "Cassini\xE2\x80\x93Huygens";  // an en dash: written as UTF-8
    data.Id = 4001;
    data.Equinox = 2451545.0L;
    data.LaunchDate = "1997-10-15";
    data.Track = Track(2450736.5L, 2450738.5L,
                       {{2450736.5L, {0.98L, -0.2L, 0.0001L}},
                        {2450737.5L, {0.97L, -0.19L, 0.0002L}},
                        {2450738.5L, {0.96L, -0.18L, 0.0003L}}});
    data.PlanetTracks[2] =
        Track(2451012.0L, 2451013.0L, {{2451012.0L, {1e-3L, 2e-3L, 3e-4L}}, {2451013.0L, {-1e-3L, 2e-3L, 1e-4L}}});
    data.PlanetTracks[5] = Track(2453187.5L, 2453187.5L, {{2453187.5L, {0.001L, 0, 0}}});
    return data;
}

void ExpectSameTrack(const TTrackData& a, const TTrackData& b) {
    EXPECT_EQ(a.Start, b.Start);
    EXPECT_EQ(a.End, b.End);
    // ASSERT leaves this helper when the sizes differ, so the loop cannot index past the end of b.
    // It does not stop the calling test, which goes on to the next track.
    ASSERT_EQ(a.Points.size(), b.Points.size());
    for (std::size_t k = 0; k < a.Points.size(); ++k) {
        EXPECT_EQ(a.Points[k].JD, b.Points[k].JD);
        EXPECT_EQ(a.Points[k].Position, b.Points[k].Position);
    }
}

void ExpectSameData(const TSpacecraftFileData& a, const TSpacecraftFileData& b) {
    EXPECT_EQ(a.Header, b.Header);
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.Id, b.Id);
    EXPECT_EQ(a.Equinox, b.Equinox);
    EXPECT_EQ(a.LaunchDate, b.LaunchDate);
    ExpectSameTrack(a.Track, b.Track);
    for (std::size_t planet = 0; planet < 9; ++planet) ExpectSameTrack(a.PlanetTracks[planet], b.PlanetTracks[planet]);
}

TEST(SpacecraftFile, EncodeThenParseGivesTheSameData) {
    const TSpacecraftFileData data = Sample();
    // The comparison can be exact because reals are written as ten-byte extended values, which
    // keep the full precision.
    ExpectSameData(ParseSpacecraftFile(EncodeSpacecraftFile(data)), data);
}

TEST(SpacecraftFile, LayoutStartsWithTheStringsAndTheIdentifier) {
    TSpacecraftFileData data;
    data.Header = "h";
    data.Name = "V";
    data.Id = 4000;
    const TByteBuffer bytes = EncodeSpacecraftFile(data);
    // The identifier 4000 is 0x0FA0, stored low byte first as A0 0F. The final 5 is the tag of the
    // equinox, whose ten bytes of value follow.
    const TByteBuffer start = {6, 1, 'h', 6, 1, 'V', 3, 0xA0, 0x0F, 5};
    ASSERT_GE(bytes.size(), start.size());
    EXPECT_EQ(TByteBuffer(bytes.begin(), bytes.begin() + 10), start);
    // header, name, id, equinox, launch, then ten empty tracks of start, end, count 0
    EXPECT_EQ(bytes.size(), 3u + 3u + 3u + 11u + 2u + 10u * (11u + 11u + 2u));
}

// A writer of another program may store whole-numbered reals as integers,
// and may leave values after the last planet block.
TEST(SpacecraftFile, IntegerRealsAndTrailingValuesAreAccepted) {
    TTaggedWriter w;
    w.WriteString("any header");
    w.WriteString("Probe");
    w.WriteInteger(4100);
    w.WriteInteger(2451545);  // equinox as an integer
    w.WriteString("");
    w.WriteInteger(2451000);  // start
    w.WriteInteger(2451001);  // end
    w.WriteInteger(2);
    for (const int jd : {2451000, 2451001}) {
        // Each position mixes both kinds, with the date, X and Z as integers and Y as a real, so
        // the reader must decide value by value and not once for the file.
        w.WriteInteger(jd);
        w.WriteInteger(1);
        w.WriteReal(-0.5L);
        w.WriteInteger(0);
    }
    // The nine planet blocks have no count of their own before them, so a planet without positions
    // still needs its start, end and zero count.
    for (int planet = 0; planet < 9; ++planet) {
        w.WriteInteger(0);
        w.WriteInteger(0);
        w.WriteInteger(0);
    }
    w.WriteString("trailing values are not read");
    w.WriteBoolean(true);

    const TSpacecraftFileData data = ParseSpacecraftFile(w.Bytes());
    EXPECT_EQ(data.Name, "Probe");
    EXPECT_EQ(data.Id, 4100);
    EXPECT_EQ(data.Equinox, 2451545.0L);
    ExpectSameTrack(data.Track, Track(2451000, 2451001, {{2451000, {1, -0.5L, 0}}, {2451001, {1, -0.5L, 0}}}));
    for (const TTrackData& track : data.PlanetTracks) EXPECT_TRUE(track.Points.empty());
}

TEST(SpacecraftFile, TruncationAtEveryOffsetIsAReadError) {
    const TByteBuffer whole = EncodeSpacecraftFile(Sample());
    for (std::size_t length = 0; length < whole.size(); ++length) {
        // The span covers a prefix of the same buffer, from no bytes at all to one byte short. The
        // sample ends with the zero count of the last planet, so even the longest prefix lacks
        // part of a required value.
        const std::span<const std::uint8_t> part(whole.data(), length);
        EXPECT_THROW(ParseSpacecraftFile(part), EReadError) << "cut at " << length;
        EXPECT_THROW(ParseCompactSpacecraftFile(part), EReadError) << "cut at " << length;
    }
}

TEST(SpacecraftFile, ValuesOfTheWrongKindAndImpossibleCountsAreReadErrors) {
    struct Case {
        const char* what;
        TByteBuffer bytes;
    };
    // An empty header and the name P form a valid beginning, so that a case fails on the bytes
    // added after them.
    const TByteBuffer strings = {6, 0, 6, 1, 'P'};
    const auto after = [&](TByteBuffer rest) {
        TByteBuffer all = strings;
        all.insert(all.end(), rest.begin(), rest.end());
        return all;
    };
    // start 0, end 0, then the count
    const TByteBuffer head = {2, 1, 2, 0, 6, 0, 2, 0, 2, 0};
    // The head supplies identifier 1, equinox 0, an empty launch date and the track's start and
    // end, which makes the appended bytes the first value read as a count.
    const auto withCount = [&](TByteBuffer count) {
        TByteBuffer all = after(head);
        all.insert(all.end(), count.begin(), count.end());
        return all;
    };
    // The reals used here encode 1.0, a value that would fit an identifier or a count, so the
    // wrong kind alone must cause the error. The byte 0xFF is -1 as a signed byte. The huge count
    // is 2147483647 and must end in EReadError, not in a failed allocation.
    const Case cases[] = {
        {"identifier as a real", after({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F})},
        {"identifier as a string", after({6, 0})},
        {"name as an integer", {6, 0, 2, 1}},
        {"equinox as a string", after({2, 1, 6, 0})},
        {"launch date as an integer", after({2, 1, 2, 0, 2, 0})},
        {"count as a real", withCount({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F})},
        {"negative count", withCount({2, 0xFF})},
        {"huge count without data", withCount({4, 0xFF, 0xFF, 0xFF, 0x7F, 2, 0})},
    };
    for (const Case& c : cases) EXPECT_THROW(ParseSpacecraftFile(c.bytes), EReadError) << c.what;
}

TEST(SpacecraftFile, NumbersThatAreNotFiniteAreReadErrors) {
    // The encoding can hold them, but an infinity or NaN would reach the
    // interpolation, the spherical form and the drawing at every date.
    constexpr Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    constexpr Extended inf = std::numeric_limits<Extended>::infinity();
    struct Case {
        const char* what;
        std::function<void(TSpacecraftFileData&)> damage;
    };
    const Case cases[] = {
        {"equinox", [&](TSpacecraftFileData& d) { d.Equinox = nan; }},
        {"start of the track", [&](TSpacecraftFileData& d) { d.Track.Start = -inf; }},
        {"end of a planet track", [&](TSpacecraftFileData& d) { d.PlanetTracks[5].End = inf; }},
        {"date of a position", [&](TSpacecraftFileData& d) { d.Track.Points[1].JD = nan; }},
        {"coordinate", [&](TSpacecraftFileData& d) { d.PlanetTracks[2].Points[0].Position.Z = -inf; }},
    };
    for (const Case& c : cases) {
        // Each case damages a fresh sample, so one bad value at a time is tested and nothing
        // carries over from the case before.
        TSpacecraftFileData data = Sample();
        c.damage(data);
        EXPECT_THROW(ParseSpacecraftFile(EncodeSpacecraftFile(data)), EReadError) << c.what;
    }

    // An unnormal (exponent set, integer bit clear) is no number to the
    // arithmetic unit either.
    TSpacecraftFileData data = Sample();
    // 0.75 occurs nowhere else in the sample, so its byte pattern finds this coordinate in the
    // encoded file.
    data.Track.Points[0].Position.X = 0.75L;
    TByteBuffer bytes = EncodeSpacecraftFile(data);
    std::uint8_t marker[16] = {};
    const Extended value = 0.75L;
    // Only ten bytes of an x87 extended carry the value; the rest of the object is padding and is
    // not in the file.
    std::memcpy(marker, &value, 10);
    const auto at = std::search(bytes.begin(), bytes.end(), marker, marker + 10);
    ASSERT_NE(at, bytes.end());
    // Byte 7 is the top of the little-endian significand. For 0.75 it is 0xC0 and becomes 0x40,
    // while the exponent in bytes 8 and 9 stays as it was.
    at[7] = static_cast<std::uint8_t>(at[7] & 0x7F);  // clear the integer bit
    EXPECT_THROW(ParseSpacecraftFile(bytes), EReadError);
}

TEST(SpacecraftFile, ValuesOutsideTheirRangesAreReadErrors) {
    // Finite, but beyond anything a spacecraft or a calendar holds: each would
    // make the precession, the spherical form or the drawing fail at every date.
    struct Case {
        const char* what;
        std::function<void(TSpacecraftFileData&)> damage;
    };
    // Dates must lie from 0 to 4000000. A coordinate may be zero, but otherwise its size has both
    // an upper and a lower limit.
    const Case cases[] = {
        {"equinox 1e4000", [](TSpacecraftFileData& d) { d.Equinox = 1e4000L; }},
        {"equinox before the calendar", [](TSpacecraftFileData& d) { d.Equinox = -0.5L; }},
        {"end of a track", [](TSpacecraftFileData& d) { d.Track.End = 4000000.5L; }},
        {"date of a position", [](TSpacecraftFileData& d) { d.PlanetTracks[2].Points[1].JD = 1e4932L; }},
        {"coordinate 1e4932", [](TSpacecraftFileData& d) { d.Track.Points[0].Position.Y = 1e4932L; }},
        {"coordinate beyond 1e6 AU", [](TSpacecraftFileData& d) { d.Track.Points[2].Position.X = -1.5e6L; }},
        {"subnormal coordinate", [](TSpacecraftFileData& d) { d.PlanetTracks[5].Points[0].Position.Z = 1e-4940L; }},
        // Its square vanishes: a point off the origin without a direction.
        {"coordinate 1e-3000",
         [](TSpacecraftFileData& d) {
             // The square would be 1e-6000, below the smallest extended value of about 1e-4951, so
             // the vector's length would come out as zero.
             d.Track.Points[1].Position = {1e-3000L, 0, 0};
         }},
    };
    for (const Case& c : cases) {
        TSpacecraftFileData data = Sample();
        c.damage(data);
        EXPECT_THROW(ParseSpacecraftFile(EncodeSpacecraftFile(data)), EReadError) << c.what;
    }
    // The edges themselves are accepted.
    TSpacecraftFileData edges = Sample();
    edges.Equinox = 0;
    // The end may lie far beyond the last position, here JD 2450738.5: the parser does not require
    // the two to agree.
    edges.Track.End = 4000000;
    // The square of 1e-100 is 1e-200, which even a double can hold, so such a point still has a
    // length and a direction.
    edges.Track.Points[0].Position = {1e6L, -1e-100L, 0};
    ExpectSameData(ParseSpacecraftFile(EncodeSpacecraftFile(edges)), edges);
}

// The engine's reading: the file's values with each point the nearest double,
// in memory at most three times the size of a file in the smallest layout
// (four times with the file's own bytes), and taken over by the spacecraft
// without a copy.
TEST(CompactSpacecraftFile, HoldsTheFilesValuesInAtMostThreeTimesItsSize) {
    const TSpacecraftFileData sample = Sample();
    const TCompactSpacecraftFile compact = ParseCompactSpacecraftFile(EncodeSpacecraftFile(sample));
    EXPECT_EQ(compact.Name, sample.Name);
    EXPECT_EQ(compact.Equinox, sample.Equinox);
    // Index 0 stands for the craft's own track and 1 to 9 for the planets, so track 3 is
    // PlanetTracks[2].
    for (std::size_t track = 0; track < 10; ++track) {
        const TTrackData& full = track == 0 ? sample.Track : sample.PlanetTracks[track - 1];
        const TCompactTrackData& kept = track == 0 ? compact.Track : compact.PlanetTracks[track - 1];
        EXPECT_EQ(kept.Start, static_cast<double>(full.Start));
        EXPECT_EQ(kept.End, static_cast<double>(full.End));
        ASSERT_EQ(kept.Points.size(), full.Points.size());
        for (std::size_t k = 0; k < full.Points.size(); ++k) {
            EXPECT_EQ(kept.Points[k].JD, static_cast<double>(full.Points[k].JD));
            EXPECT_EQ(kept.Points[k].X, static_cast<double>(full.Points[k].Position.X));
            EXPECT_EQ(kept.Points[k].Y, static_cast<double>(full.Points[k].Position.Y));
            EXPECT_EQ(kept.Points[k].Z, static_cast<double>(full.Points[k].Position.Z));
        }
    }

    constexpr std::int32_t Positions = 200000;
    const TByteBuffer dense = testing::DenseSpacecraftFile(Positions);
    // The memory bound below is meaningful only for a dense file, so the fixture is first held to
    // 12 bytes a position, 2.4 million bytes in all.
    ASSERT_LE(dense.size(), 12u * Positions);
    TCompactSpacecraftFile data = ParseCompactSpacecraftFile(dense);
    ASSERT_EQ(data.Track.Points.size(), static_cast<std::size_t>(Positions));
    // Capacity is measured, not size. At 32 bytes a point, 200000 points take 6.4 million bytes,
    // within the limit of at most 7.2 million. A vector grown by doubling would end at 262144
    // places, about 8.4 million bytes, and fail.
    EXPECT_LE(data.Track.Points.capacity() * sizeof(TCompactTrackPoint), 3 * dense.size());

    // The address is taken before the move. Moving a vector hands over its buffer, so an equal
    // address afterwards proves that the points were not copied.
    const TCompactTrackPoint* points = data.Track.Points.data();
    const TSpacecraft spacecraft(std::move(data), "dense.spc", 0);
    EXPECT_EQ(spacecraft.Track.Points.data(), points);
    EXPECT_EQ(spacecraft.Track.Count(), static_cast<std::size_t>(Positions));
}

class SpacecraftFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder. Ids are reused, so SetUp first removes whatever an earlier run may have left
        // under this name.
        Folder = fs::temp_directory_path() / ("kx-spc-" + std::to_string(::getpid()));
        fs::remove_all(Folder);
        fs::create_directories(Folder);
    }
    void TearDown() override { fs::remove_all(Folder); }
    fs::path Folder;
};

TEST_F(SpacecraftFileOnDisk, WriteReadAndFailures) {
    const fs::path file = Folder / "cassini.spc";
    WriteSpacecraftFile(file, Sample());
    ExpectSameData(ReadSpacecraftFile(file), Sample());

    EXPECT_THROW(ReadSpacecraftFile(Folder / "missing.spc"), EFileError);

    const TByteBuffer whole = EncodeSpacecraftFile(Sample());
    // The bytes are written directly, one short of the whole, because WriteSpacecraftFile would
    // produce a complete file.
    WriteFileAtomically(Folder / "short.spc", std::span(whole.data(), whole.size() - 1));
    // A try block replaces EXPECT_THROW because the message is examined too: it must contain the
    // file's name, which the parser of bare bytes is not given.
    try {
        ReadSpacecraftFile(Folder / "short.spc");
        FAIL() << "a truncated file was read";
    } catch (const EReadError& e) {
        EXPECT_NE(std::string(e.what()).find("short.spc"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace kestrane
