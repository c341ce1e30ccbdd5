// The rules behind the importer's window, without widgets: the definition as
// entered and as run, "last.imd" on showing and closing, definition files,
// where a relative input file is found, the checks before a run, how a run's
// end is shown, and the question when closing during a run.

#include "importer/ImportFormState.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "catalogue/CatalogueDatabase.h"
#include "foundation/IniFile.h"
#include "importer/ImportPresets.h"
#include "importer/ImportWorker.h"
#include "tests/support/ScriptedPrompter.h"

namespace kestrane {
namespace {

namespace fs = std::filesystem;

// Keeps the request it is given and stays "running" until told otherwise.
class TRecordingWorker : public TImportWorker {
public:
    // Refuses a second request while one runs and keeps the first, so "started" holds only a
    // request that was accepted.
    bool Start(TImportRequest request) override {
        if (running) return false;
        started = std::move(request);
        running = true;
        return true;
    }
    bool Running() const override { return running; }
    // Counts a stop only if a run was under way; a call on an idle worker leaves the count alone,
    // so it tells how many runs were cut short.
    void StopAndWait() override {
        if (running) ++stops;
        running = false;
    }

    std::optional<TImportRequest> started;
    // Tests write this directly: setting it to false plays a run that ended by itself, which
    // leaves the stop count unchanged.
    bool running = false;
    int stops = 0;
};

// Records what the window would redraw, in order.
class TRecordingListener : public TImportFormListener {
public:
    void DefinitionChanged() override { events.push_back("definition"); }
    void CountersChanged() override { events.push_back("counters"); }
    void StatusChanged() override { events.push_back("status"); }
    void RunningChanged() override { events.push_back("running"); }
    void FixedEpochRejected() override { events.push_back("epoch"); }
    void RunEnded() override { events.push_back("ended"); }
    std::vector<std::string> events;
};

// The folder of a test plays the program folder, with the database in db and the user folder in
// user. The form state works on the fixture's own prompter, worker and listener, so a test reads
// from them what was asked, started and redrawn.
class ImportFormStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Folder = (fs::temp_directory_path() / ("kx-ifs-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                     .string();
        fs::remove_all(Folder);
        // Only db is made here. A test that expects a file in the user folder therefore also shows
        // that this folder is made when needed.
        fs::create_directories(Folder + "/db");
        MakeState(true);
    }
    void TearDown() override {
        State.reset();
        fs::remove_all(Folder);
    }
    // Gives a fresh state without a definition file and hooks up the listener again, while
    // prompter, worker and listener keep what they have recorded. With false, "last.imd" is
    // written to the user folder instead of the program folder.
    void MakeState(bool programFolderWritable) {
        State = std::make_unique<TImportFormState>(
            Folder + "/db", TProgramFolders(Folder, Folder + "/user", programFolderWritable), Prompter, Worker);
        State->SetListener(&Listener);
    }
    // Makes missing parent folders and overwrites an existing file. The temporary stream closes at
    // the end of its statement, so the text is in the file before the path is returned.
    std::string Touch(const std::string& name, const std::string& text = "x\n") {
        const std::string path = Folder + "/" + name;
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path) << text;
        return path;
    }

