// The import run: counters, the record limit, table writing and replacing.

#include "importer/ImportRun.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue/CatalogueDatabase.h"
#include "catalogue/CatalogueTable.h"
#include "foundation/FileBytes.h"

namespace kestrane {
namespace {

namespace fs = std::filesystem;

// Input and database share one folder per test, so a listing of it also shows files a run left
// behind. Request describes the lines that Body builds; tests change single settings and hand it
// to RunImport again.
class ImportRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        Folder = (fs::temp_directory_path() / ("kx-run-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                     .string();
        fs::remove_all(Folder);
        fs::create_directories(Folder);
        Request.InputPath = Folder + "/input.txt";
        Request.Database = Folder;
        TImportDefinition& def = Request.Definition;
        def.TableName = "Run";
        // name 1-10, e 11-20, i 21-30, node 31-40, a 41-50, longitude of perihelion 51-60,
        // M 61-70, epoch (Julian Date) 71-80, class 81-84
        const int starts[] = {1, 11, 21, 41, 1, 1, 31, 1, 51, 1, 61, 71, 81, 1, 1};
        // Position f of starts belongs to field number f, so the list must follow the order of the
        // field enumeration. Apart from the name, a start of 1 is a filler for a field these lines
        // do not hold; a test that needs one points it to other columns first.
        for (int f = 0; f < ImportFieldCount; ++f) def.Fields[static_cast<std::size_t>(f)] = {starts[f], 10};
        def.Fields[FieldMPCClassification].Length = 4;
        def.DateFormat = TDateFormat::JulianDate;
        def.MPCClassification = true;
    }
    void TearDown() override { fs::remove_all(Folder); }

    // Builds one line of eight columns of ten characters and the code, 84 characters with a
    // four-digit code. Inclination 10, semi-major axis 2.5 and epoch 2459800.5 are fixed. The
    // formats pad but do not cut, so a name of more than ten bytes would shift the fields after
    // it.
    static std::string Body(const std::string& name, double e, double node, double w, double m,
                            const char* code = "0000") {
        char line[128];
        std::snprintf(line, sizeof line, "%-10s%-10.4f%-10.4f%-10.4f%-10.4f%-10.4f%-10.4f%-10.1f%s", name.c_str(), e,
                      10.0, node, 2.5, w, m, 2459800.5, code);
        return line;
    }
    void WriteInput(const std::vector<std::string>& lines) const {
        std::ofstream out(Request.InputPath);
        for (const std::string& l : lines) out << l << '\n';
    }
    std::int64_t Count(const std::string& table) const {
        TCatalogueTable t;
        t.SetDatabase(Folder);
        t.SetTableName(table);
        t.Open();
        return t.RecordCount();
    }

    std::string Folder;
    TImportRequest Request;
};

TEST_F(ImportRunTest, RecordLimitStopsReadingAtOnce) {
    std::vector<std::string> lines;
    for (int k = 1; k <= 12; ++k) lines.push_back(Body("B" + std::to_string(k), 0.1, 10, 20, 30));
    WriteInput(lines);
    Request.Definition.MaxRecordCount = 5;
    std::vector<std::int64_t> seen;
    Request.Progress = [&](const TImportCounters& n) { seen.push_back(n.Processed); };
    TImportResult r = RunImport(Request);
    ASSERT_EQ(r.Outcome, TImportOutcome::Imported) << r.Message;
    // The seven lines after the limit are neither processed nor ignored in the counters, although
    // they are usable.
    EXPECT_EQ(r.Counters.Processed, 5);
    EXPECT_EQ(r.Counters.Ignored, 0);
    EXPECT_EQ(r.Counters.Imported, 5);
    EXPECT_EQ(CounterLines(r.Counters), "5 lines processed\n0 lines ignored\n5 records imported\n");
    EXPECT_EQ(Count("Run"), 5);
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen.back(), 5);
    EXPECT_TRUE(r.LimitReached);
    EXPECT_EQ(r.Message, "stopped at the record limit of 5; the rest of the file was not read");
}

// The limit is reported only when it left part of the file unread.
TEST_F(ImportRunTest, TheRecordLimitIsReportedOnlyWhenLinesAreLeft) {
    struct TCase {
        int Lines;
        bool TrailingIgnored;
        bool Reported;
    };
    // With five lines and a limit of five nothing is left over; with a sixth line something is.
    // One line after the fifth record also counts as left, though it would have given no record.
    // 2048 and 2049 repeat the first two cases with more lines.
    for (const TCase c : {TCase{5, false, false}, TCase{6, false, true}, TCase{5, true, true},
                          TCase{2048, false, false}, TCase{2049, false, true}}) {
        SCOPED_TRACE(std::to_string(c.Lines) + (c.TrailingIgnored ? " and an ignored line" : ""));
        std::vector<std::string> lines;
        for (int k = 1; k <= c.Lines; ++k) lines.push_back(Body("B" + std::to_string(k), 0.1, 10, 20, 30));
        if (c.TrailingIgnored) lines.push_back("not an element line");
        WriteInput(lines);
        Request.Definition.MaxRecordCount = c.Lines == 6 || c.Lines == 2049 ? c.Lines - 1 : c.Lines;
        // From the second round on the table of the round before exists, and without a yes the run
        // would end with TableExists.
        Request.ConfirmReplace = [](const std::string&) { return true; };
        TImportResult r = RunImport(Request);
        ASSERT_EQ(r.Outcome, TImportOutcome::Imported) << r.Message;
        EXPECT_EQ(r.LimitReached, c.Reported);
        EXPECT_EQ(r.Message.empty(), !c.Reported) << r.Message;
    }
}

// A file in which no line matches (another encoding, binary data, or a
// definition for another layout) gives no table, and an older one stays.
TEST_F(ImportRunTest, AFileWithoutAnyMatchingLineIsRefusedAndNamesTheCause) {
    // The two records mark the older table: a later Count of 2 shows that no run has replaced it.
    WriteInput({Body("A", 0.1, 1, 2, 3), Body("B", 0.1, 1, 2, 3)});
    ASSERT_EQ(RunImport(Request).Outcome, TImportOutcome::Imported);
    const std::string line = Body("C", 0.1, 1, 2, 3) + "\n";
    std::string utf16le = "\xFF\xFE", utf16be = "\xFE\xFF", zeros;
    for (char ch : line) {
        // Braces build the string from single characters; a literal would end at its first zero
        // byte and lose the rest. The third text has three zeros after each character and no byte
        // order mark, so its hint can come only from the zero bytes.
        utf16le += std::string{ch, '\0'};
        utf16be += std::string{'\0', ch};
        zeros += std::string{ch, '\0', '\0', '\0'};
    }
    struct TCase {
        const char* What;
        std::string Bytes;
        std::int64_t Lines;
        const char* Hint;
    };
    // The big-endian text ends in the line feed itself and has one line; the zeros left after the
    // last line feed of the little-endian and the binary text make a second. Without its name, the
    // last line moves ten columns to the left, so that e is read from the inclination. Its three
    // lines include the comment and the empty one.
    const TCase cases[] = {
        {"UTF-16 LE", utf16le, 2, "UTF-16"},  // the zero after the last line feed is a line
        {"UTF-16 BE", utf16be, 1, "UTF-16"},
        {"binary", zeros, 2, "zero bytes"},
        {"empty", "", 0, ""},
        {"another layout", "# a comment\n\n" + line.substr(10), 3, ""},
    };
    Request.ConfirmReplace = [](const std::string&) { return true; };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        {
            std::ofstream out(Request.InputPath, std::ios::binary | std::ios::trunc);
            out << c.Bytes;
        }
        TImportResult r = RunImport(Request);
        EXPECT_EQ(r.Outcome, TImportOutcome::NothingMatched);
        EXPECT_EQ(r.Counters.Processed, c.Lines);
        EXPECT_EQ(r.Counters.Imported, 0);
        EXPECT_TRUE(r.Message.starts_with("No line of the input file matched the definition (" +
                                          std::to_string(c.Lines) + " lines read); nothing was imported."))
            << r.Message;
        EXPECT_NE(r.Message.find(c.Hint), std::string::npos) << r.Message;
        EXPECT_EQ(Count("Run"), 2) << "the older table stays";
    }
    Request.Definition.TableName = "New";
    EXPECT_EQ(RunImport(Request).Outcome, TImportOutcome::NothingMatched);
    EXPECT_EQ(ListTables(Folder), std::vector<std::string>{"Run.db"}) << "no empty table is made";
}

