// Import definitions: the .imd file format, defaults, clipping, enabling rules.

#include "importer/ImportDefinition.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kestrane {
namespace {

namespace fs = std::filesystem;

// Gives each test a path to a definition file that does not exist yet, with helpers to write it
// and to read it back as plain text.
class ImportDefinitionFile : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep apart tests that run at the same time.
        Path = (fs::temp_directory_path() / ("kx-imd-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".imd"))
                   .string();
        // A leftover file would matter even to tests that only save, since saving keeps the lines
        // it finds.
        fs::remove(Path);
    }
    void TearDown() override { fs::remove(Path); }
    // Replaces the whole file. The temporary stream is closed at the end of the statement, so the
    // text is on disk before a test loads it.
    void Write(const std::string& text) const { std::ofstream(Path) << text; }
    std::string Text() const {
        std::ifstream in(Path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string Path;
};

TEST_F(ImportDefinitionFile, SavedDefinitionLoadsBackUnchanged) {
    TImportDefinition def;
    def.InputFile = "MPCORB.DAT";
    def.TableName = "MPC (10000)";
    // Each field gets its own start and length, so two fields exchanged in the file would be
    // noticed. The values stay inside the limits for loading, 1 to 1024 and 1 to 64; otherwise
    // clipping would change them.
    for (int f = 0; f < ImportFieldCount; ++f) def.Fields[static_cast<std::size_t>(f)] = {f * 10 + 1, f % 64 + 1};
    def.SemiMajorAxisSource = TSemiMajorAxisSource::FromDailyMotion;
    def.PerihelionSource = TPerihelionSource::FromArgumentOfPerihelion;
    def.MeanAnomalySource = TMeanAnomalySource::FromPerihelionPassage;
    def.DateFormat = TDateFormat::PackedMPC;
    def.FixedEpochText = "2455400.5";
    def.MaxRecordCount = 1234;
    def.MPCClassification = def.HasReference = true;
    SaveImportDefinition(Path, def);

    // Loads into a new definition, so whatever compares equal below has come from the file or from
    // a default.
    TImportDefinition back = LoadImportDefinition(Path);
    EXPECT_EQ(back.InputFile, def.InputFile);
    EXPECT_EQ(back.TableName, def.TableName);
    for (int f = 0; f < ImportFieldCount; ++f) {
        EXPECT_EQ(back.Fields[static_cast<std::size_t>(f)].Start, f * 10 + 1);
        EXPECT_EQ(back.Fields[static_cast<std::size_t>(f)].Length, f % 64 + 1);
    }
    EXPECT_EQ(back.SemiMajorAxisSource, def.SemiMajorAxisSource);
    EXPECT_EQ(back.PerihelionSource, def.PerihelionSource);
    EXPECT_EQ(back.MeanAnomalySource, def.MeanAnomalySource);
    EXPECT_EQ(back.DateFormat, def.DateFormat);
    EXPECT_EQ(back.FixedEpochText, "2455400.5");
    EXPECT_EQ(back.MaxRecordCount, 1234);
    EXPECT_TRUE(back.MPCClassification);
    EXPECT_TRUE(back.HasReference);
    // The one flag that was not set has to come back off.
    EXPECT_FALSE(back.HasComputer);

    // The file holds the sections in the order of the format.
    const std::string text = Text();
    std::size_t last = 0;
    for (const char* section :
         {"[InputFile]", "[Table]", "[Name]", "[Eccentricity]", "[Epoch]", "[Computer]", "[Options]"}) {
        std::size_t at = text.find(section);
        // Must stop the test at once: npos is the largest position and would pass the order check
        // below.
        ASSERT_NE(at, std::string::npos) << section;
        // Each heading has to come no earlier than the one before. Only some sections are listed,
        // as a sample of the order.
        EXPECT_GE(at, last) << section;
        last = at;
    }
    // The line break in the searched text makes sure that nothing follows the number.
    EXPECT_NE(text.find("FixedEpoch=2455400.5\n"), std::string::npos);
}

TEST_F(ImportDefinitionFile, MissingKeysGiveTheDefaultsAndFlagsKeepTheirState) {
    Write("[Table]\nTableName=  Comets  \n[Name]\nStart=5\n");
    TImportDefinition def;
    // Two settings without a key in the file, set beforehand to show the difference: the flag
    // survives loading, while the date format falls back to JulianDate.
    def.HasComputer = true;  // the state before loading
    def.DateFormat = TDateFormat::YearMonthDay;
    LoadImportDefinition(TIniFile(Path), def);
    EXPECT_EQ(def.TableName, "Comets");
    EXPECT_EQ(def.InputFile, "");
    EXPECT_EQ(def.Fields[FieldName].Start, 5);
    // Defaults apply key by key: the section [Name] exists and gives Start, yet its missing Length
    // becomes 8.
    EXPECT_EQ(def.Fields[FieldName].Length, 8);
    EXPECT_EQ(def.Fields[FieldEpoch].Start, 1);
    EXPECT_EQ(def.MaxRecordCount, 100000) << "not the window's 10000";
    EXPECT_EQ(def.DateFormat, TDateFormat::JulianDate);
    EXPECT_EQ(def.FixedEpochText, "2451544.5");
    EXPECT_EQ(def.SemiMajorAxisSource, TSemiMajorAxisSource::Direct);
    EXPECT_TRUE(def.HasComputer);
    EXPECT_FALSE(def.HasReference);
}

TEST_F(ImportDefinitionFile, OutOfRangeValuesAreClippedOrIgnored) {
    // Numbers outside a range move to its nearest end: Start 0 becomes 1 and 5000 becomes 1024,
    // Length 100 becomes 64 and -3 becomes 1. Codes for a choice cannot be clipped in a meaningful
    // way, so unknown ones are ignored.
    Write(
        "[Name]\nStart=0\nLength=100\n[Epoch]\nStart=5000\nLength=-3\n"
        "[Options]\nMaxRecordCount=12000000\nEpochFormat=7\nSemiMajorAxisData=5\nLonPerihelionData=-1\n"
        "MeanLongEpochData=abc\n");
    TImportDefinition def;
    // Set to something other than the default, so that keeping the format can be told from falling
    // back to JulianDate, which is what a missing key does.
    def.DateFormat = TDateFormat::PackedMPC;
    LoadImportDefinition(TIniFile(Path), def);
    EXPECT_EQ(def.Fields[FieldName].Start, 1);
    EXPECT_EQ(def.Fields[FieldName].Length, 64);
    EXPECT_EQ(def.Fields[FieldEpoch].Start, 1024);
    EXPECT_EQ(def.Fields[FieldEpoch].Length, 1);
    EXPECT_EQ(def.MaxRecordCount, 10000000);
    EXPECT_EQ(def.DateFormat, TDateFormat::PackedMPC) << "an unknown format leaves the format as it was";
    EXPECT_EQ(def.SemiMajorAxisSource, TSemiMajorAxisSource::Direct);
    EXPECT_EQ(def.PerihelionSource, TPerihelionSource::Direct);
    EXPECT_EQ(def.MeanAnomalySource, TMeanAnomalySource::Direct);

    // The lower end of the range: a limit of 0 is raised to 1.
    Write("[Options]\nMaxRecordCount=0\n");
    LoadImportDefinition(TIniFile(Path), def);
    EXPECT_EQ(def.MaxRecordCount, 1);

    // The whole Minor Planet Center file fits under the limit.
    Write("[Options]\nMaxRecordCount=1500000\n");
    LoadImportDefinition(TIniFile(Path), def);
    EXPECT_EQ(def.MaxRecordCount, 1500000);
}

TEST_F(ImportDefinitionFile, FixedEpochThatIsNoNumberIsSavedAsMinusOne) {
    TImportDefinition def;
    struct Case {
        const char* Text;
        Extended Value;
        const char* Stored;
    };
    // The text is read as a number and the number is stored, so blanks and a trailing zero
    // disappear: "2451544.50" is saved as 2451544.5. Unreadable text and numbers too large for a
    // double, which ends near 1.8e308, both become -1.
    const Case cases[] = {
        {"abc", -1, "-1"},
        {"", -1, "-1"},
        {" 2451545 ", 2451545, "2451545"},
        {"2451544.50", 2451544.5L, "2451544.5"},
        // Beyond what the records' doubles hold: stored, it would be an infinity.
        {"1e4000", -1, "-1"},
        {"-1e309", -1, "-1"},
    };
    for (const Case& c : cases) {
        def.FixedEpochText = c.Text;
        EXPECT_EQ(def.FixedEpoch(), c.Value) << c.Text;
        SaveImportDefinition(Path, def);
        // The fallback "?" occurs in no case, so a key missing from the file cannot pass for a
        // stored value.
        EXPECT_EQ(TIniFile(Path).ReadString("Options", "FixedEpoch", "?"), c.Stored) << c.Text;
    }
}

TEST_F(ImportDefinitionFile, SavingOverwritesKeysInPlaceAndKeepsOtherLines) {
    // EpochFormat is to be overwritten; the comment and MyOwnKey mean nothing to the importer and
    // have to survive.
    Write("; my definition\n[Options]\nEpochFormat=2\nMyOwnKey=7\n");
    TImportDefinition def;
    def.DateFormat = TDateFormat::PackedMPC;
    SaveImportDefinition(Path, def);
    const std::string text = Text();
    // Searching backwards from position 0 finds the text only at the very start of the file, so
    // this checks the beginning, order of lines included. The 2 has turned into 4, the code for
    // PackedMPC, on its old line.
    EXPECT_EQ(text.rfind("; my definition\n[Options]\nEpochFormat=4\nMyOwnKey=7\n", 0), 0u) << text;
    // Sections the file did not have are added, with keys written even if their value is empty.
    EXPECT_NE(text.find("\n[InputFile]\nFileName=\n"), std::string::npos) << text;
}

TEST(ImportDefinitionTest, TheShippedDefinitionReadsAsDocumented) {
    TImportDefinition def = LoadImportDefinition(KX_SOURCE_DIR "/data/mpcorb.imd");
    EXPECT_EQ(def.InputFile, "mpcorb-sample.dat");
    EXPECT_EQ(def.TableName, "MPC (10000)");
    EXPECT_EQ(def.Fields[FieldName].Start, 167);
    EXPECT_EQ(def.Fields[FieldName].Length, 28);
    EXPECT_EQ(def.DateFormat, TDateFormat::PackedMPC);
    EXPECT_EQ(def.PerihelionSource, TPerihelionSource::FromArgumentOfPerihelion);
    EXPECT_EQ(def.MaxRecordCount, MaxRecordLimit) << "the whole MPC file must fit";
    EXPECT_TRUE(def.MPCClassification && def.HasReference && def.HasComputer);
}

TEST(EnablingRulesTest, FieldsAreUsedExactlyWhenTheirSourceIsChosen) {
    TImportDefinition def;
    // Returns one digit per field, in the order of TImportField, with 1 for a field in use. It
    // refers to def itself, so each call shows the settings of that moment.
    const auto used = [&] {
        std::string s;
        for (int f = 0; f < ImportFieldCount; ++f) s += FieldUsed(def, static_cast<TImportField>(f)) ? '1' : '0';
        return s;
    };
    //                 fields: 0    5    10   14
    EXPECT_EQ(used(), "111100101011000");
    def.SemiMajorAxisSource = TSemiMajorAxisSource::FromDailyMotion;
    // Only the digits at 3 and 5 have changed places: the daily motion is read in place of the
    // axis.
    EXPECT_EQ(used(), "111001101011000");
    def.SemiMajorAxisSource = TSemiMajorAxisSource::FromPerihelionDistance;
    def.PerihelionSource = TPerihelionSource::FromArgumentOfPerihelion;
    EXPECT_EQ(used(), "111010110011000");
    def.MeanAnomalySource = TMeanAnomalySource::FromPerihelionPassage;
    def.MPCClassification = def.HasReference = def.HasComputer = true;
    // The passage at index 9 replaces both the mean anomaly at 10 and the epoch at 11, since its
    // date serves as the epoch. The three flags switch on the last three fields.
    EXPECT_EQ(used(), "111010110100111");

    // The fixed epoch depends on the date format alone: the perihelion passage chosen above does
    // not enable it, and FixedJD does so with that source still set.
    EXPECT_FALSE(FixedEpochEnabled(def));
    def.DateFormat = TDateFormat::FixedJD;
    EXPECT_TRUE(FixedEpochEnabled(def));
}

}  // namespace
}  // namespace kestrane