    std::string Folder;
    testing::TScriptedPrompter Prompter;
    TRecordingWorker Worker;
    TRecordingListener Listener;
    // Declared last and so destroyed first: it still refers to the prompter, the worker and the
    // listener above.
    std::unique_ptr<TImportFormState> State;
};

TEST_F(ImportFormStateTest, NamesAreKeptAsTypedAndRunTrimmed) {
    State->SetTableName(" Saved plus ");
    State->SetInputFile("\tinput.txt ");
    EXPECT_EQ(State->Entered().TableName, " Saved plus ") << "typing a space must not lose it";
    // Definition trims what it returns and leaves the entry as typed. The event list below has one
    // event per setter, so reading the definition signals nothing.
    EXPECT_EQ(State->Definition().TableName, "Saved plus");
    EXPECT_EQ(State->Definition().InputFile, "input.txt");
    EXPECT_EQ(Listener.events, (std::vector<std::string>{"definition", "definition"}));
    State->ChooseInputFile("");  // a cancelled dialog still trims the entry
    EXPECT_EQ(State->Entered().InputFile, "input.txt");
    State->ChooseInputFile(" /data/MPCORB.DAT");
    EXPECT_EQ(State->Entered().InputFile, "/data/MPCORB.DAT");
}

TEST_F(ImportFormStateTest, ValuesAreClippedToWhatTheControlsHold) {
    TImportDefinition def;
    // Start 0 lies before the first column and rises to 1; length 65 falls to MaxFieldLength. The
    // epoch field goes the other way round: its start falls and its length rises to 1.
    def.Fields[FieldName] = {0, 65};
    def.Fields[FieldEpoch] = {MaxFieldStart + 1, 0};
    def.MaxRecordCount = MaxRecordLimit + 1;
    def.SemiMajorAxisSource = static_cast<TSemiMajorAxisSource>(7);
    def.DateFormat = static_cast<TDateFormat>(0);
    State->SetDefinition(def);
    const TImportDefinition& shown = State->Entered();
    EXPECT_EQ(shown.Fields[FieldName].Start, 1);
    EXPECT_EQ(shown.Fields[FieldName].Length, MaxFieldLength);
    EXPECT_EQ(shown.Fields[FieldEpoch].Start, MaxFieldStart);
    EXPECT_EQ(shown.Fields[FieldEpoch].Length, 1);
    EXPECT_EQ(shown.MaxRecordCount, MaxRecordLimit);
    EXPECT_EQ(shown.SemiMajorAxisSource, TSemiMajorAxisSource::Direct);
    EXPECT_EQ(shown.DateFormat, TDateFormat::JulianDate);
    State->SetMaxRecordCount(0);
    EXPECT_EQ(State->Entered().MaxRecordCount, 1);
    // 0 above and 6 here both give JulianDate, so a value outside the enumeration goes to one
    // fixed choice, not to the nearest valid one.
    State->SetDateFormat(static_cast<TDateFormat>(6));
    EXPECT_EQ(State->Entered().DateFormat, TDateFormat::JulianDate);
}

TEST_F(ImportFormStateTest, APresetKeepsTheInputFileAndIsRemembered) {
    EXPECT_EQ(State->ChosenPreset(), 0u);
    State->SetInputFile(" comets.txt ");
    State->ApplyPreset(1);
    TImportDefinition expected = ImportPresets()[1].Definition;
    // The preset's own InputFile is empty, so copying its whole definition would wipe the entry;
    // ApplyPreset has to carry the name over.
    EXPECT_EQ(State->Definition().InputFile, "comets.txt");
    EXPECT_EQ(State->Definition().TableName, expected.TableName);
    EXPECT_EQ(State->Definition().CsvColumns, expected.CsvColumns);
    // ApplyPreset counts from 0 and ChosenPreset from 1, because 0 there means that no preset was
    // chosen: index 1 gives 2.
    EXPECT_EQ(State->ChosenPreset(), 2u);
    State->ApplyPreset(ImportPresets().size());  // none such: nothing changes
    EXPECT_EQ(State->ChosenPreset(), 2u);
    EXPECT_EQ(State->Definition().TableName, expected.TableName);
}

TEST_F(ImportFormStateTest, LastDefinitionIsLoadedOnShowAndWrittenOncePerShowing) {
    Touch("last.imd", "[Table]\nTableName=Saved\n[Name]\nStart=7\nLength=20\n");
    State->SetDateFormat(TDateFormat::PackedMPC);
    State->Show();
    EXPECT_EQ(State->Definition().TableName, "Saved");
    EXPECT_EQ(State->Definition().Fields[FieldName].Start, 7);
    EXPECT_EQ(State->Definition().MaxRecordCount, 100000) << "a missing key gives its default";

    State->SetTableName("First");
    EXPECT_TRUE(State->Close());
    // The first Close has written the file, and no further Close writes until the next Show. This
    // later change is therefore lost, and the file keeps "First".
    State->SetTableName("Second");
    EXPECT_TRUE(State->Close());  // the dialog's own way out after the close event
    EXPECT_EQ(TIniFile(Folder + "/last.imd").ReadString("Table", "TableName", ""), "First");
    State->Show();
    EXPECT_EQ(State->Definition().TableName, "First");
    EXPECT_TRUE(Prompter.Asked.empty());
    EXPECT_TRUE(Prompter.Errors.empty());
}

TEST_F(ImportFormStateTest, AReadOnlyProgramFolderKeepsLastDefinitionInTheUserFolder) {
    Touch("last.imd", "[Table]\nTableName=Shipped\n");
    // The folder can in fact be written; the flag alone sends the writing to the user folder. Show
    // still reads the shipped file, as the user folder has none yet.
    MakeState(false);
    State->Show();
    EXPECT_EQ(State->Definition().TableName, "Shipped");
    State->SetTableName("Mine");
    EXPECT_TRUE(State->Close());
    EXPECT_EQ(TIniFile(Folder + "/user/last.imd").ReadString("Table", "TableName", ""), "Mine");
    EXPECT_EQ(TIniFile(Folder + "/last.imd").ReadString("Table", "TableName", ""), "Shipped");
}

TEST_F(ImportFormStateTest, ALastDefinitionThatCannotBeWrittenIsReportedAndTheWindowCloses) {
    fs::create_directories(Folder + "/last.imd");  // a folder in the file's place
    State->Show();
    EXPECT_TRUE(State->Close());
    // One error for showing and closing together. Close still returns true, so a file that cannot
    // be written does not hold the window open.
    EXPECT_EQ(Prompter.Errors.size(), 1u);
}

TEST_F(ImportFormStateTest, DefinitionFilesGetTheirExtensionAndCancellingChangesNothing) {
    State->SetTableName("Mine");
    State->SaveDefinitionFile(Folder + "/mine");
    EXPECT_TRUE(fs::exists(Folder + "/mine.imd"));
    EXPECT_EQ(State->DefinitionFile(), Folder + "/mine.imd");
    State->SaveDefinitionFile("");
    State->OpenDefinitionFile("");
    EXPECT_EQ(State->DefinitionFile(), Folder + "/mine.imd");
    State->SetTableName("Other");
    State->OpenDefinitionFile(Folder + "/mine.imd");
    EXPECT_EQ(State->Definition().TableName, "Mine");
}

// A relative input file is found beside the definition file last opened or
// saved, else in the program's folder.
TEST_F(ImportFormStateTest, RelativeInputFilesAreFoundBesideTheDefinition) {
    struct TCase {
        std::string definitionFile;  // saved before, empty for none
        std::string input;
        std::string expected;
    };
    const std::vector<TCase> cases = {
        {"", "input.txt", Folder + "/input.txt"},
        {"", "/abs/input.txt", "/abs/input.txt"},
        {"", "", ""},
        {Folder + "/defs/a.imd", "input.txt", Folder + "/defs/input.txt"},
        {Folder + "/defs/a.imd", "../x/input.txt", Folder + "/defs/../x/input.txt"},
    };
    for (const TCase& c : cases) {
        // A fresh state for each case, or the definition file saved in one would decide the folder
        // for the next.
        MakeState(true);
        if (!c.definitionFile.empty()) {
            fs::create_directories(fs::path(c.definitionFile).parent_path());
            State->SaveDefinitionFile(c.definitionFile);
        }
        State->SetInputFile(" " + c.input + " ");
        // Paths compare part by part and ".." is not resolved, so the "../x" case expects a plain
        // join with the definition's folder, not a normalised path.
        EXPECT_EQ(fs::path(State->InputPath()), fs::path(c.expected)) << c.input;
    }
}

TEST_F(ImportFormStateTest, TheChecksBeforeARunAskInTheOrderOfTheRun) {
    State->SetInputFile("missing.txt");
    State->StartImport();
    Touch("input.txt");
    State->SetInputFile("input.txt");
    State->SetTableName("  ");
    State->StartImport();
    EXPECT_EQ(Prompter.Informed,
              (std::vector<std::string>{"The input file does not exist.", "You must specify a table name."}));
    EXPECT_FALSE(Worker.started);

    // An existing table: No starts nothing, Yes starts a run that replaces it.
    Touch("db/Small.db");
    // Small.db holds only "x", so the question depends on the file being there, not on its being a
    // table.
    State->SetTableName("Small");
    Prompter.AnswerNext(false);
    State->StartImport();
    EXPECT_FALSE(Worker.started);
    Prompter.AnswerNext(true);
    Listener.events.clear();
    State->StartImport();
    EXPECT_EQ(Prompter.Asked, std::vector<std::string>(2, "The table 'Small.db' already exists.\r\nReplace it?"));
    ASSERT_TRUE(Worker.started);
    EXPECT_EQ(Worker.started->InputPath, Folder + "/input.txt");
    EXPECT_EQ(Worker.started->Database, Folder + "/db");
    EXPECT_EQ(Worker.started->Definition.TableName, "Small");
    EXPECT_TRUE(Worker.started->ConfirmReplace("again?")) << "the user has answered already";
    EXPECT_EQ(Listener.events, (std::vector<std::string>{"counters", "status", "running"}));
    EXPECT_TRUE(State->Running());

    // While it runs, "start" does nothing.
    Worker.started.reset();
    State->StartImport();
    EXPECT_FALSE(Worker.started);
    // The table file is still there, so going through the checks again would have asked a third
    // time.
    EXPECT_EQ(Prompter.Asked.size(), 2u);
}

TEST_F(ImportFormStateTest, HowARunEndedIsShownAndTold) {
    const std::string limit = RecordLimitNote(5);
    struct TCase {
        TImportOutcome outcome;
        std::string message;
        bool limitReached;
        std::string status;    // the line under the counters
        std::string informed;  // the message box; empty for none
        bool epochFocused;
    };
    // An ordinary import shows neither line nor box; a reached limit and a file without matches
    // show both; a stop shows only the line; an invalid epoch shows only the box and moves the
    // focus to its field.
    const std::vector<TCase> cases = {
        {TImportOutcome::Imported, "", false, "", "", false},
        {TImportOutcome::Imported, limit, true, "The import " + limit + ".", "The import " + limit + ".", false},
        {TImportOutcome::Stopped, "The import was stopped.", false, "The import was stopped.", "", false},
        {TImportOutcome::InvalidEpoch, "The epoch value is not valid.", false, "", "The epoch value is not valid.",
         true},
        {TImportOutcome::NothingMatched, "No line matched.", false, "No line matched.", "No line matched.", false},
    };
    Touch("input.txt");
    State->SetInputFile("input.txt");
    State->SetTableName("T");
    for (const TCase& c : cases) {
        State->StartImport();  // clears the line of the run before
        ASSERT_TRUE(Worker.running);
        Worker.running = false;  // the worker has ended when it reports the end
        Prompter.Informed.clear();
        Listener.events.clear();
        TImportResult result;
        result.Outcome = c.outcome;
        result.Message = c.message;
        result.LimitReached = c.limitReached;
        result.Counters = {7, 2, 5};
        State->RunEnded(result);
        EXPECT_EQ(State->Counters().Imported, 5);
        // InvalidEpoch expects an empty line right after the stopped run left one, so a start that
        // did not clear the status would show here.
        EXPECT_EQ(State->Status(), c.status) << c.message;
        EXPECT_EQ(Prompter.Informed,
                  c.informed.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.informed});
        const auto& e = Listener.events;
        EXPECT_EQ(std::count(e.begin(), e.end(), "epoch"), c.epochFocused ? 1 : 0) << c.message;
        ASSERT_FALSE(e.empty());
        EXPECT_EQ(e.back(), "ended");
    }
    State->RunFailed("disk full");
    EXPECT_EQ(Prompter.Errors, std::vector<std::string>{"disk full"});
    EXPECT_EQ(Listener.events.back(), "ended");
}