// Far more lines than are read and derived at once, with ignored lines among
// them: the records keep the order of the file, also when the limit stops the
// run in the middle.
TEST_F(ImportRunTest, RecordsKeepTheOrderOfTheFileAcrossManyChunks) {
    std::vector<std::string> lines, usable;
    for (int k = 1; k <= 10000; ++k) {
        const std::string name = "B" + std::to_string(k);
        const bool ok = k % 997 != 0;
        lines.push_back(Body(name, ok ? 0.1 : -0.5, 10, 20, 30));  // a negative eccentricity: no orbit
        if (ok) usable.push_back(name);
    }
    WriteInput(lines);
    struct TCase {
        int Limit;
        std::int64_t Processed, Ignored, Imported;
    };
    for (const TCase& c : {TCase{20000, 10000, 10, 9990}, TCase{5000, 5005, 5, 5000}}) {
        SCOPED_TRACE(c.Limit);
        Request.Definition.MaxRecordCount = c.Limit;
        Request.ConfirmReplace = [](const std::string&) { return true; };
        TImportResult r = RunImport(Request);
        ASSERT_EQ(r.Outcome, TImportOutcome::Imported) << r.Message;
        EXPECT_EQ(r.Counters.Processed, c.Processed);
        EXPECT_EQ(r.Counters.Ignored, c.Ignored);
        EXPECT_EQ(r.Counters.Imported, c.Imported);
        TCatalogueTable t;
        t.SetDatabase(Folder);
        t.SetTableName("Run");
        t.Open();
        std::vector<std::string> names;
        for (t.First(); !t.Eof(); t.Next()) names.push_back(t.FieldText("NAME"));
        EXPECT_EQ(names, std::vector<std::string>(usable.begin(), usable.begin() + c.Imported));
    }
}

