// Tracks in documents: only a version 1.7 document holds them, after the
// description and only when there are any, so files without tracks stay
// byte for byte what they were; older versions load and save as before.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/Document.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/support/CalendarDate.h"

namespace kestrane {
namespace {

TEST(DocumentTracksTest, FilesWithoutTracksStayTheSame) {
    // Every version's fixture, read and saved: the save without tracks is
    // the save of a scene that never had any.
    for (const TDocumentVersion version :
         {TDocumentVersion::V17, TDocumentVersion::V16, TDocumentVersion::V15, TDocumentVersion::V10}) {
        SCOPED_TRACE(VersionText(version));
        const std::vector<std::uint8_t> file = testing::DocumentOf(testing::TSceneValues{}, version);
        TSolarSystem engine;
        engine.Tracks.push_back({"Mars", 60, 10});  // of the scene before: goes with it
        const TLoadResult loaded = LoadDocumentBytes(file, "scene.sky", engine, "");
        ASSERT_EQ(loaded.Status, TLoadStatus::Loaded) << loaded.Error;
        EXPECT_TRUE(engine.Tracks.empty());
        const std::vector<std::uint8_t> saved = DocumentBytes(engine, loaded.Document);
        EXPECT_EQ(std::search(saved.begin(), saved.end(), std::begin("tracks"), std::end("tracks") - 1), saved.end());
    }
}

TEST(DocumentTracksTest, TracksFollowTheDescriptionAndComeBack) {
    TSolarSystem engine;
    engine.SetDate(testing::Date(2020, 10, 13));
    TDocument document;
    document.Description = {"{\\rtf1 Mars}"};
    const std::vector<std::uint8_t> plain = DocumentBytes(engine, document);
    engine.Tracks = {{"Mars", 90, 15}, {"Moon", 20, 2}};
    const std::vector<std::uint8_t> withTracks = DocumentBytes(engine, document);
    // The same file with the tracks appended: a reader that stops after the
    // description reads it as before.
    ASSERT_GT(withTracks.size(), plain.size());
    EXPECT_TRUE(std::equal(plain.begin(), plain.end(), withTracks.begin()));

    TSolarSystem again;
    const TLoadResult reread = LoadDocumentBytes(plain, "mars.sky", again, "");
    ASSERT_EQ(reread.Status, TLoadStatus::Loaded) << reread.Error;
    EXPECT_EQ(DocumentBytes(again, reread.Document), plain);  // byte for byte

    TSolarSystem other;
    const TLoadResult loaded = LoadDocumentBytes(withTracks, "mars.sky", other, "");
    ASSERT_EQ(loaded.Status, TLoadStatus::Loaded) << loaded.Error;
    EXPECT_EQ(other.Tracks, engine.Tracks);
    EXPECT_EQ(loaded.Document.Description, document.Description);
    EXPECT_EQ(DocumentBytes(other, loaded.Document), withTracks);
}

TEST(DocumentTracksTest, DamagedTracksAreAReadError) {
    TSolarSystem engine;
    engine.Tracks = {{"Mars", 90, 15}};
    std::vector<std::uint8_t> bytes = DocumentBytes(engine, TDocument{});
    // The half span is the second last value: 5 tag bytes ... make it negative.
    const std::size_t realBytes = 11;                  // a tag and 10 bytes
    bytes[bytes.size() - 2 * realBytes + 10] |= 0x80;  // the sign bit of the half span
    TSolarSystem other;
    EXPECT_EQ(LoadDocumentBytes(bytes, "bad.sky", other, "").Status, TLoadStatus::ReadError);
    bytes.resize(bytes.size() - 3);  // cut short
    EXPECT_EQ(LoadDocumentBytes(bytes, "short.sky", other, "").Status, TLoadStatus::ReadError);
}

}  // namespace
}  // namespace kestrane