TEST_F(ImportFormStateTest, ClosingDuringARunAsksOnceAndStopsIt) {
    Touch("input.txt");
    State->Show();
    State->SetInputFile("input.txt");
    State->SetTableName("T");
    State->StartImport();
    ASSERT_TRUE(State->Running());
    Prompter.AnswerNext(false);
    EXPECT_FALSE(State->Close()) << "No keeps the window and the run";
    EXPECT_TRUE(State->Running());
    // Close has returned before writing, so the one write of this showing is still to come.
    EXPECT_FALSE(fs::exists(Folder + "/last.imd"));
    Prompter.AnswerNext(true);
    EXPECT_TRUE(State->Close());
    EXPECT_FALSE(State->Running());
    EXPECT_EQ(Worker.stops, 1);
    EXPECT_EQ(Prompter.Asked.size(), 2u);
    EXPECT_TRUE(Prompter.Asked[1].starts_with("An import is running. Stop it and close the window?"));
    EXPECT_TRUE(fs::exists(Folder + "/last.imd"));

    // Shown again and closed by a termination signal: no question.
    State->Show();
    // Show has read "last.imd" back, which holds input.txt and T from the close above, so the
    // start passes its checks with nothing entered again.
    State->StartImport();
    ASSERT_TRUE(State->Running());
    State->CloseWithoutAsking();
    EXPECT_TRUE(State->Close());
    EXPECT_FALSE(State->Running());
    EXPECT_EQ(Prompter.Asked.size(), 2u);
    EXPECT_TRUE(Prompter.Unexpected.empty());
}

}  // namespace
}  // namespace kestrane