TEST_F(ImportRunTest, WritesNormalisedNumberedRecordsWithAllIndexes) {
    // The header, the comet with e = 1.0 and the empty last line are ignored, which leaves two
    // records.
    WriteInput({"header line without numbers", Body("Apollo1", 0.5, -10, 370, 720.25, "8003"),
                Body("Comet", 1.0, 10, 20, 30), Body("Hilda1", 0.1, 100, 200, 300, "0008"), ""});
    TImportResult r = RunImport(Request);
    ASSERT_EQ(r.Outcome, TImportOutcome::Imported) << r.Message;
    EXPECT_EQ(r.Counters.Processed, 5);
    EXPECT_EQ(r.Counters.Ignored, 3);
    EXPECT_EQ(r.Counters.Imported, 2);

    TCatalogueTable t;
    t.SetDatabase(Folder);
    t.SetTableName("Run.db");
    t.Open();
    EXPECT_EQ(t.IndexNames().size(), 7u);
    EXPECT_EQ(t.FieldNames().size(), 14u);
    t.First();
    // Numbers run over the records, not the lines: Apollo1 stands on the second line and gets 1,
    // Hilda1 on the fourth and gets 2.
    EXPECT_EQ(t.FieldText("NO"), "1");
    EXPECT_EQ(t.FieldText("NAME"), "Apollo1");
    // Angles are brought into one turn: -10 + 360 = 350, 370 - 360 = 10 and 720.25 - 720 = 0.25.
    EXPECT_NEAR(t.FieldNumber("OHM"), 350, 1e-9);
    EXPECT_NEAR(t.FieldNumber("NW"), 10, 1e-9);
    EXPECT_NEAR(t.FieldNumber("M"), 0.25, 1e-9);
    EXPECT_EQ(t.FieldNumber("A"), 2.5);
    EXPECT_EQ(t.FieldNumber("DATE"), 2459800.5);
    EXPECT_EQ(t.FieldText("CLASS"), "Apollo");
    EXPECT_EQ(t.FieldText("ISNEA"), "X");
    EXPECT_EQ(t.FieldText("ISPHA"), "X");
    EXPECT_EQ(t.FieldText("Reference"), "");
    t.Next();
    EXPECT_EQ(t.FieldText("NO"), "2");
    EXPECT_EQ(t.FieldText("CLASS"), "Hilda");
    EXPECT_EQ(t.FieldText("ISNEA"), "");
    EXPECT_EQ(ListTables(Folder), std::vector<std::string>{"Run.db"}) << "no temporary file is left";
}

