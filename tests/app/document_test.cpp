// Documents: the version 1.7 file byte for byte, every older version with its
// window block and description, damaged and foreign files, and saves that
// fail without harming the file they were to replace.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include <gtest/gtest.h>

#include "app/Document.h"
#include "app/TimeSteps.h"
#include "foundation/FileBytes.h"
#include "foundation/TaggedValues.h"
#include "model/SpacecraftFile.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/support/FifoUnblocker.h"

namespace kestrane {
namespace {

using testing::TSceneValues;
using testing::TTempFolder;
using Version = TDocumentVersion;

std::vector<std::uint8_t> FileContent(const std::string& name) {
    return ReadFileBytes(name);
}

// Writes in place with a plain stream, apart from the program's own saving code. A failed write is
// not reported here and shows only in what the test reads afterwards.
void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Copies the characters one to one into bytes, without converting line ends or encoding, so "\xE9"
// arrives in the file as the single byte E9.
void WriteText(const std::string& name, const std::string& text) {
    WriteFile(name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Google Test constructs the fixture anew for each test, so tests can reuse names such as
// scene.sky without meeting each other's files.
class DocumentFiles : public ::testing::Test {
protected:
    TTempFolder folder{"documents"};
};

TEST_F(DocumentFiles, SaveWritesTheHeaderAsAShortString) {
    TSolarSystem engine;
    const auto bytes = DocumentBytes(engine, {});
    // Tag 6 for a short string, one byte for the length 7, then the seven characters.
    const std::vector<std::uint8_t> header{6, 7, 'k', 'x', ' ', 'v', '1', '.', '7'};
    // Has to stop the test on failure: std::equal below is given no end for the second range and
    // would read past a shorter one.
    ASSERT_GT(bytes.size(), header.size());
    EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin()));
}

// The reference is the file saved by the program, not the hand-built fixture. Loading that file
// into a second engine and saving again must give the same bytes, so a value lost or altered on
// the way through the engine shows. The two engines are separate; nothing can survive in the
// second one from the first load.
TEST_F(DocumentFiles, AVersion17FileIsReadAndSavedAgainByteForByte) {
    TSceneValues values;
    TSolarSystem writer;
    {
        // A scene of the program's own: read from a hand-built 1.7 file, saved.
        const auto fixture = testing::DocumentOf(values, Version::V17);
        const TLoadResult first = LoadDocumentBytes(fixture, "fixture.sky", writer, folder.Prefix());
        ASSERT_EQ(first.Status, TLoadStatus::Loaded);
        ASSERT_EQ(SaveDocument(folder.File("scene.sky"), writer, first.Document), "");
    }
    const auto saved = FileContent(folder.File("scene.sky"));

    TSolarSystem reader;
    const TLoadResult loaded = LoadDocument(folder.File("scene.sky"), reader, folder.Prefix());
    ASSERT_EQ(loaded.Status, TLoadStatus::Loaded) << loaded.Error;
    EXPECT_EQ(loaded.Version, Version::V17);
    EXPECT_EQ(loaded.Error, "");
    ASSERT_EQ(SaveDocument(folder.File("again.sky"), reader, loaded.Document), "");
    EXPECT_EQ(FileContent(folder.File("again.sky")), saved);

    const TWindowBlock& w = loaded.Document.Window;
    EXPECT_TRUE(w.ShowAllObjects);
    EXPECT_TRUE(w.RealTime);
    EXPECT_EQ(w.TimeStep, 2.5L);
    EXPECT_EQ(w.TimeUnit, 9);
    EXPECT_TRUE(w.MonitorVisible);
    EXPECT_EQ(w.MonitorBody, "Mars");
    EXPECT_EQ(w.DescriptionColor, 0x00FFEE);
    EXPECT_TRUE(w.DescriptionVisible);
    EXPECT_EQ(w.Database, "/data/catalogue");
    EXPECT_EQ(w.Table, "Comets.db");
    // The 1.7 window block stores no window positions.
    EXPECT_FALSE(w.HasGeometry);
    EXPECT_EQ(loaded.Document.Description, values.Description);
}

TEST_F(DocumentFiles, AVersion16FileBringsItsLinesAndNoSpacecraft) {
    WriteSpacecraftFile(folder.File("probe.spc"), testing::ProbeSpacecraft());
    TSolarSystem engine;
    // The engine starts with a spacecraft, so the count of 0 below proves that loading emptied the
    // list, not merely that it added nothing.
    engine.SpacecraftsList.AddFromFile(folder.File("probe.spc"), 0x808080);

    const TSceneValues values;
    WriteFile(folder.File("old.sky"), testing::DocumentOf(values, Version::V16));
    const TLoadResult loaded = LoadDocument(folder.File("old.sky"), engine, folder.Prefix());
    ASSERT_EQ(loaded.Status, TLoadStatus::Loaded) << loaded.Error;
    EXPECT_EQ(loaded.Version, Version::V16);
    EXPECT_EQ(engine.SpacecraftsList.Count(), 0u);
    ASSERT_EQ(engine.DirectionList.Count(), 2u);
    EXPECT_EQ(engine.DirectionList[0].From, 9);
    EXPECT_EQ(engine.DirectionList[0].To, 3);
    EXPECT_FALSE(engine.ShowDirections);
    // The catalogue of a 1.6 file is handed to the main window, which switches to it.
    EXPECT_EQ(loaded.Document.Window.Database, "/data/catalogue");
    EXPECT_EQ(loaded.Document.Window.Table, "Comets.db");
    EXPECT_EQ(loaded.Document.Description, values.Description);
}

TEST_F(DocumentFiles, AVersion15FileShowsAllSatellitesInTheDefaultColour) {
    TSceneValues values;
    values.ShowSatellites = false;  // a 1.5 file cannot say so
    WriteFile(folder.File("old.sky"), testing::DocumentOf(values, Version::V15));
    TSolarSystem engine;
    // Both values are set to something other than what is expected below. A loader that just
    // skipped what 1.5 does not store would leave them and fail.
    engine.ShowSatellites = false;
    engine.SetObjectColor(SatelliteColorSlot, 0x0000FF);
    const TLoadResult loaded = LoadDocument(folder.File("old.sky"), engine, folder.Prefix());
    ASSERT_EQ(loaded.Status, TLoadStatus::Loaded) << loaded.Error;
    EXPECT_EQ(loaded.Version, Version::V15);
    EXPECT_TRUE(engine.ShowSatellites);
    EXPECT_EQ(engine.GetObjectColor(SatelliteColorSlot), 0x008080);
    EXPECT_EQ(engine.Planet(5)->Satellites[0].Color, 0x008080);
    // The positions are those of the document's date.
    EXPECT_EQ(engine.UniversalJD(), values.JD);
    EXPECT_TRUE(loaded.Document.Window.RealTime);
    EXPECT_EQ(loaded.Document.Description, values.Description);
}

TEST_F(DocumentFiles, AVersion10FileBringsTheWindowGeometryAndItsCompanionDescription) {
    TSceneValues values;
    // Stored as hidden, so the check at the end of the test shows that the companion text itself
    // turns the description window on.
    values.Window.DescriptionVisible = false;
    WriteFile(folder.File("scene.sky"), testing::DocumentOf(values, Version::V10));
    // The text has each kind of line end, and a final CR LF that must not add an empty fifth line.
    // The byte E9 is é in the Latin code page and must come out as UTF-8.
    WriteText(folder.File("scene.rtf"), "{\\rtf1\r\n\\par caf\xE9\r\\par two\n}\r\n");

    TSolarSystem engine;
    const TLoadResult loaded = LoadDocument(folder.File("scene.sky"), engine, folder.Prefix());
    ASSERT_EQ(loaded.Status, TLoadStatus::Loaded) << loaded.Error;
    EXPECT_EQ(loaded.Version, Version::V10);
    const TWindowBlock& w = loaded.Document.Window;
    EXPECT_TRUE(w.HasGeometry);
    EXPECT_EQ(w.Main, (TWindowRect{11, 12, 813, 614}));
    EXPECT_EQ(w.MonitorLeft, 21);
    EXPECT_EQ(w.MonitorTop, 22);
    EXPECT_EQ(w.Description, (TWindowRect{31, 32, 433, 334}));
    // The fixture's window has RealTime set, but the 1.0 layout does not write it. The result is
    // therefore the default and not a value read from the file.
    EXPECT_FALSE(w.RealTime);  // not stored in 1.0
    EXPECT_EQ(w.TimeStep, 2.5L);
    EXPECT_EQ(w.MonitorBody, "Mars");
    EXPECT_EQ(w.Table, "Comets.db");
    // The companion text, split at CR LF, CR and LF, shows the window.
    const std::vector<std::string> expected{"{\\rtf1", "\\par caf\u00E9", "\\par two", "}"};
    EXPECT_EQ(loaded.Document.Description, expected);
    EXPECT_TRUE(w.DescriptionVisible);
}

TEST_F(DocumentFiles, AVersion10FileWithoutCompanionHasAnEmptyDescription) {
    TSceneValues values;
    values.Window.DescriptionVisible = true;
    WriteFile(folder.File("scene.sky"), testing::DocumentOf(values, Version::V10));
    TSolarSystem engine;
    TDocument current;
    // Passed in as the document now open. Its text must not survive the load: a 1.0 file without a
    // companion has an empty description, not the previous one.
    current.Description = {"stale"};
    const TLoadResult loaded = LoadDocument(folder.File("scene.sky"), engine, folder.Prefix(), current);
    ASSERT_EQ(loaded.Status, TLoadStatus::Loaded) << loaded.Error;
    EXPECT_TRUE(loaded.Document.Description.empty());
    EXPECT_TRUE(loaded.Document.Window.DescriptionVisible);  // as stored (W8)
}

TEST_F(DocumentFiles, ANonAsciiMinorBodyNameIsWrittenAsUtf8AndReadBackUnchanged) {
    TSolarSystem engine;
    // The literal is split because a hexadecimal escape takes all hex digits that follow: in
    // "\x8Capek" the letter a would become part of the number.
    const std::string name =
        "\xC4\x8C"
        "apek \xC3\xA9";  // Čapek é
    engine.AsteroidsList.Add(std::make_unique<TAsteroid>(name, testing::CeresLikeElements(), 0x008080));
    const auto bytes = DocumentBytes(engine, {});
    // Tag 20 for a UTF-8 string with a four-byte length, lowest byte first. The length counts
    // bytes, not characters: 2 for Č, 4 for "apek", 1 for the space and 2 for é make 9.
    const std::vector<std::uint8_t> tagged{20, 9, 0, 0, 0};
    const auto at = std::search(bytes.begin(), bytes.end(), tagged.begin(), tagged.end());
    ASSERT_NE(at, bytes.end());
    // The text starts after the tag and the length, 1 + 4 bytes, and ends 9 bytes later at offset
    // 14.
    EXPECT_EQ(std::string(at + 5, at + 14), name);

    TSolarSystem copy;
    const TLoadResult loaded = LoadDocumentBytes(bytes, "utf8.sky", copy, folder.Prefix());
    ASSERT_EQ(loaded.Status, TLoadStatus::Loaded);
    ASSERT_EQ(copy.AsteroidsList.Count(), 1u);
    EXPECT_EQ(copy.AsteroidsList[0].Name, name);
}

TEST(DocumentCatalogue, OnlyAnOlderDocumentThatNamesATableSwitchesTheCatalogue) {
    TWindowBlock named;
    named.Database = "/data";
    named.Table = "Comets.db";
    TWindowBlock none;  // a version 1.0 document whose catalogue could not be opened when it was saved
    none.Database = "";
    none.Table = "";
    for (const Version version : {Version::V10, Version::V15, Version::V16}) {
        EXPECT_TRUE(SwitchesCatalogue(named, version));
        EXPECT_FALSE(SwitchesCatalogue(none, version));
    }
    // Even with a table named, a 1.7 document leaves the catalogue as it is.
    EXPECT_FALSE(SwitchesCatalogue(named, Version::V17));
}

// Files that cannot be read as documents.
TEST_F(DocumentFiles, AnEmptyFileIsVersion10AndFailsToRead) {
    WriteFile(folder.File("empty.sky"), {});
    TSolarSystem engine;
    const TLoadResult loaded = LoadDocument(folder.File("empty.sky"), engine, folder.Prefix());
    // Having no header string is what marks version 1.0, so an empty file counts as one, and the
    // error comes when its first value is read.
    EXPECT_EQ(loaded.Version, Version::V10);
    EXPECT_EQ(loaded.Status, TLoadStatus::ReadError);
    EXPECT_EQ(loaded.Error, "Error reading file " + folder.File("empty.sky") + ".");
}

TEST_F(DocumentFiles, AnUnknownHeaderChangesNothing) {
    TSpacecraftFileData probe;
    WriteSpacecraftFile(folder.File("probe.spc"), probe);
    TTaggedWriter w;
    // A well-formed string with a version the program does not know. This is told apart from a
    // damaged file by the status NotRecognised, though the message has the same wording.
    w.WriteString("kx v2.0");
    w.WriteReal(2451545);
    WriteFile(folder.File("future.sky"), w.TakeBytes());

    TSolarSystem engine;
    engine.SpacecraftsList.AddFromFile(folder.File("probe.spc"), 0x808080);
    // Set to a colour of its own, so a load that reset the scene before giving up would show.
    engine.GridColor = 0x010101;
    const TDateRec date = engine.Date();
    const TLoadResult loaded = LoadDocument(folder.File("future.sky"), engine, folder.Prefix());
    EXPECT_EQ(loaded.Status, TLoadStatus::NotRecognised);
    EXPECT_EQ(loaded.Version, Version::Unknown);
    EXPECT_EQ(loaded.Error, "Error reading file " + folder.File("future.sky") + ".");
    EXPECT_EQ(engine.SpacecraftsList.Count(), 1u);
    EXPECT_EQ(engine.GridColor, 0x010101);
    EXPECT_EQ(engine.Date(), date);
}

TEST_F(DocumentFiles, AMissingFileLeavesTheSceneAsItWas) {
    TSpacecraftFileData probe;
    WriteSpacecraftFile(folder.File("probe.spc"), probe);
    TSolarSystem engine;
    engine.SpacecraftsList.AddFromFile(folder.File("probe.spc"), 0x808080);
    // The file fails to open before anything is read, and the spacecraft list must still hold its
    // one entry.
    const TLoadResult loaded = LoadDocument(folder.File("nowhere.sky"), engine, folder.Prefix());
    EXPECT_EQ(loaded.Status, TLoadStatus::CannotOpen);
    EXPECT_NE(loaded.Error, "");
    EXPECT_EQ(engine.SpacecraftsList.Count(), 1u);
}

// Even the cut that drops just the last byte must leave the scene untouched. A loader can meet
// this only by reading the whole document before it changes the engine. The document that comes
// back is then the current one passed in.
TEST_F(DocumentFiles, ATruncatedFileFailsAndChangesNothing) {
    const TSceneValues values;
    const auto whole = testing::DocumentOf(values, Version::V17);
    TDocument current;
    current.Description = {"{\\rtf1 kept}"};
    current.Window.DescriptionVisible = true;
    current.Window.Table = "Mine.db";
    // Cuts in the header, the date, the colours, the planets, the minor
    // bodies, the window block and the last description line.
    for (std::size_t cut : {std::size_t{1}, std::size_t{5}, std::size_t{12}, std::size_t{40}, whole.size() / 3,
                            whole.size() * 2 / 3, whole.size() - 30, whole.size() - 1}) {
        SCOPED_TRACE(cut);
        const std::vector<std::uint8_t> part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        // A new engine for each cut, so that damage done by one round cannot hide in the next.
        TSolarSystem engine;
        engine.GridColor = 0x010203;
        engine.AsteroidsList.Add(std::make_unique<TAsteroid>("Kept", testing::CeresLikeElements(), 0x008080));
        engine.DirectionList.Add(std::make_unique<TDirection>(0, 3, 0x00FF00));
        const TDateRec date = engine.Date();
        const TLoadResult loaded = LoadDocumentBytes(part, "cut.sky", engine, folder.Prefix(), current);
        EXPECT_EQ(loaded.Status, TLoadStatus::ReadError);
        EXPECT_EQ(loaded.Error, "Error reading file cut.sky.");
        EXPECT_EQ(engine.GridColor, 0x010203);
        EXPECT_EQ(engine.Date(), date);
        ASSERT_EQ(engine.AsteroidsList.Count(), 1u);
        EXPECT_EQ(engine.AsteroidsList[0].Name, "Kept");
        EXPECT_EQ(engine.DirectionList.Count(), 1u);
        EXPECT_EQ(loaded.Document.Description, current.Description);
        EXPECT_TRUE(loaded.Document.Window.DescriptionVisible);
        EXPECT_EQ(loaded.Document.Window.Table, "Mine.db");
    }
}

TEST_F(DocumentFiles, AHugeLengthOrCountFailsWithoutReadingOrAllocatingIt) {
    TTaggedWriter w;
    w.WriteString("kx v1.7");
    TSceneValues values;
    // A valid engine block comes first, so the reader gets as far as the window block, where the
    // damaged value stands.
    testing::WriteEngineBlock(w, values, Version::V17);
    const auto prefix = w.TakeBytes();
    // Each tail is a tag, a four-byte length with the lowest byte first, and a single byte of
    // content. The length has to be held against the bytes that are left before memory is reserved
    // for it. FF FF FF 7F is 2147483647, the largest signed 32-bit number; FF FF FF FF is
    // 4294967295 when read as unsigned.
    const std::vector<std::vector<std::uint8_t>> tails{
        {12, 0xFF, 0xFF, 0xFF, 0xFF, 'x'},  // a long string of 4 GiB
        {20, 0xFF, 0xFF, 0xFF, 0x7F, 'x'},  // a UTF-8 string of 2 GiB
        {18, 0xFF, 0xFF, 0xFF, 0x7F, 'x'},  // a wide string of 2 G units
    };
    for (const auto& tail : tails) {
        TTaggedWriter window;
        // The first five values of the window block, all valid. The damaged string then takes the
        // place of the sixth.
        window.WriteBoolean(true);  // W1
        window.WriteBoolean(false);
        window.WriteReal(1);
        window.WriteInteger(1);  // W4
        window.WriteBoolean(true);
        auto bytes = prefix;
        bytes.insert(bytes.end(), window.Bytes().begin(), window.Bytes().end());
        bytes.insert(bytes.end(), tail.begin(), tail.end());  // W6, the monitor's body
        TSolarSystem engine;
        const TLoadResult loaded = LoadDocumentBytes(bytes, "huge.sky", engine, folder.Prefix());
        EXPECT_EQ(loaded.Status, TLoadStatus::ReadError);
        // The bytes before the damage say true and unit 1, yet the result has the defaults, false
        // and unit 3.
        EXPECT_FALSE(loaded.Document.Window.ShowAllObjects);  // nothing of a damaged document is taken
        EXPECT_EQ(loaded.Document.Window.TimeUnit, 3);
    }
    // A description of two thousand million lines.
    auto bytes = testing::DocumentOf(values, Version::V17);
    // The count is encoded by the writer itself, so the search does not depend on how many bytes a
    // small integer takes.
    TTaggedWriter count;
    count.WriteInteger(static_cast<std::int32_t>(values.Description.size()));
    const auto pattern = count.TakeBytes();
    // The last occurrence is wanted: the same bytes may stand for another 3 earlier on, but behind
    // the description's count there are only strings.
    auto at = std::find_end(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    ASSERT_NE(at, bytes.end());
    // The old count is removed whole and not overwritten, since the new one may be longer. erase
    // returns the position of what followed, and the insertion there puts the new count in the
    // same place.
    at = bytes.erase(at, at + static_cast<std::ptrdiff_t>(pattern.size()));
    const std::vector<std::uint8_t> hugeCount{4, 0xFF, 0xFF, 0xFF, 0x7F};
    bytes.insert(at, hugeCount.begin(), hugeCount.end());
    TSolarSystem engine;
    const TLoadResult loaded = LoadDocumentBytes(bytes, "huge.sky", engine, folder.Prefix());
    EXPECT_EQ(loaded.Status, TLoadStatus::ReadError);
    EXPECT_TRUE(loaded.Document.Description.empty());
}

TEST_F(DocumentFiles, ASceneTooLargeToReadIsNotSaved) {
    // A small bound stands in for the real one, which the test could not fill quickly.
    TSolarSystem engine;
    const std::size_t bound = DocumentBytes(engine, {}).size() + 1000;
    const std::string file = folder.File("scene.sky");
    WriteText(file, "old");
    std::size_t bodies = 0;
    // Adds bodies until the document first exceeds the bound, so bodies ends as the smallest
    // number that is too many, and one fewer is known to fit.
    while (DocumentBytes(engine, {}).size() <= bound) {
        engine.AsteroidsList.Add(
            std::make_unique<TAsteroid>("Body " + std::to_string(++bodies), testing::CeresLikeElements(), 0x008080));
    }
    EXPECT_EQ(SaveDocument(file, engine, {}, bound),
              "The scene is too large to save: " + std::to_string(bodies) + " bodies.");
    // The refusal must come before the target is touched.
    EXPECT_EQ(FileContent(file), (std::vector<std::uint8_t>{'o', 'l', 'd'}));

    // One body fewer is saved, and what is saved is read with the same bound.
    engine.AsteroidsList.Delete(bodies - 1);
    ASSERT_EQ(SaveDocument(file, engine, {}, bound), "");
    TSolarSystem again;
    const TLoadResult loaded = LoadDocument(file, again, TSpacecraftFolders{folder.Prefix()}, {}, bound);
    EXPECT_EQ(loaded.Status, TLoadStatus::Loaded);
    EXPECT_EQ(again.AsteroidsList.Count(), bodies - 1);
    // A byte more than the bound is not read.
    WriteFileAtomically(file, std::vector<std::uint8_t>(bound + 1, 2));
    // The status is CannotOpen and not ReadError: the file is turned away for its size, before its
    // content is looked at.
    EXPECT_EQ(LoadDocument(file, again, TSpacecraftFolders{}, {}, bound).Status, TLoadStatus::CannotOpen);
}

TEST_F(DocumentFiles, ASaveThatCannotBeWrittenLeavesTheOldFileIntact) {
    TSolarSystem engine;
    const std::string missingFolder = folder.File("no/such/folder/scene.sky");
    EXPECT_EQ(SaveDocument(missingFolder, engine, {}), "Could not create file " + missingFolder + ".");

    // A folder in the way of the target cannot be replaced by a file.
    std::filesystem::create_directories(folder.Path / "taken.sky" / "inside");
    EXPECT_EQ(SaveDocument(folder.File("taken.sky"), engine, {}),
              "Could not create file " + folder.File("taken.sky") + ".");
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path / "taken.sky" / "inside"));
    // No temporary file is left behind.
    const auto entries =
        std::distance(std::filesystem::directory_iterator(folder.Path), std::filesystem::directory_iterator());
    // The one entry is taken.sky. The count also shows that the first save did not create the
    // missing folders.
    EXPECT_EQ(entries, 1);
}

// A line end closes a line and does not start another, so "one\r\n" is one line and an empty text
// has none. CR LF counts as one end, but LF CR as two: "a\n\r" gives "a" and an empty line.
TEST(DocumentText, SplitLinesBreaksAtCrLfCrAndLf) {
    const struct {
        const char* Text;
        std::vector<std::string> Lines;
    } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\r\n", {"one"}},
        {"one\r\ntwo\rthree\nfour", {"one", "two", "three", "four"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\n\r", {"a", ""}},
        {"\r\n\r\n", {"", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitLines(c.Text), c.Lines) << c.Text;
}

TEST(DocumentText, TheCompanionOfAVersion10FileHasTheExtensionRtf) {
    EXPECT_EQ(CompanionRtfName("/a/b/scene.sky"), "/a/b/scene.rtf");
    // The dot in the folder's name is no extension; a name without one gets .rtf added. In the
    // next case just the last extension is replaced.
    EXPECT_EQ(CompanionRtfName("/a/b.c/scene"), "/a/b.c/scene.rtf");
    EXPECT_EQ(CompanionRtfName("my scene.old.sky"), "my scene.old.rtf");
}

TEST(DocumentText, TheVersionComesFromTheFirstValue) {
    const auto header = [](const std::string& text) {
        TTaggedWriter w;
        w.WriteString(text);
        return w.TakeBytes();
    };
    EXPECT_EQ(DetectVersion(header("kx v1.7")), Version::V17);
    // Spaces around the header are ignored.
    EXPECT_EQ(DetectVersion(header(" kx v1.6 ")), Version::V16);
    EXPECT_EQ(DetectVersion(header("kx v1.5")), Version::V15);
    EXPECT_EQ(DetectVersion(header("kx v1.1")), Version::Unknown);
    EXPECT_EQ(DetectVersion({}), Version::V10);
    // Tag 4 is an integer, which is how a 1.0 file begins: with its grid colour.
    EXPECT_EQ(DetectVersion({4, 0x50, 0x50, 0x50, 0}), Version::V10);
    // Announces 200 characters and has one. It counts as version 1.0 and not as Unknown, because
    // no complete string was read.
    EXPECT_EQ(DetectVersion({6, 200, 'k'}), Version::V10);  // a string that ends early is no string
}

TEST_F(DocumentFiles, ASpacecraftFileNamedManyTimesIsReadOnce) {
    const TSpacecraftFileData probe = testing::ProbeSpacecraft();
    WriteSpacecraftFile(folder.File("probe.spc"), probe);
    TSceneValues values;
    // The same name a thousand times. One spacecraft must result, and no notice, as a repeated
    // name is not an error.
    values.Spacecraft.assign(1000, "probe.spc");
    TSolarSystem engine;
    // DocumentOf needs no qualification here: the compiler finds it in the namespace of its
    // argument type, TSceneValues.
    const TLoadResult loaded = LoadDocumentBytes(DocumentOf(values, Version::V17), "many.sky", engine, folder.Prefix());
    ASSERT_EQ(loaded.Status, TLoadStatus::Loaded) << loaded.Error;
    EXPECT_EQ(engine.SpacecraftsList.Count(), 1u);
    EXPECT_TRUE(loaded.Notices.empty());
}

TEST_F(DocumentFiles, SpacecraftFilesBeyondTheBoundAreLeftOutAndSaidSo) {
    const TSpacecraftFileData probe = testing::ProbeSpacecraft();
    TSceneValues values;
    for (const char* name : {"a.spc", "b.spc", "c.spc", "d.spc"}) {
        WriteSpacecraftFile(folder.File(name), probe);
        values.Spacecraft.push_back(name);
    }
    const std::size_t fileSize = ReadFileBytes(folder.File("a.spc")).size();
    TSolarSystem engine;
    // Room for two and a half files. The four files hold the same data and have the same size, so
    // a.spc and b.spc fit and c.spc would bring the total to three.
    engine.MaxDocumentSpacecraftBytes = 2 * fileSize + fileSize / 2;
    const TLoadResult loaded = LoadDocumentBytes(DocumentOf(values, Version::V17), "big.sky", engine, folder.Prefix());
    ASSERT_EQ(loaded.Status, TLoadStatus::Loaded) << loaded.Error;
    ASSERT_EQ(engine.SpacecraftsList.Count(), 2u);
    EXPECT_EQ(std::filesystem::path(engine.SpacecraftsList[1].FileName).filename(), "b.spc");
    // One notice names all the files left out. The status stays Loaded, since a missing spacecraft
    // does not spoil the document.
    ASSERT_EQ(loaded.Notices.size(), 1u);
    EXPECT_NE(loaded.Notices[0].find("left out: c.spc, d.spc."), std::string::npos) << loaded.Notices[0];
    // The rest of the document was read.
    EXPECT_EQ(loaded.Document.Description, values.Description);
}

// Opening a FIFO for reading normally blocks until something opens it for writing, which would
// hang the program. The load has to refuse it without such a wait and report it like a file that
// cannot be opened.
TEST_F(DocumentFiles, AFifoIsNoDocumentAndIsNotWaitedOn) {
    const std::string fifo = folder.File("pipe.sky");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    testing::TFifoUnblocker unblocker(fifo);
    TSolarSystem engine;
    engine.SpacecraftsList.Add(std::make_unique<TSpacecraft>(TSpacecraftFileData{}, "x.spc", 0));
    const TLoadResult loaded = LoadDocument(fifo, engine, folder.Prefix());
    EXPECT_EQ(loaded.Status, TLoadStatus::CannotOpen);
    EXPECT_EQ(loaded.Error, "Error reading file " + fifo + ".");
    EXPECT_EQ(engine.SpacecraftsList.Count(), 1u) << "the scene is unchanged";
}

TEST_F(DocumentFiles, AViewOrTimeUnitOutsideItsRangeIsAReadErrorOfTheDocument) {
    TSceneValues rotated;
    // Finite, but far above MaxViewAngle, which is 1e6 degrees.
    rotated.RotX = 1e300L;
    TSceneValues unitTwo;
    unitTwo.Window.TimeUnit = 2;  // no unit: stepping would move by nothing
    TSceneValues unitHighByte;
    // 261 has the low byte 5, which is no unit, and is refused; 266 in the list further down has
    // the low byte 10 and is read. Bits above the low byte thus neither spoil a unit nor rescue a
    // bad one.
    unitHighByte.Window.TimeUnit = 256 + 5;
    std::vector<TSceneValues> cases{rotated, unitTwo, unitHighByte};
    // Not-a-number needs its own case: comparisons with it are false, so a check written as
    // "refuse if larger than the limit" would let it pass. The value -1e11 tests that the limit
    // holds for the magnitude, not just for positive steps.
    for (const Extended step : {std::numeric_limits<Extended>::quiet_NaN(), std::numeric_limits<Extended>::infinity(),
                                -std::numeric_limits<Extended>::infinity(), 1e300L, -1e11L}) {
        TSceneValues stepped;
        stepped.Window.TimeStep = step;
        cases.push_back(stepped);
    }
    for (const TSceneValues& values : cases) {
        // The two versions lay out the window block differently, so the checks must hold on both
        // reading paths.
        for (const Version version : {Version::V17, Version::V10}) {
            TSolarSystem engine;
            const TLoadResult loaded = LoadDocumentBytes(DocumentOf(values, version), "x.sky", engine, "");
            EXPECT_EQ(loaded.Status, TLoadStatus::ReadError);
            EXPECT_EQ(loaded.Error, "Error reading file x.sky.");
            // Compared with a new engine: the view must still be the one the engine started with.
            EXPECT_EQ(engine.RotX(), TSolarSystem().RotX());
        }
    }
    // Every unit the Time page offers is read.
    for (const std::int32_t unit : {0, 1, 3, 9, 10, 256 + 10}) {
        TSceneValues values;
        values.Window.TimeUnit = unit;
        TSolarSystem engine;
        EXPECT_EQ(LoadDocumentBytes(DocumentOf(values, Version::V17), "x.sky", engine, "").Status, TLoadStatus::Loaded)
            << unit;
    }
    // So is every finite step up to the largest, in either direction, with any unit.
    for (const Extended step : {-MaxTimeStep, -0.5L, 0.0L, MaxTimeStep}) {
        TSceneValues values;
        values.Window.TimeStep = step;
        values.Window.TimeUnit = TropicalYearUnit;
        TSolarSystem engine;
        const TLoadResult loaded = LoadDocumentBytes(DocumentOf(values, Version::V17), "x.sky", engine, "");
        ASSERT_EQ(loaded.Status, TLoadStatus::Loaded) << static_cast<double>(step);
        EXPECT_EQ(loaded.Document.Window.TimeStep, step);
    }
}

TEST_F(DocumentFiles, AnAbsurdElementSetIsAReadErrorOfTheDocument) {
    TSceneValues values;
    // Still finite in the 80-bit extended format, whose largest number is about 1.19e4932, so a
    // test for infinity alone would accept it. It is refused for exceeding MaxElementAngle.
    values.Bodies[0].Elements.Inclination = 1e4932L;
    TSolarSystem engine;
    const TLoadResult loaded = LoadDocumentBytes(DocumentOf(values, Version::V17), "absurd.sky", engine, "");
    EXPECT_EQ(loaded.Status, TLoadStatus::ReadError);
    EXPECT_EQ(loaded.Error, "Error reading file absurd.sky.");
    // The other two bodies of the fixture have good elements, but one bad set refuses the whole
    // document.
    EXPECT_EQ(engine.AsteroidsList.Count(), 0u);
}

TEST_F(DocumentFiles, SavingReplacesOnlyARegularFileThatMayBeWritten) {
    TSolarSystem engine;
    const std::vector<std::uint8_t> saved = DocumentBytes(engine, {});
    // Through a symbolic link: the file it points to is written, the link stays.
    std::filesystem::create_directories(folder.Path / "real");
    WriteText(folder.File("real/scene.sky"), "old");
    // The link's target is relative and is resolved from the folder the link is in, not from the
    // working directory. Renaming a new file onto the link's own name would replace the link and
    // leave the old scene behind it.
    std::filesystem::create_symlink("real/scene.sky", folder.Path / "link.sky");
    EXPECT_EQ(SaveDocument(folder.File("link.sky"), engine, {}), "");
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path / "link.sky"));
    EXPECT_EQ(FileContent(folder.File("real/scene.sky")), saved);

    // A write-protected document and a FIFO are left as they are.
    WriteText(folder.File("protected.sky"), "old");
    // Replacing a file by renaming needs write permission for the folder only, so the file's own
    // protection does not stop it. Saving has to look at that permission itself.
    ASSERT_EQ(::chmod(folder.File("protected.sky").c_str(), 0444), 0);
    EXPECT_EQ(SaveDocument(folder.File("protected.sky"), engine, {}),
              "Could not create file " + folder.File("protected.sky") + ".");
    EXPECT_EQ(FileContent(folder.File("protected.sky")), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    ASSERT_EQ(::mkfifo(folder.File("pipe.sky").c_str(), 0600), 0);
    EXPECT_EQ(SaveDocument(folder.File("pipe.sky"), engine, {}),
              "Could not create file " + folder.File("pipe.sky") + ".");
    EXPECT_TRUE(std::filesystem::is_fifo(folder.Path / "pipe.sky"));
    // A private document stays private.
    WriteText(folder.File("private.sky"), "old");
    // A file newly created to replace the old one gets its permissions from the process's
    // defaults, often readable by others. The save has to carry over the mode 0600.
    ASSERT_EQ(::chmod(folder.File("private.sky").c_str(), 0600), 0);
    EXPECT_EQ(SaveDocument(folder.File("private.sky"), engine, {}), "");
    struct stat info {};
    ASSERT_EQ(::stat(folder.File("private.sky").c_str(), &info), 0);
    // The mask removes the file type, which st_mode holds in its higher bits, and leaves the
    // permission bits.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace kestrane
