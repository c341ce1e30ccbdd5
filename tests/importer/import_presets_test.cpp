// The built-in definitions and compressed input: MPCORB.DAT, CometEls.txt
// and the JPL small-body CSV export import with no typed column, and a
// gzip-compressed file gives the same table as the unpacked one.

#include "importer/ImportPresets.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/CatalogueDatabase.h"
#include "catalogue/CatalogueTable.h"
#include "foundation/DatesAndTimes.h"
#include "importer/CsvSlots.h"
#include "importer/ImportRun.h"

namespace kestrane {
namespace {

namespace fs = std::filesystem;

const std::string Data = KX_SOURCE_DIR "/tests/data/importer/";

class ImportPresetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Folder = (fs::temp_directory_path() / ("kx-presets-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                     .string();
        fs::remove_all(Folder);
        fs::create_directories(Folder);
    }
    void TearDown() override { fs::remove_all(Folder); }

    TImportResult Import(const std::string& preset, const std::string& input, const std::string& table = "") {
        const TImportPreset* p = FindImportPreset(preset);
        EXPECT_NE(p, nullptr) << preset;
        TImportRequest request;
        request.Definition = p->Definition;
        if (!table.empty()) request.Definition.TableName = table;
        request.InputPath = input;
        request.Database = Folder;
        return RunImport(request);
    }
    void Open(TCatalogueTable& t, const std::string& table) const {
        t.SetDatabase(Folder);
        t.SetTableName(table);
        t.Open();
        t.First();
    }
    // Every record of the table, in record order, one text per record.
    std::vector<std::string> Rows(const std::string& table) const {
        TCatalogueTable t;
        Open(t, table);
        std::vector<std::string> rows;
        for (t.First(); !t.Eof(); t.Next()) {
            std::ostringstream row;
            row.precision(17);
            for (const char* f : {"NAME", "CLASS", "ISNEA", "ISPHA", "Reference", "Computer"})
                row << t.FieldText(f) << '|';
            for (const char* f : {"NO", "A", "E", "I", "NW", "OHM", "M", "DATE"}) row << t.FieldNumber(f) << '|';
            rows.push_back(row.str());
        }
        return rows;
    }
    // The file compressed with gzip, through zlib.
    std::string Compressed(const std::string& input, const std::string& name) const {
        std::ifstream in(input, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const std::string path = Folder + "/" + name;
        gzFile gz = gzopen(path.c_str(), "wb");
        EXPECT_NE(gz, nullptr);
        EXPECT_EQ(gzwrite(gz, text.str().data(), static_cast<unsigned>(text.str().size())),
                  static_cast<int>(text.str().size()));
        gzclose(gz);
        return path;
    }

    std::string Folder;
};

TEST_F(ImportPresetsTest, PresetsAreFoundByNameOrAliasAndTakeTheWholeFile) {
    ASSERT_EQ(ImportPresets().size(), 3u);
    EXPECT_EQ(FindImportPreset("MPC asteroids (MPCORB.DAT)"), &ImportPresets()[0]);
    EXPECT_EQ(FindImportPreset("COMETS"), &ImportPresets()[1]);
    EXPECT_EQ(FindImportPreset("jpl small-body csv export"), &ImportPresets()[2]);
    EXPECT_EQ(FindImportPreset("astorb"), nullptr);
    for (const TImportPreset& preset : ImportPresets()) {
        EXPECT_EQ(preset.Definition.MaxRecordCount, MaxRecordLimit) << preset.Name;
        EXPECT_FALSE(preset.Definition.TableName.empty()) << preset.Name;
        EXPECT_TRUE(preset.Definition.InputFile.empty()) << preset.Name;
    }
}

// The asteroid preset reads the MPCORB layout of the shipped sample; the
// sample compressed with gzip gives the same table, row by row.
TEST_F(ImportPresetsTest, AGzipFileGivesTheSameTableAsTheUnpackedOne) {
    const std::string plain = KX_SOURCE_DIR "/data/mpcorb-sample.dat";
    const TImportResult a = Import("mpcorb", plain, "Plain");
    ASSERT_EQ(a.Outcome, TImportOutcome::Imported) << a.Message;
    EXPECT_EQ(a.Counters.Imported, 7098);
    const TImportResult b = Import("mpcorb", Compressed(plain, "MPCORB.DAT.gz"), "Packed");
    ASSERT_EQ(b.Outcome, TImportOutcome::Imported) << b.Message;
    EXPECT_EQ(b.Counters.Processed, a.Counters.Processed);
    EXPECT_EQ(b.Counters.Ignored, a.Counters.Ignored);
    const std::vector<std::string> plainRows = Rows("Plain"), packedRows = Rows("Packed");
    ASSERT_EQ(plainRows.size(), 7098u);
    ASSERT_EQ(packedRows.size(), plainRows.size());
    for (std::size_t k = 0; k < plainRows.size(); ++k) ASSERT_EQ(packedRows[k], plainRows[k]) << "record " << k + 1;
    // The name says nothing: the bytes decide.
    fs::copy_file(Folder + "/MPCORB.DAT.gz", Folder + "/mpcorb.txt");
    EXPECT_EQ(Import("mpcorb", Folder + "/mpcorb.txt", "Renamed").Counters.Imported, 7098);

    // A compressed file cut short is an error, not a shorter table.
    std::ifstream in(Folder + "/MPCORB.DAT.gz", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(Folder + "/cut.gz", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    EXPECT_THROW(Import("mpcorb", Folder + "/cut.gz", "Cut"), Exception);
    EXPECT_EQ(ListTables(Folder), (std::vector<std::string>{"Packed.db", "Plain.db", "Renamed.db"}));
}

// CometEls.txt: the perihelion distance and time become the semi-major axis
// and the epoch (at perihelion, M = 0); hyperbolic orbits get a negative axis
// and parabolic ones their perihelion distance in its place.
TEST_F(ImportPresetsTest, CometsImportFromPerihelionDistanceAndTime) {
    const TImportResult r = Import("MPC comets (CometEls.txt)", Data + "CometEls-sample.txt");
    ASSERT_EQ(r.Outcome, TImportOutcome::Imported) << r.Message;
    EXPECT_EQ(r.Counters.Processed, 6);
    EXPECT_EQ(r.Counters.Ignored, 0);
    EXPECT_EQ(r.Counters.Imported, 6);
    TCatalogueTable t;
    Open(t, "Comets");
    EXPECT_EQ(t.FieldText("NAME"), "1P/Halley");
    EXPECT_EQ(t.FieldText("Reference"), "MPC 11111");
    EXPECT_DOUBLE_EQ(t.FieldNumber("A"), 17.92936);  // 0.574636 / (1 - 0.967950), 6 decimals
    EXPECT_EQ(t.FieldNumber("M"), 0);
    TDateRec perihelion;
    perihelion.Year = 1986;
    perihelion.Month = 2;
    perihelion.Day = 9;
    EXPECT_NEAR(t.FieldNumber("DATE"), static_cast<double>(DateRecToJD(perihelion)) + 0.4589, 1e-9);
    EXPECT_NEAR(t.FieldNumber("NW"), 112.2414 + 59.8989, 1e-9);
    std::vector<std::string> names;
    std::vector<double> axes;
    for (t.First(); !t.Eof(); t.Next()) {
        names.push_back(t.FieldText("NAME"));
        axes.push_back(t.FieldNumber("A"));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"1P/Halley", "2P/Encke", "67P/Churyumov-Gerasimenko",
                                               "C/1995 O1 (Hale-Bopp)", "1I/'Oumuamua", "C/2020 F3 (NEOWISE)"}));
    ASSERT_EQ(axes.size(), 6u);
    EXPECT_DOUBLE_EQ(axes[4], -1.269005);  // 0.255240 / (1 - 1.201134), 6 decimals
    EXPECT_DOUBLE_EQ(axes[5], 0.294604);   // q of the parabola
}

// The JPL CSV export: the columns by their header names, in any order,
// quoted names with blanks; comets without a or M come from q and tp.
TEST_F(ImportPresetsTest, TheJplCsvExportImportsByItsColumnNames) {
    const TImportResult r = Import("jpl-csv", Data + "sbdb-sample.csv");
    ASSERT_EQ(r.Outcome, TImportOutcome::Imported) << r.Message;
    EXPECT_EQ(r.Counters.Processed, 6);
    EXPECT_EQ(r.Counters.Ignored, 1);  // the header line
    EXPECT_EQ(r.Counters.Imported, 5);
    TCatalogueTable t;
    Open(t, "JPL small bodies");
    EXPECT_EQ(t.FieldText("NAME"), "1 Ceres (A801 AA)");
    EXPECT_DOUBLE_EQ(t.FieldNumber("E"), 0.07957632);
    EXPECT_DOUBLE_EQ(t.FieldNumber("I"), 10.58789);
    EXPECT_DOUBLE_EQ(t.FieldNumber("OHM"), 80.25498);
    EXPECT_NEAR(t.FieldNumber("NW"), 80.25498 + 73.42179, 1e-9);
    EXPECT_DOUBLE_EQ(t.FieldNumber("A"), 2.765661);  // 2.54558 / (1 - 0.07957632), 6 decimals
    EXPECT_DOUBLE_EQ(t.FieldNumber("DATE"), 2460787.2);
    EXPECT_EQ(t.FieldNumber("M"), 0);
    t.Last();
    EXPECT_EQ(t.FieldText("NAME"), "C/2020 F3 (NEOWISE)");

    // A header without the node, or no header at all, is refused by name.
    std::ofstream(Folder + "/no-node.csv") << "full_name,e,i,w,a,ma,epoch\n\"X\",.1,2,3,4,5,2460000.5\n";
    const TImportResult missing = Import("jpl-csv", Folder + "/no-node.csv", "NoNode");
    EXPECT_EQ(missing.Outcome, TImportOutcome::CsvColumnsMissing);
    EXPECT_EQ(missing.Message,
              "The header line of the CSV file lacks the columns om (the first line must name the columns).");
    // Without q and tp the direct columns serve.
    std::ofstream(Folder + "/direct.csv") << "name,e,i,om,w,a,ma,epoch\nX,.1,2,3,4,2.5,5,2460000.5\n";
    const TImportResult direct = Import("jpl-csv", Folder + "/direct.csv", "Direct");
    ASSERT_EQ(direct.Outcome, TImportOutcome::Imported) << direct.Message;
    TCatalogueTable d;
    Open(d, "Direct");
    EXPECT_EQ(d.FieldText("NAME"), "X");
    EXPECT_EQ(d.FieldNumber("A"), 2.5);
    EXPECT_NEAR(d.FieldNumber("M"), 5, 1e-12);
    EXPECT_EQ(d.FieldNumber("DATE"), 2460000.5);
    EXPECT_EQ(ListTables(Folder), (std::vector<std::string>{"Direct.db", "JPL small bodies.db"}));
}

TEST(CsvSlotsTest, RowsAreSplitAndSlotted) {
    EXPECT_EQ(SplitCsvRow("a,\"b, c\",\"say \"\"hi\"\"\",,d\r"),
              (std::vector<std::string>{"a", "b, c", "say \"hi\"", "", "d"}));
    EXPECT_EQ(CsvColumnIndexes("Full_Name, e ,pdes", {"full_name|pdes", "E", "q", "name|pdes"}),
              (std::vector<int>{0, 1, -1, 2}));
    const std::string slots = CsvRowToSlots("x,yy,\"" + std::string(70, 'z') + "\"", {1, -1, 2, 7});
    ASSERT_EQ(slots.size(), 4u * CsvSlotWidth);
    EXPECT_EQ(slots.substr(0, 3), "yy ");
    EXPECT_EQ(slots.substr(CsvSlotWidth, CsvSlotWidth), std::string(CsvSlotWidth, ' '));
    EXPECT_EQ(slots.substr(2 * CsvSlotWidth, CsvSlotWidth), std::string(CsvSlotWidth, 'z'));
    EXPECT_EQ(slots.substr(3 * CsvSlotWidth), std::string(CsvSlotWidth, ' '));
}

}  // namespace
}  // namespace kestrane