TEST_F(ImportRunTest, DerivedSourcesReachTheTable) {
    // Columns 51-60 hold the argument of perihelion, 41-50 the perihelion distance.
    Request.Definition.PerihelionSource = TPerihelionSource::FromArgumentOfPerihelion;
    Request.Definition.Fields[FieldArgPerihelion] = {51, 10};
    Request.Definition.SemiMajorAxisSource = TSemiMajorAxisSource::FromPerihelionDistance;
    Request.Definition.Fields[FieldDistPerihelion] = {41, 10};
    Request.Definition.MeanAnomalySource = TMeanAnomalySource::FromPerihelionPassage;
    // The passage is read from the columns of the epoch, so both are 2459800.5. At its perihelion
    // the body has M = 0, and the 77 in the anomaly columns is not used.
    Request.Definition.Fields[FieldPerihelionPass] = {71, 10};
    WriteInput({Body("Derived", 0.5, 100, 300, 77)});  // q = 2.5, omega = 300, node = 100
    ASSERT_EQ(RunImport(Request).Counters.Imported, 1);
    TCatalogueTable t;
    t.SetDatabase(Folder);
    t.SetTableName("Run");
    t.Open();
    // 100 + 300 = 400 goes back into one turn as 40; the axis is q / (1 - e) = 2.5 / 0.5 = 5.
    EXPECT_NEAR(t.FieldNumber("NW"), 40, 1e-9);
    EXPECT_EQ(t.FieldNumber("A"), 5);
    EXPECT_EQ(t.FieldNumber("M"), 0);
    EXPECT_EQ(t.FieldNumber("DATE"), 2459800.5);
}

TEST_F(ImportRunTest, NamesInCodePage1252BecomeUtf8) {
    // E9 followed by "l" is not valid UTF-8, so this name is converted, while C3 A9 is valid and
    // kept. One file may hold both, as each name is judged by itself. Body pads by bytes, so the
    // two-byte letter does not move the columns.
    WriteInput({Body("Aur\xE9lie", 0.1, 1, 2, 3), Body("Ren\xC3\xA9", 0.1, 1, 2, 3)});
    ASSERT_EQ(RunImport(Request).Counters.Imported, 2);
    TCatalogueTable t;
    t.SetDatabase(Folder);
    t.SetTableName("Run");
    t.Open();
    EXPECT_EQ(t.FieldText("NAME"), "Aur\xC3\xA9lie");
    t.Next();
    EXPECT_EQ(t.FieldText("NAME"), "Ren\xC3\xA9") << "valid UTF-8 stays";
}

