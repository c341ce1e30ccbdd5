// The importer's window "import data": enabling rules, definition files,
// "last.imd", and the run on its own thread with the counters.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "catalogue/CatalogueDatabase.h"
#include "catalogue/CatalogueTable.h"
#include "foundation/IniFile.h"
#include "importer/ImportPresets.h"
#include "importer/qt/ASCIIImportForm.h"
#include "tests/support/ScriptedPrompter.h"

namespace kestrane {
namespace {

namespace fs = std::filesystem;

// Each test works on a real window with a folder of its own, which serves as program folder and
// holds the tables in "db". Questions and messages go to the scripted prompter, so no test waits
// for a person.
class ImportWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's files.
        Folder = (fs::temp_directory_path() / ("kx-imw-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                     .string();
        // An earlier run with the same process id may have stopped before TearDown; its tables
        // would change what these tests find.
        fs::remove_all(Folder);
        fs::create_directories(Folder + "/db");
        // The last argument says whether the program folder can be written to. With true,
        // "last.imd" is kept there; the read-only test below passes false.
        Form = std::make_unique<TASCIIImportForm>(Folder + "/db", TProgramFolders(Folder, Folder + "/user", true));
        Form->SetPrompter(&Prompter);
    }
    void TearDown() override {
        // The window goes first, so that it no longer uses the folder when the files are deleted.
        Form.reset();
        fs::remove_all(Folder);
    }

    template <typename T>
    T* Child(const char* name) {
        // The search goes by object name and type through all levels of the window. T must be the
        // widget's class or one of its bases.
        T* child = Form->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // A row is a label and two spin boxes that must switch together. The label's state is
    // returned, and a spin box that differs from it is reported with the section's name.
    bool RowEnabled(const std::string& section) {
        const bool label = Child<QLabel>(("L" + section).c_str())->isEnabled();
        EXPECT_EQ(label, Child<QSpinBox>(("SE" + section + "Start").c_str())->isEnabled()) << section;
        EXPECT_EQ(label, Child<QSpinBox>(("SE" + section + "Length").c_str())->isEnabled()) << section;
        return label;
    }
    // A check box or radio button reacts to clicks on its box and caption only.
    void Tick(const char* name) {
        QWidget* w = Child<QWidget>(name);
        // Six pixels from the left edge lands on the box itself. The centre, where mouseClick aims
        // by default, may lie to the right of a short caption and would then do nothing.
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
    }
    std::vector<std::string> CounterTexts() {
        return {Child<QLabel>("LProcessed")->text().toStdString(), Child<QLabel>("LIgnored")->text().toStdString(),
                Child<QLabel>("LImported")->text().toStdString()};
    }

    // `good` usable lines of the test layout, then one with e = 1 (ignored).
    std::string WriteInput(int good) {
        const std::string path = Folder + "/input.txt";
        std::ofstream out(path);
        // The loop includes k == good, so WriteInput(12) writes 13 lines, of which the last is the
        // unusable one. Every call replaces the same input.txt.
        for (int k = 0; k <= good; ++k) {
            // Eight fields of ten characters make 80, which leaves room for the closing zero. The
            // padding to ten matters, because Layout finds the fields by column alone.
            char line[128];
            std::snprintf(line, sizeof line, "%-10s%-10.4f%-10.4f%-10.4f%-10.4f%-10.4f%-10.4f%-10.1f",
                          ("B" + std::to_string(k)).c_str(), k == good ? 1.0 : 0.1, 10.0, 20.0, 2.5, 30.0, 40.0,
                          2459800.5);
            out << line << '\n';
        }
        return path;
    }
    // A definition for that layout: name 1-10, e 11-20, i 21-30, node 31-40,
    // a 41-50, longitude of perihelion 51-60, M 61-70, epoch 71-80.
    TImportDefinition Layout(const std::string& input, const std::string& table) {
        TImportDefinition def;
        def.InputFile = input;
        def.TableName = table;
        // The entries follow the order of the import fields, and there must be one for each of
        // them. Fields this layout lacks get column 1 as a filler. A new field in the middle of
        // that order would shift the later starts.
        const int starts[] = {1, 11, 21, 41, 1, 1, 31, 1, 51, 1, 61, 71, 1, 1, 1};
        for (int f = 0; f < ImportFieldCount; ++f) def.Fields[static_cast<std::size_t>(f)] = {starts[f], 10};
        return def;
    }
    // The table is opened anew from the folder, so the number comes from what was really written
    // and not from the window's counters.
    std::int64_t Count(const std::string& table) {
        TCatalogueTable t;
        t.SetDatabase(Folder + "/db");
        t.SetTableName(table);
        t.Open();
        return t.RecordCount();
    }
    void RunToEnd() {
        // The spy must exist before the click, or an end signalled during the click would be
        // missed.
        QSignalSpy ended(Form.get(), &TASCIIImportForm::importEnded);
        QTest::mouseClick(Child<QPushButton>("BStart"), Qt::LeftButton);
        // A start that was refused, or a run that is already over, sends no further signal, and
        // waiting for one would last the full minute and then fail. The wait itself keeps the
        // event loop going while the import thread works.
        if (Form->Running()) {
            ASSERT_TRUE(ended.wait(60000));
        }
    }

    std::string Folder;
    // Members are destroyed in reverse order, so the prompter, declared before the window,
    // outlives the window that holds its address.
    testing::TScriptedPrompter Prompter;
    std::unique_ptr<TASCIIImportForm> Form;
};

// The combo boxes choose where an element comes from, and only the rows that source needs stay
// enabled. The test changes one source after another without going back, so later checks build on
// earlier choices.
TEST_F(ImportWindowTest, EnablingRulesFollowSourcesFlagsAndDateFormat) {
    Form->show();
    EXPECT_EQ(Form->windowTitle(), "import data");
    EXPECT_TRUE(RowEnabled("SemiMajorAxis"));
    EXPECT_FALSE(RowEnabled("DailyMotion"));
    EXPECT_FALSE(RowEnabled("Reference"));
    // Semi-major axis, perihelion distance and daily motion are alternatives: choosing one source
    // switches the rows of the other two off.
    Child<QComboBox>("CBSemiMajorAxis")->setCurrentIndex(2);  // "calculated from daily motion"
    EXPECT_FALSE(RowEnabled("SemiMajorAxis"));
    EXPECT_FALSE(RowEnabled("DistPerihelion"));
    EXPECT_TRUE(RowEnabled("DailyMotion"));
    Child<QComboBox>("CBLonPerihelion")->setCurrentIndex(1);
    EXPECT_TRUE(RowEnabled("ArgPerihelion"));
    EXPECT_FALSE(RowEnabled("LonPerihelion"));
    // The time of perihelion passage stands in for both the mean anomaly and its epoch, so one
    // choice disables two rows.
    Child<QComboBox>("CBMeanLongEpoch")->setCurrentIndex(1);
    EXPECT_TRUE(RowEnabled("PerihelionPass"));
    EXPECT_FALSE(RowEnabled("MeanAnomaly"));
    EXPECT_FALSE(RowEnabled("Epoch"));
    Tick("CBReference");
    EXPECT_TRUE(RowEnabled("Reference"));
    // Ticking one optional field must not enable its neighbour.
    EXPECT_FALSE(RowEnabled("Computer"));

    auto* fixed = Child<QLineEdit>("EFixedEpoch");
    EXPECT_FALSE(fixed->isEnabled());
    Tick("RBFixed");
    EXPECT_TRUE(fixed->isEnabled());
    Tick("RBPacked");
    EXPECT_FALSE(fixed->isEnabled());
    EXPECT_EQ(Form->Definition().DateFormat, TDateFormat::PackedMPC);

    auto* limit = Child<QSpinBox>("SEMaxRecords");
    EXPECT_EQ(limit->maximum(), 10000000);
    // 10000 is the window's own start value, seen here because no "last.imd" exists. A definition
    // file that lacks the entry gives 100000 instead, as the next test shows.
    EXPECT_EQ(limit->value(), 10000);
    EXPECT_EQ(CounterTexts(), (std::vector<std::string>{"0 lines processed", "0 lines ignored", "0 records imported"}));
}

TEST_F(ImportWindowTest, LastDefinitionIsLoadedOnShowAndSavedOnClose) {
    // A definition without "Options": limit 100000 and "julian date".
    {
        std::ofstream out(Folder + "/last.imd");
        out << "[Table]\nTableName=Saved\n[Name]\nStart=7\nLength=20\n";
    }
    // This choice is made before the window is shown, so that JulianDate below proves that loading
    // resets the format even when the file does not mention it.
    Form->findChild<QRadioButton*>("RBPacked")->setChecked(true);
    Form->show();
    TImportDefinition def = Form->Definition();
    EXPECT_EQ(def.TableName, "Saved");
    EXPECT_EQ(def.Fields[FieldName].Start, 7);
    EXPECT_EQ(def.MaxRecordCount, 100000);
    EXPECT_EQ(def.DateFormat, TDateFormat::JulianDate);

    // The keys are typed behind the loaded "Saved" and leave "Saved plus " with a blank at the
    // end; the saved name has lost that blank.
    QTest::keyClicks(Child<QLineEdit>("ETableName"), " plus ");
    Tick("RBFixed");
    // An epoch that is no number does not keep the window from closing; it is saved as -1.
    Child<QLineEdit>("EFixedEpoch")->setText("abc");
    Child<QSpinBox>("SEMaxRecords")->setValue(1500000);
    QTest::mouseClick(Child<QPushButton>("BExit"), Qt::LeftButton);
    EXPECT_FALSE(Form->isVisible());
    const TIniFile saved(Folder + "/last.imd");
    EXPECT_EQ(saved.ReadString("Table", "TableName", ""), "Saved plus");
    EXPECT_EQ(saved.ReadString("Options", "FixedEpoch", ""), "-1");
    EXPECT_EQ(saved.ReadInteger("Options", "MaxRecordCount", 0), 1500000);
    // 5 is the number under which the fixed date, ticked above, is stored.
    EXPECT_EQ(saved.ReadInteger("Options", "EpochFormat", 0), 5);
}

// The shipped file in the program folder serves as a start value only. Closing writes to the user
// folder, and from then on the user's copy is preferred.
TEST_F(ImportWindowTest, AReadOnlyProgramFolderKeepsLastDefinitionInTheUserFolder) {
    {
        std::ofstream out(Folder + "/last.imd");
        out << "[Table]\nTableName=Shipped\n";
    }
    // This replaces the window made in SetUp, so the prompter has to be set again.
    Form = std::make_unique<TASCIIImportForm>(Folder + "/db", TProgramFolders(Folder, Folder + "/user", false));
    Form->SetPrompter(&Prompter);
    Form->show();
    EXPECT_EQ(Form->Definition().TableName, "Shipped");  // the user has no copy yet

    Child<QLineEdit>("ETableName")->setText("Mine");
    QTest::mouseClick(Child<QPushButton>("BExit"), Qt::LeftButton);
    EXPECT_EQ(TIniFile(Folder + "/user/last.imd").ReadString("Table", "TableName", ""), "Mine");
    // The shipped definition must be unchanged after the user's own has been saved.
    EXPECT_EQ(TIniFile(Folder + "/last.imd").ReadString("Table", "TableName", ""), "Shipped");

    // Shown again, the window takes the user's copy.
    Form->show();
    // "last.imd" is read each time the window is shown, not just when it is created.
    EXPECT_EQ(Form->Definition().TableName, "Mine");
    EXPECT_TRUE(Prompter.Errors.empty());
}

TEST_F(ImportWindowTest, DefinitionFilesAndInputFileThroughTheirDialogs) {
    Form->show();
    std::string next;
    std::vector<TASCIIImportForm::TFileKind> kinds;
    // The chooser replaces the file dialogs. It captures "next" by reference, so each step below
    // sets the answer before it clicks the button.
    Form->SetFileChooser(
        [&](QWidget*, TASCIIImportForm::TFileKind kind, const std::string& folder, const std::string&) {
            kinds.push_back(kind);
            EXPECT_EQ(folder, Folder + "/");  // the program folder
            return next;
        });
    Child<QLineEdit>("ETableName")->setText("Mine");
    next = Folder + "/mine";  // no extension typed
    QTest::mouseClick(Child<QPushButton>("BSave"), Qt::LeftButton);
    // The extension .imd is added to the typed name.
    EXPECT_TRUE(fs::exists(Folder + "/mine.imd"));
    // A different name is put in first, so that "Mine" can only come back from the file.
    Child<QLineEdit>("ETableName")->setText("Other");
    next = Folder + "/mine.imd";
    QTest::mouseClick(Child<QPushButton>("BOpen"), Qt::LeftButton);
    EXPECT_EQ(Form->Definition().TableName, "Mine");
    next = "";  // cancelled: nothing changes
    QTest::mouseClick(Child<QPushButton>("BOpen"), Qt::LeftButton);
    EXPECT_EQ(Form->Definition().TableName, "Mine");
    next = Folder + "/input.txt";
    QTest::mouseClick(Child<QPushButton>("BInputFile"), Qt::LeftButton);
    EXPECT_EQ(Form->Definition().InputFile, Folder + "/input.txt");
    using K = TASCIIImportForm::TFileKind;
    // The cancelled dialog is recorded as well, which is why OpenDefinition appears twice.
    EXPECT_EQ(kinds, (std::vector<K>{K::SaveDefinition, K::OpenDefinition, K::OpenDefinition, K::Input}));
    EXPECT_TRUE(Prompter.Errors.empty());
}

TEST_F(ImportWindowTest, RunFromTheWindowCountsAndWritesTheTable) {
    Form->show();
    EXPECT_EQ(Child<QLineEdit>("ETableFolder")->text().toStdString(), Folder + "/db");
    EXPECT_TRUE(Child<QLineEdit>("ETableFolder")->isReadOnly());
    EXPECT_FALSE(Child<QLabel>("LStatus")->isVisible());
    // The file has 13 lines and the unusable one is the last. With a limit of 5 the run never
    // reaches it, hence no ignored line in the first count.
    TImportDefinition def = Layout(WriteInput(12), "Small");
    def.MaxRecordCount = 5;
    Form->SetDefinition(def);
    RunToEnd();
    EXPECT_EQ(CounterTexts(), (std::vector<std::string>{"5 lines processed", "0 lines ignored", "5 records imported"}));
    EXPECT_EQ(Count("Small"), 5);
    const std::string note = "The import stopped at the record limit of 5; the rest of the file was not read.";
    // Reaching the limit is reported in a message and also stays visible in the status line.
    EXPECT_EQ(Prompter.Informed, std::vector<std::string>{note});
    EXPECT_EQ(Child<QLabel>("LStatus")->text().toStdString(), note);
    EXPECT_TRUE(Child<QLabel>("LStatus")->isVisible());

    // Again without a limit, replacing the table after the question.
    Child<QSpinBox>("SEMaxRecords")->setValue(100);
    // The answer is queued before the click, because the question comes up while the click is
    // being handled.
    Prompter.AnswerNext(true);
    RunToEnd();
    EXPECT_EQ(Prompter.Asked, std::vector<std::string>{"The table 'Small.db' already exists.\r\nReplace it?"});
    // The counters start again from 0 for the second run: 13 lines are 12 records and the one with
    // e = 1.
    EXPECT_EQ(CounterTexts(),
              (std::vector<std::string>{"13 lines processed", "1 lines ignored", "12 records imported"}));
    EXPECT_EQ(Count("Small"), 12);
    EXPECT_EQ(Prompter.Informed.size(), 1u) << "the whole file was read";
    // The note of the first run must be gone, or it would seem to describe this one.
    EXPECT_TRUE(Child<QLabel>("LStatus")->text().isEmpty());
    EXPECT_FALSE(Child<QLabel>("LStatus")->isVisible());
    // No: the table stays and no run starts.
    Prompter.AnswerNext(false);
    QTest::mouseClick(Child<QPushButton>("BStart"), Qt::LeftButton);
    EXPECT_FALSE(Form->Running());
    EXPECT_EQ(Count("Small"), 12);
}

// A built-in definition is chosen next to "open file": the fields, sources
// and date format are set, the input file stays, and the run needs no typing.
TEST_F(ImportWindowTest, APresetFillsTheDefinitionAndImportsTheCometFile) {
    Form->show();
    auto* presets = Child<QComboBox>("CBPreset");
    // Entry 0 is not a preset, so the box counts one higher than ImportPresets: the comets are
    // entry 2 here but preset 1 there.
    ASSERT_EQ(presets->count(), 4);
    EXPECT_EQ(presets->itemText(2).toStdString(), "MPC comets (CometEls.txt)");
    const std::string comets = KX_SOURCE_DIR "/tests/data/importer/CometEls-sample.txt";
    Child<QLineEdit>("EInputFile")->setText(QString::fromStdString(comets));
    presets->setFocus();
    QTest::keyClick(presets, Qt::Key_Down);  // the first preset
    QTest::keyClick(presets, Qt::Key_Down);  // the comets
    EXPECT_EQ(presets->currentIndex(), 2);
    // A combo box reports "activated" only for a user's choice; keys on a closed box do so.
    const TImportDefinition def = Form->Definition();
    EXPECT_EQ(def.InputFile, comets);
    EXPECT_EQ(def.TableName, "Comets");
    EXPECT_EQ(def.Fields[FieldName].Start, 103);
    EXPECT_EQ(def.SemiMajorAxisSource, TSemiMajorAxisSource::FromPerihelionDistance);
    EXPECT_EQ(def.MeanAnomalySource, TMeanAnomalySource::FromPerihelionPassage);
    EXPECT_TRUE(Child<QRadioButton>("RBDateDecimal")->isChecked());
    EXPECT_TRUE(RowEnabled("DistPerihelion"));
    EXPECT_TRUE(RowEnabled("PerihelionPass"));
    EXPECT_FALSE(RowEnabled("SemiMajorAxis"));
    // The preset also sets the record limit, to the highest value allowed.
    EXPECT_EQ(Child<QSpinBox>("SEMaxRecords")->value(), MaxRecordLimit);
    RunToEnd();
    EXPECT_EQ(CounterTexts(), (std::vector<std::string>{"6 lines processed", "0 lines ignored", "6 records imported"}));
    EXPECT_EQ(Count("Comets"), 6);  // the hyperbola and the parabola as well

    // The CSV preset keeps its column names through "last.imd".
    Form->ApplyPreset(2);
    // ApplyPreset counts from 0, so 2 is the third preset and the last entry of the box.
    EXPECT_FALSE(Form->Definition().CsvColumns.empty());
    Form->close();
    TImportDefinition reread;
    // The definition read back starts out fresh, so its column names can only come from the file
    // written on closing.
    LoadImportDefinition(TIniFile(Folder + "/last.imd"), reread);
    EXPECT_EQ(reread.CsvColumns, ImportPresets()[2].Definition.CsvColumns);
}

// The input file is named without a folder, and the run must look for it beside the definition
// rather than in the program folder, which here is the temporary one. The table still goes to the
// test's own "db".
TEST_F(ImportWindowTest, TheShippedDefinitionImportsItsSampleBesideIt) {
    Form->show();
    Form->SetFileChooser([](QWidget*, TASCIIImportForm::TFileKind, const std::string&, const std::string&) {
        return std::string(KX_SOURCE_DIR "/data/mpcorb.imd");
    });
    QTest::mouseClick(Child<QPushButton>("BOpen"), Qt::LeftButton);
    EXPECT_EQ(Form->Definition().InputFile, "mpcorb-sample.dat") << "relative to the definition file";
    RunToEnd();
    // Every line is accounted for: 7098 + 15 = 7113.
    EXPECT_EQ(CounterTexts(),
              (std::vector<std::string>{"7113 lines processed", "15 lines ignored", "7098 records imported"}));
    // The table name contains blanks and brackets, so this also checks that such a name can be
    // written and opened again.
    EXPECT_EQ(Count("MPC (10000)"), 7098);
}

// Each start fails for a different reason, and each must give exactly one message, in the order of
// the attempts.
TEST_F(ImportWindowTest, RefusalsAreShownAndNothingIsWritten) {
    Form->show();
    Form->SetDefinition(Layout(Folder + "/missing.txt", "T"));
    QTest::mouseClick(Child<QPushButton>("BStart"), Qt::LeftButton);
    Form->SetDefinition(Layout(WriteInput(2), ""));
    QTest::mouseClick(Child<QPushButton>("BStart"), Qt::LeftButton);
    TImportDefinition def = Layout(WriteInput(2), "T");
    def.DateFormat = TDateFormat::FixedJD;
    def.FixedEpochText = "abc";
    Form->SetDefinition(def);
    // RunToEnd suits this case whether the epoch is refused at once or only after the run has
    // begun.
    RunToEnd();
    // A file in UTF-16: no line matches the definition.
    const std::string utf16 = Folder + "/utf16.txt";
    {
        std::ifstream in(WriteInput(2), std::ios::binary);
        std::ofstream out(utf16, std::ios::binary);
        // These two bytes mark UTF-16 with the low byte first. Each character then takes two
        // bytes, so the eccentricity, at characters 11 to 20, begins at byte 23 instead of 11 and
        // the columns no longer fit.
        out << "\xFF\xFE";
        for (char ch; in.get(ch);) out << ch << '\0';
    }
    Form->SetDefinition(Layout(utf16, "T"));
    RunToEnd();
    // ASSERT is needed here, since the lines below index the list.
    ASSERT_EQ(Prompter.Informed.size(), 4u);
    EXPECT_EQ(Prompter.Informed[0], "The input file does not exist.");
    EXPECT_EQ(Prompter.Informed[1], "You must specify a table name.");
    EXPECT_EQ(Prompter.Informed[2], "The epoch value is not valid.");
    EXPECT_TRUE(Prompter.Informed[3].starts_with("No line of the input file matched the definition"))
        << Prompter.Informed[3];
    EXPECT_EQ(Child<QLabel>("LStatus")->text().toStdString(), Prompter.Informed[3]);
    // Neither a refused start nor a run without a usable line may leave a table behind, not even
    // an empty one.
    EXPECT_TRUE(ListTables(Folder + "/db").empty());
}

TEST_F(ImportWindowTest, ClosingDuringARunStopsItAndKeepsTheOlderTable) {
    Form->show();
    Form->SetDefinition(Layout(WriteInput(3), "Kept"));
    RunToEnd();
    ASSERT_EQ(Count("Kept"), 3);

    // 200001 lines keep the import busy while the test clicks and closes. The limit lies above
    // that number, so the run cannot end early by reaching it.
    TImportDefinition big = Layout(WriteInput(200000), "Kept");
    big.MaxRecordCount = 1000000;
    Form->SetDefinition(big);
    // This Yes answers the question about replacing "Kept", which exists from the first run.
    Prompter.AnswerNext(true);
    QTest::mouseClick(Child<QPushButton>("BStart"), Qt::LeftButton);
    ASSERT_TRUE(Form->Running());
    EXPECT_FALSE(Child<QPushButton>("BStart")->isEnabled()) << "no second run";
    Form->StartImport();  // ignored while running
    // The one question so far is the one about the table; the second start neither asked nor did
    // anything else.
    EXPECT_EQ(Prompter.Asked.size(), 1u);
    // Closing asks first; No keeps the window and the run.
    Prompter.AnswerNext(false);
    Form->close();
    ASSERT_EQ(Prompter.Asked.size(), 2u);
    EXPECT_TRUE(Prompter.Asked[1].starts_with("An import is running. Stop it and close the window?"));
    EXPECT_TRUE(Form->isVisible());
    EXPECT_TRUE(Form->Running());
    Prompter.AnswerNext(false);
    // Escape reaches a dialog by another way than close(), so it needs its own check that a run is
    // not dropped silently.
    QTest::keyClick(Form.get(), Qt::Key_Escape);  // the dialog's own way out asks as well
    EXPECT_EQ(Prompter.Asked.size(), 3u);
    EXPECT_TRUE(Form->Running());
    Prompter.AnswerNext(true);
    Form->close();
    EXPECT_EQ(Prompter.Asked.size(), 4u) << "asked once per close";
    EXPECT_FALSE(Form->isVisible());
    // The run must already be over when close() returns; the test does not wait for it here.
    EXPECT_FALSE(Form->Running());
    EXPECT_TRUE(Prompter.Unexpected.empty());
    // Although replacing was agreed to, the three older records survive, because the run was
    // stopped before it was complete.
    EXPECT_EQ(Count("Kept"), 3);
    EXPECT_EQ(ListTables(Folder + "/db"), std::vector<std::string>{"Kept.db"});
    // No half-written file may stay in the table folder either.
    for (const auto& entry : fs::directory_iterator(Folder + "/db"))
        EXPECT_FALSE(entry.path().filename().string().ends_with(".part")) << entry.path();
}

// A logout or a termination signal closes the window with no one to answer.
TEST_F(ImportWindowTest, ClosingWithoutAskingStopsARunAtOnce) {
    Form->show();
    TImportDefinition big = Layout(WriteInput(200000), "Gone");
    big.MaxRecordCount = 1000000;
    Form->SetDefinition(big);
    // No table "Gone" exists yet, so starting asks nothing, and the empty list of questions below
    // covers both the start and the closing.
    QTest::mouseClick(Child<QPushButton>("BStart"), Qt::LeftButton);
    ASSERT_TRUE(Form->Running());
    Form->CloseWithoutAsking();
    EXPECT_TRUE(Prompter.Asked.empty());
    // No waiting comes before this check: the call itself has to stop the run before it returns.
    EXPECT_FALSE(Form->Running());
    EXPECT_FALSE(Form->isVisible());
    EXPECT_TRUE(ListTables(Folder + "/db").empty());
}

}  // namespace
}  // namespace kestrane
