// The scene as JSON: string escaping, reals in full precision, and the
// keys of a loaded scene; and the document options of the command line.

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <gtest/gtest.h>

#include "app/DocumentCommands.h"
#include "app/HeadlessCommand.h"
#include "app/SceneJson.h"
#include "foundation/FileBytes.h"
#include "tests/app/DocumentFixtures.h"

namespace kestrane {
namespace {

using testing::TSceneValues;
using Version = TDocumentVersion;

// Checks the JSON output from its smallest parts up to the command line. JsonString and JsonNumber
// are tried alone, then SceneJson, which takes its values from both an engine and the document
// that was loaded into it. The command-line tests put document files into a temporary folder, pass
// arguments to RunHeadlessCommand in this process, and judge the exit code and the two captured
// streams: 0 for success, 1 for a file that cannot be read or written, 2 for wrong usage.
TEST(SceneJsonText, StringsAreEscapedAndStayUtf8) {
    // Texts with control bytes are built with an explicit length, as a plain literal would end at
    // the embedded NUL. "\xC4\x8C" stands apart from "apek" because 'a' is a hexadecimal digit and
    // would be read as part of the escape. The byte FF cannot occur in UTF-8 and comes out as
    // U+FFFD, the bytes EF BF BD.
    const struct {
        std::string Text;
        std::string Json;
    } cases[] = {
        {"Mars", "\"Mars\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"C:\\data", "\"C:\\\\data\""},
        {"a\r\nb\tc", "\"a\\r\\nb\\tc\""},
        {std::string("\x01\x1F", 2), "\"\\u0001\\u001f\""},
        {std::string("nul\0x", 5), "\"nul\\u0000x\""},
        {"\xC4\x8C"
         "apek",
         "\"\xC4\x8C"
         "apek\""},
        {"bad \xFF byte", "\"bad \xEF\xBF\xBD byte\""},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonString(c.Text), c.Json) << c.Text;
}

TEST(SceneJsonText, RealsReadBackToTheSameExtendedValue) {
    // 1e4000 and the smallest normal Extended lie outside the range of double where Extended is
    // the 80-bit type, so a conversion that went through double would lose them; 1/3 shows lost
    // digits instead.
    for (Extended x : {Extended(1) / 3, 2451545.123456789L, 1e-300L, -2.5L, 0.7853981633974483L, 1e4000L,
                       std::numeric_limits<Extended>::min(), Extended(0)}) {
        const std::string text = JsonNumber(x);
        Extended back = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(result.ec, std::errc()) << text;
        EXPECT_EQ(back, x) << text;
        // Catches a locale's comma and the letters of "inf" and "nan", none of which belong in a
        // JSON number; the 'e' of an exponent stays allowed.
        EXPECT_EQ(text.find_first_of(",infa"), std::string::npos) << text;
    }
    // JSON has no notation for infinity or NaN, so null takes their place and the output can still
    // be parsed.
    EXPECT_EQ(JsonNumber(std::numeric_limits<Extended>::infinity()), "null");
    EXPECT_EQ(JsonNumber(std::numeric_limits<Extended>::quiet_NaN()), "null");
}

TEST(SceneJsonText, AVersion10SceneCarriesItsWindowGeometry) {
    const TSceneValues values;
    TSolarSystem engine;
    const TLoadResult loaded =
        LoadDocumentBytes(testing::DocumentOf(values, Version::V10), "/nowhere/old.sky", engine, "/nowhere/");
    ASSERT_EQ(loaded.Status, TLoadStatus::Loaded);
    const std::string json = SceneJson(engine, loaded.Document, loaded.Version);
    // Looking for fragments leaves the order of the keys open. Colours appear as decimal integers,
    // 1122867 being 0x112233, and the date follows from "jd": Julian days begin at noon, so the
    // fraction .25 means 18:00.
    for (const char* key :
         {"\"version\": \"1.0\"", "\"jd\": 2451910.25", "\"date\": \"2000/12/31  18:00\"", "\"GridColor\": 1122867",
          "\"CenterObject\": 4", "\"Plane\": 1", "\"Dim\": 5.5", "\"MainLeft\": 11", "\"MainHeight\": 614",
          "\"MonitorTop\": 22", "\"DescriptionWidth\": 433", "\"MonitorBody\": \"Mars\"", "\"Name\": \"Ceres\"",
          "\"SemiMajorAxis\": 2.767", "\"CanShowObjects\": true", "\"ObjectColors\": ["})
        EXPECT_NE(json.find(key), std::string::npos) << key;
    EXPECT_EQ(json.back(), '\n');
}

TEST(SceneJsonText, AVersion17SceneHasNoWindowGeometry) {
    TSolarSystem engine;
    // Nothing is loaded here: a new engine already holds the Moon, and an empty document still
    // yields a "lines" array, so readers find the key in either case.
    const std::string json = SceneJson(engine, {}, Version::V17);
    EXPECT_NE(json.find("\"version\": \"1.7\""), std::string::npos);
    EXPECT_EQ(json.find("MainLeft"), std::string::npos);
    EXPECT_NE(json.find("\"lines\": []"), std::string::npos);
    EXPECT_NE(json.find("\"Name\": \"Moon\""), std::string::npos);
}

// The command line, in process.
class DocumentCommandLine : public ::testing::Test {
protected:
    // Both streams are emptied first, so after a call they hold the output of that run alone and a
    // test can call Run several times.
    int Run(const std::vector<std::string>& args) {
        out.str({});
        err.str({});
        return RunHeadlessCommand(args, out, err);
    }
    void WriteFixture(const std::string& name, Version version) {
        const auto bytes = testing::DocumentOf(TSceneValues{}, version);
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before a run opens it. Binary mode keeps the bytes from being changed as line ends.
        std::ofstream(folder.File(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    testing::TTempFolder folder{"document-commands"};
    std::ostringstream out, err;
};

TEST_F(DocumentCommandLine, SceneOfALoadedDocument) {
    WriteFixture("old.sky", Version::V16);
    EXPECT_EQ(Run({folder.File("old.sky"), "--scene"}), 0) << err.str();
    EXPECT_NE(out.str().find("\"version\": \"1.6\""), std::string::npos);
    EXPECT_NE(out.str().find("\"Table\": \"Comets.db\""), std::string::npos);
    EXPECT_EQ(err.str(), "");
}

TEST_F(DocumentCommandLine, SceneOptionsApplyToTheLoadedDocument) {
    WriteFixture("old.sky", Version::V17);
    // The date option stands before the document name and still wins over the stored date, so
    // options are applied after loading, whatever their place. "Dim" shows that the rest of the
    // document survives.
    EXPECT_EQ(Run({"--jd", "2451545", folder.File("old.sky"), "--scene"}), 0) << err.str();
    EXPECT_NE(out.str().find("\"jd\": 2451545,"), std::string::npos);
    EXPECT_NE(out.str().find("\"Dim\": 5.5"), std::string::npos);
}

TEST_F(DocumentCommandLine, ADocumentKeepsItsDateOutsideTheTimePageRange) {
    // 600000.5 is 3070 BC: the engine accepts it, the Time page's fields do not.
    TSceneValues ancient;
    ancient.JD = 600000.5L;
    const auto bytes = testing::DocumentOf(ancient, Version::V17);
    std::ofstream(folder.File("ancient.sky"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_EQ(Run({folder.File("ancient.sky"), "--scene"}), 0) << err.str();
    EXPECT_NE(out.str().find("\"jd\": 600000.5,"), std::string::npos) << out.str().substr(0, 200);
}

TEST_F(DocumentCommandLine, AnUnreadableDocumentFailsWithTheReadMessage) {
    const std::vector<std::uint8_t> damaged{6, 7, 'k', 'x', ' ', 'v', '1', '.', '7', 5, 0};
    std::ofstream(folder.File("bad.sky"), std::ios::binary)
        .write(reinterpret_cast<const char*>(damaged.data()), static_cast<std::streamsize>(damaged.size()));
    // A damaged file and a missing one are reported alike, and the output stays empty, so a caller
    // never receives part of a scene.
    for (const std::string& name : {folder.File("bad.sky"), folder.File("missing.sky")}) {
        EXPECT_EQ(Run({name, "--scene"}), 1);
        EXPECT_EQ(err.str(), "Error reading file " + name + ".\n");
        EXPECT_EQ(out.str(), "");
    }
}

TEST_F(DocumentCommandLine, SaveConvertsAnOldDocumentAndLeavesTheOldOneAlone) {
    WriteFixture("old.sky", Version::V15);
    const auto before = ReadFileBytes(folder.File("old.sky"));
    EXPECT_EQ(Run({folder.File("old.sky"), "--save", folder.File("new.sky")}), 0) << err.str();
    EXPECT_EQ(ReadFileBytes(folder.File("old.sky")), before);
    const auto converted = ReadFileBytes(folder.File("new.sky"));
    EXPECT_EQ(DetectVersion(converted), Version::V17);
    TSolarSystem engine;
    // Loading the converted bytes into an engine of its own shows that the content came across,
    // not just the version mark.
    const TLoadResult loaded = LoadDocumentBytes(converted, "new.sky", engine, folder.Prefix());
    ASSERT_EQ(loaded.Status, TLoadStatus::Loaded);
    EXPECT_EQ(loaded.Document.Description, TSceneValues{}.Description);
    EXPECT_EQ(engine.GetObjectColor(SatelliteColorSlot), 0x008080);

    // "--save" without a document is valid use, so the missing folder gives 1, the code of a
    // failed write, and not 2.
    EXPECT_EQ(Run({"--save", folder.File("no/such/folder/x.sky")}), 1);
    EXPECT_EQ(err.str(), "Could not create file " + folder.File("no/such/folder/x.sky") + ".\n");
}

TEST_F(DocumentCommandLine, BadUseOfTheDocumentOptionsIsAUsageError) {
    WriteFixture("a.sky", Version::V17);
    // "a.sky" exists and can be read, so the 2 comes from the arguments alone: "--save" without a
    // file name, two documents, and a document with no action.
    const std::vector<std::vector<std::string>> cases{
        {folder.File("a.sky"), "--save"},
        {folder.File("a.sky"), folder.File("a.sky"), "--scene"},
        {folder.File("a.sky")},  // nothing to do
    };
    for (const auto& args : cases) EXPECT_EQ(Run(args), 2) << args.back();
}

}  // namespace
}  // namespace kestrane