TEST_F(ImportRunTest, RefusalsLeaveTheExistingTableAlone) {
    WriteInput({Body("A", 0.1, 1, 2, 3), Body("B", 0.1, 1, 2, 3)});
    ASSERT_EQ(RunImport(Request).Outcome, TImportOutcome::Imported);
    WriteInput({Body("C", 0.1, 1, 2, 3)});

    TImportResult r = RunImport(Request);  // no one to ask: kept
    EXPECT_EQ(r.Outcome, TImportOutcome::TableExists);
    EXPECT_EQ(r.Message, "The table 'Run.db' already exists.");
    std::string asked;
    Request.ConfirmReplace = [&](const std::string& q) {
        asked = q;
        return false;
    };
    EXPECT_EQ(RunImport(Request).Outcome, TImportOutcome::TableExists);
    EXPECT_EQ(asked, "The table 'Run.db' already exists.\r\nReplace it?");
    EXPECT_EQ(Count("Run"), 2);

    // An invalid fixed epoch is refused before the old table is touched.
    Request.ConfirmReplace = [](const std::string&) { return true; };
    Request.Definition.DateFormat = TDateFormat::FixedJD;
    Request.Definition.FixedEpochText = "abc";
    r = RunImport(Request);
    EXPECT_EQ(r.Outcome, TImportOutcome::InvalidEpoch);
    EXPECT_EQ(r.Message, "The epoch value is not valid.");
    EXPECT_EQ(Count("Run"), 2);

    Request.Definition.FixedEpochText = "2451544.5";
    r = RunImport(Request);
    EXPECT_EQ(r.Outcome, TImportOutcome::Imported);
    EXPECT_EQ(Count("Run"), 1) << "replaced";

    Request.Definition.TableName = "";
    EXPECT_EQ(RunImport(Request).Message, "You must specify a table name.");
    Request.Definition.TableName = "Run";
    Request.InputPath = Folder + "/missing.txt";
    EXPECT_EQ(RunImport(Request).Message, "The input file does not exist.");
    Request.InputPath = Folder;
    EXPECT_EQ(RunImport(Request).Outcome, TImportOutcome::InputMissing) << "a folder is no input file";
}

TEST_F(ImportRunTest, TheLoserOfTwoImportsIntoOneNewTableFailsAndKeepsTheWinnersTable) {
    WriteInput({Body("A", 0.1, 1, 2, 3), Body("B", 0.1, 1, 2, 3)});
    // While this run builds its table, a second run makes the same table
    // with one record; it started later and finished first.
    TImportRequest winner = Request;
    // The copy was taken before Progress is set below, so the inner run has no callback and cannot
    // start a third one.
    winner.InputPath = Folder + "/winner.txt";
    std::ofstream(winner.InputPath) << Body("W", 0.1, 1, 2, 3) << '\n';
    bool raced = false;
    // RunImport calls this while it works. The flag is set before the inner run and limits the
    // race to one per outer run. A failed ASSERT_EQ leaves only this lambda, not the test.
    Request.Progress = [&](const TImportCounters&) {
        if (raced) return;
        raced = true;
        ASSERT_EQ(RunImport(winner).Outcome, TImportOutcome::Imported);
    };
    // The table is not there when this run starts and there is no one to ask, so the refusal comes
    // at the end, when the finished table finds another in its place.
    const TImportResult loser = RunImport(Request);
    EXPECT_EQ(loser.Outcome, TImportOutcome::TableExists);
    EXPECT_EQ(loser.Message, "The table 'Run.db' already exists.");
    EXPECT_EQ(Count("Run"), 1) << "the winner's table stays";

    // Asked again at the end, the user may still replace it.
    fs::remove(Folder + "/Run.db");
    raced = false;
    std::string asked;
    Request.ConfirmReplace = [&](const std::string& question) {
        asked = question;
        return true;
    };
    EXPECT_EQ(RunImport(Request).Outcome, TImportOutcome::Imported);
    EXPECT_EQ(asked, "The table 'Run.db' already exists.\r\nReplace it?");
    EXPECT_EQ(Count("Run"), 2);

    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(Folder)) left.push_back(entry.path().filename());
    // The order of a directory listing is not defined, hence the sort; capitals come before small
    // letters. Dot files are listed too, so a left temporary file would show.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"Run.db", "input.txt", "winner.txt"})) << "no temporary file is left";
}

TEST_F(ImportRunTest, AnImportRemovesTheTemporaryFilesOfKilledImports) {
    WriteInput({Body("A", 0.1, 1, 2, 3)});
    // A process that has ended, and this test's own parent, which runs.
    const pid_t child = ::fork();
    // _exit ends the child at once, without running the rest of the test, exit handlers or a
    // second flush of output buffers copied by fork.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    // The child has been waited for, since until then its id would still name a process and its
    // files could count as those of a live import.
    const std::string gone = std::to_string(child), live = std::to_string(::getppid());
    // The last name is the form of earlier versions, without "-<n>".
    const std::vector<std::string> stale = {"." + std::string("Other.db.") + gone + "-0.part",
                                            ".Other.db." + gone + "-0.part-journal", ".Run.db." + gone + ".part"};
    // One belongs to a process that runs, the other lacks the form of a temporary name. The
    // process id, not the table, decides: the stale files of Other.db go although this run imports
    // Run.
    const std::vector<std::string> kept = {".Other.db." + live + "-0.part", "notes.part"};
    for (const std::string& name : stale) std::ofstream(Folder + "/" + name) << "x";
    for (const std::string& name : kept) std::ofstream(Folder + "/" + name) << "x";

    ASSERT_EQ(RunImport(Request).Outcome, TImportOutcome::Imported);
    for (const std::string& name : stale) EXPECT_FALSE(fs::exists(Folder + "/" + name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(Folder + "/" + name)) << name;
}

TEST_F(ImportRunTest, ReplacingGoesThroughALinkAndLeavesAWriteProtectedTable) {
    WriteInput({Body("A", 0.1, 1, 2, 3), Body("B", 0.1, 1, 2, 3)});
    Request.ConfirmReplace = [](const std::string&) { return true; };
    fs::create_directories(Folder + "/real");
    Request.Definition.TableName = "Real";
    Request.Database = Folder + "/real";
    ASSERT_EQ(RunImport(Request).Outcome, TImportOutcome::Imported);
    // A mode that a new file does not normally get, so finding it afterwards shows that it was
    // taken over from the old table.
    ASSERT_EQ(::chmod((Folder + "/real/Real.db").c_str(), 0640), 0);
    // A relative target is resolved from the folder of the link, not from the working directory.
    fs::create_symlink("real/Real.db", Folder + "/Run.db");

    // The table behind the link is replaced, the link and the permissions stay.
    WriteInput({Body("C", 0.1, 1, 2, 3)});
    Request.Definition.TableName = "Run";
    Request.Database = Folder;
    ASSERT_EQ(RunImport(Request).Outcome, TImportOutcome::Imported);
    EXPECT_TRUE(fs::is_symlink(Folder + "/Run.db"));
    EXPECT_EQ(Count("Run"), 1);
    EXPECT_EQ(fs::status(Folder + "/real/Real.db").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // A write-protected table is not replaced.
    ASSERT_EQ(::chmod((Folder + "/real/Real.db").c_str(), 0444), 0);
    WriteInput({Body("D", 0.1, 1, 2, 3), Body("E", 0.1, 1, 2, 3), Body("F", 0.1, 1, 2, 3)});
    // Agreeing to replace does not override the file's mode. Renaming over a file needs write
    // access only to its folder, so the mode must be looked at by the import itself.
    EXPECT_THROW(RunImport(Request), EFileError);
    EXPECT_EQ(Count("Run"), 1);
}

TEST_F(ImportRunTest, StoppedRunKeepsTheOlderTableAndLeavesNoFile) {
    WriteInput({Body("A", 0.1, 1, 2, 3), Body("B", 0.1, 1, 2, 3)});
    ASSERT_EQ(RunImport(Request).Outcome, TImportOutcome::Imported);
    std::vector<std::string> lines(5000, Body("C", 0.1, 1, 2, 3));
    WriteInput(lines);
    Request.ConfirmReplace = [](const std::string&) { return true; };
    // Stopped at once, after the records, and before the last index.
    for (int askedBeforeStop : {0, 1, 7}) {
        int asked = 0;
        // Says no the given number of times and then yes; with 1 the second question stops the
        // run. The count starts anew in each round.
        Request.StopRequested = [&] { return asked++ >= askedBeforeStop; };
        const TImportResult r = RunImport(Request);
        EXPECT_EQ(r.Outcome, TImportOutcome::Stopped) << askedBeforeStop;
        EXPECT_EQ(r.Message, "The import was stopped.");
        EXPECT_EQ(Count("Run"), 2) << "the older table stays";
        EXPECT_EQ(ListTables(Folder), std::vector<std::string>{"Run.db"});
        for (const auto& entry : fs::directory_iterator(Folder))
            EXPECT_FALSE(entry.path().filename().string().ends_with(".part")) << entry.path();
    }
}

TEST_F(ImportRunTest, UnsafeTableNamesAreRefused) {
    WriteInput({Body("A", 0.1, 1, 2, 3)});
    // A separator would take the file out of the database folder or into another one; the
    // backslash is refused as well. These names end in an exception, not in an outcome.
    for (const char* name : {"../escape", "sub/table", "a\\b"}) {
        Request.Definition.TableName = name;
        EXPECT_THROW(RunImport(Request), ECatalogueError) << name;
    }
    EXPECT_FALSE(fs::exists(fs::path(Folder).parent_path() / "escape.db"));
    // Quotes, blanks and parentheses are allowed and must come through writing and opening
    // unchanged, or Count would find no such table.
    Request.Definition.TableName = "Odd 'name' \"quoted\" (1)";
    EXPECT_EQ(RunImport(Request).Outcome, TImportOutcome::Imported);
    EXPECT_EQ(Count("Odd 'name' \"quoted\" (1)"), 1);
}

TEST_F(ImportRunTest, ImportsTheShippedSample) {
    // Replaces the whole definition of SetUp, including the table name, hence the other name
    // opened below.
    Request.Definition = LoadImportDefinition(KX_SOURCE_DIR "/data/mpcorb.imd");
    Request.InputPath = KX_SOURCE_DIR "/data/mpcorb-sample.dat";
    TImportResult r = RunImport(Request);
    ASSERT_EQ(r.Outcome, TImportOutcome::Imported) << r.Message;
    EXPECT_EQ(r.Counters.Processed, 7113);
    EXPECT_EQ(r.Counters.Ignored, 15);  // 14 header lines and 2002 PD153 without mean anomaly
    EXPECT_EQ(r.Counters.Imported, 7098);

    TCatalogueTable t;
    t.SetDatabase(Folder);
    t.SetTableName("MPC (10000)");
    t.Open();
    EXPECT_EQ(t.RecordCount(), 7098);
    t.SetIndexName("IDXNEA");
    // Under this index the records with an X sort after those with an empty field, so the last one
    // is a near-Earth object.
    t.Last();
    EXPECT_EQ(t.FieldText("ISNEA"), "X");
    EXPECT_EQ(t.FieldText("CLASS"), "Amor");
    t.SetIndexName("IDXNAME");
    // FindNearest searches the index just chosen and need not land on an equal key, so the name is
    // compared as well.
    ASSERT_TRUE(t.FindNearest(std::vector<TKeyValue>{std::string("(1) Ceres")}));
    EXPECT_EQ(t.FieldText("NAME"), "(1) Ceres");
    EXPECT_EQ(t.FieldText("Reference"), "JPL 48");
    EXPECT_EQ(t.FieldText("Computer"), "JPL SBDB");
    EXPECT_EQ(t.FieldNumber("DATE"), 2459800.5);
}

}  // namespace
}  // namespace kestrane
