// The catalogue's windows driven as a user would: the data files dialog, the
// table-name and search dialogs, the index-building window and the selection
// window with its grid.

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <fstream>

#include "catalogue/IndexBuilding.h"
#include "catalogue/RecordElements.h"
#include "catalogue/qt/AllElementsLoader.h"
#include "catalogue/qt/CatalogueGridModel.h"
#include "catalogue/qt/CreateIdxForm.h"
#include "catalogue/qt/DataFilesDlg.h"
#include "catalogue/qt/SearchDlg.h"
#include "catalogue/qt/SelectObjectForm.h"
#include "catalogue/qt/TableNameDlg.h"
#include "foundation/qt/ErrorBoundary.h"
#include "tests/catalogue/CatalogueFixture.h"
#include "tests/support/ScriptedPrompter.h"

namespace kestrane {
namespace {

// Drives the catalogue's dialogs and its selection window with synthetic clicks and keystrokes,
// against small tables made in the fixture's folder. The base fixture makes a table of six known
// bodies, finds child widgets by object name and sends error boxes to a scripted prompter, whose
// log the tests then read. A derived fixture adds one selection window: its tests open a table
// first, then click titles, rows and buttons and read the outcome through the grid's model. Nested
// dialogs, the folder chooser and the importer are replaced by callbacks, which have to be set
// before the click that uses them. Results on disk are checked by opening the table again with a
// separate object.
class CatalogueWindows : public testing::CatalogueFolder {
protected:
    void SetUp() override {
        CatalogueFolder::SetUp();
        // The prompter is installed by address for code that is given no prompter of its own.
        // Notices as well as errors arrive here: the selection window's "was not found" message is
        // read from it although no test hands that window a prompter.
        SetErrorPrompter(&Prompter);
    }
    void TearDown() override {
        // Prompter is a member and dies with the fixture, so the installed pointer is cleared
        // first. Otherwise the next test in the process could report through an object that no
        // longer exists.
        SetErrorPrompter(nullptr);
        CatalogueFolder::TearDown();
    }

    // A table of six bodies; with `indexes` false it has the primary index only.
    void MakeBodies(const std::string& name, bool indexes = true) {
        // The first entry of CatalogueIndexes is the primary index. Passing a span of that one
        // entry gives a table that can be read in key order but lacks the secondary indexes, which
        // is where the rebuilding tests have to start.
        CreateTable(Folder, name, FullCatalogueFields(),
                    indexes ? std::span(CatalogueIndexes) : std::span(CatalogueIndexes).first(1));
        TCatalogueTable t;
        t.SetDatabase(Folder);
        t.SetTableName(name);
        t.Open();
        // The rows are out of order both by name and by semi-major axis, so each sort visibly
        // moves them. "Ceres" occurs twice, with 2.77 and 2.76, and 2.77 occurs twice, for Ceres
        // and Pallas, so the name index and the axis index both have to cope with equal keys. Many
        // expected values below depend on these rows and their order.
        Fill(t, {{"Vesta", 2.36, 0.09, 7.1},
                 {"Ceres", 2.77, 0.08, 10.6},
                 {"Eros", 1.46, 0.22, 10.8, "Amor", "X"},
                 {"Pallas", 2.77, 0.23, 34.8},
                 {"Ceres", 2.76, 0.08, 10.6},
                 {"Hektor", 5.26, 0.02, 18.2, "Jupiter Trojan"}});
    }

    template <typename T>
    static T* Child(QWidget& w, const char* name) {
        // The lookup goes by Qt object name, so the names used in the tests must match the ones
        // set in the dialogs. The check is EXPECT because a fatal assertion cannot be used in a
        // function that returns a value; a missing child is reported by name and null is returned.
        T* child = w.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    testing::TScriptedPrompter Prompter;
};

// --- data files dialog --------------------------------------------------

TEST_F(CatalogueWindows, TableNameDialogTrimsAndStartsEmpty) {
    TTableNameDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "New table");
    dialog.show();
    auto* edit = Child<QLineEdit>(dialog, "EName");
    QTest::keyClicks(edit, "  My table  ");
    EXPECT_EQ(dialog.TableName(), "My table");
    dialog.hide();
    // Qt sends a show event only when a hidden widget becomes visible, so the dialog has to be
    // hidden before this call for the clearing to take place.
    dialog.show();
    EXPECT_EQ(edit->text(), "") << "emptied on show";
}

TEST_F(CatalogueWindows, CreateTakesTheTrimmedNameAndBlankNamesDoNothing) {
    TDataFilesDlg dialog;
    dialog.SetDatabase(Folder);
    auto* list = Child<QListWidget>(dialog, "LBFiles");
    auto* ok = Child<QPushButton>(dialog, "OKBtn");
    EXPECT_EQ(list->count(), 0);
    EXPECT_FALSE(ok->isEnabled()) << "a folder without tables";
    EXPECT_FALSE(Child<QPushButton>(dialog, "BDelete")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(dialog, "BRebuild")->isEnabled());

    std::optional<std::string> typed = "   ";
    // The asker captures `typed` by reference, so changing that variable before a click changes
    // the next answer. A string stands for OK, even when it is blank, and nullopt for Cancel.
    dialog.SetNameAsker([&](QWidget*) { return typed; });
    QTest::mouseClick(Child<QPushButton>(dialog, "BCreate"), Qt::LeftButton);
    EXPECT_EQ(list->count(), 0) << "a blank name makes nothing";
    typed = std::nullopt;  // Cancel
    QTest::mouseClick(Child<QPushButton>(dialog, "BCreate"), Qt::LeftButton);
    EXPECT_EQ(list->count(), 0);

    typed = "  New one ";
    QTest::mouseClick(Child<QPushButton>(dialog, "BCreate"), Qt::LeftButton);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "New one.db");
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(dialog.TableName(), "New one.db");
    EXPECT_TRUE(ok->isEnabled());
    // A separate table object reads the new file, which shows that the twelve fields are really on
    // disk and not just listed in the dialog.
    TCatalogueTable t;
    t.SetDatabase(Folder);
    t.SetTableName("New one.db");
    t.Open();
    EXPECT_EQ(t.FieldNames().size(), 12u);

    // The same name again: the engine's error, nothing replaced.
    QTest::mouseClick(Child<QPushButton>(dialog, "BCreate"), Qt::LeftButton);
    // `typed` still holds "  New one ", so the click before this asked for an existing table. The
    // ASSERT stops the test before Errors[0] would be read from an empty list.
    ASSERT_EQ(Prompter.Errors.size(), 1u);
    EXPECT_EQ(Prompter.Errors[0], "The table 'New one.db' already exists.");
}

TEST_F(CatalogueWindows, DeleteAsksAndLeavesNothingSelected) {
    MakeBodies("Bodies");
    MakeBodies("Other");
    TDataFilesDlg dialog;
    // The dialog's yes/no questions go to the prompter set here, while errors go to the one
    // installed in SetUp. Both are the same object, so a single log holds everything.
    dialog.SetPrompter(&Prompter);
    dialog.SetDatabase(Folder);
    dialog.SetTable("BODIES.DB");  // without regard to case
    auto* list = Child<QListWidget>(dialog, "LBFiles");
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(dialog.TableName(), "Bodies.db");

    // The answer has to be queued before the click, because the question is asked and answered
    // while the click is being handled.
    Prompter.AnswerNext(false);
    QTest::mouseClick(Child<QPushButton>(dialog, "BDelete"), Qt::LeftButton);
    EXPECT_EQ(list->count(), 2) << "No keeps the table";
    Prompter.AnswerNext(true);
    QTest::mouseClick(Child<QPushButton>(dialog, "BDelete"), Qt::LeftButton);
    // The vector holds the same question twice: once for the click answered No and once for the
    // click answered Yes.
    EXPECT_EQ(Prompter.Asked, (std::vector<std::string>(2, "Are you sure you want to delete the table 'Bodies.db'?")));
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "Other.db");
    // The remaining table must not move into the selection. If it did, a second click on Delete
    // would be aimed at a table that the user never chose.
    EXPECT_EQ(list->currentRow(), -1);
    EXPECT_TRUE(list->selectedItems().isEmpty());
    for (const char* name : {"OKBtn", "BDelete", "BRebuild"})
        EXPECT_FALSE(Child<QPushButton>(dialog, name)->isEnabled()) << name;

    // A click chooses; a double click accepts.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    // The click went to the viewport and not to the list itself, because visualItemRect() gives
    // viewport coordinates.
    EXPECT_EQ(dialog.TableName(), "Other.db");
    EXPECT_TRUE(Child<QPushButton>(dialog, "OKBtn")->isEnabled());
    dialog.show();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(CatalogueWindows, RefreshPathAndImportModule) {
    MakeBodies("Bodies");
    TDataFilesDlg dialog;
    dialog.SetDatabase(Folder);
    dialog.SetTable("Bodies.db");
    // This table is made after the dialog has read the folder, so the list still counts one until
    // Refresh reads the folder again.
    MakeBodies("Imported");
    auto* list = Child<QListWidget>(dialog, "LBFiles");
    EXPECT_EQ(list->count(), 1);
    QTest::mouseClick(Child<QPushButton>(dialog, "BRefresh"), Qt::LeftButton);
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentItem()->text(), "Bodies.db") << "the current table stays chosen";

    std::string program;
    std::vector<std::string> args;
    // The replacement only records the program and its arguments and returns true, so no importer
    // is launched. The folder must arrive as one whole argument.
    dialog.SetProgramStarter([&](const std::string& p, const std::vector<std::string>& a) {
        program = p;
        args = a;
        return true;
    });
    QTest::mouseClick(Child<QPushButton>(dialog, "BImport"), Qt::LeftButton);
    EXPECT_EQ(program, TDataFilesDlg::ImporterPath());
    EXPECT_TRUE(program.ends_with("/elemimport"));
    EXPECT_EQ(args, std::vector<std::string>{Folder});

    const std::string empty = Folder + "/empty; rm -rf x";  // reaches nothing but the folder dialog
    // The folder must exist and hold no tables. Its name has blanks and a semicolon, and
    // Database() must give it back unchanged.
    std::filesystem::create_directories(empty);
    std::string started;
    dialog.SetFolderChooser([&](QWidget*, const std::string& start) {
        started = start;
        return empty;
    });
    QTest::mouseClick(Child<QPushButton>(dialog, "BPath"), Qt::LeftButton);
    EXPECT_EQ(started, Folder);
    EXPECT_EQ(dialog.Database(), empty);
    EXPECT_EQ(list->count(), 0);
    EXPECT_FALSE(Child<QPushButton>(dialog, "OKBtn")->isEnabled());
    // An empty path from the chooser means that nothing was picked, so the dialog keeps the folder
    // it had.
    dialog.SetFolderChooser([](QWidget*, const std::string&) { return std::string(); });  // cancelled
    QTest::mouseClick(Child<QPushButton>(dialog, "BPath"), Qt::LeftButton);
    EXPECT_EQ(dialog.Database(), empty);
}

TEST_F(CatalogueWindows, RebuildIndicesAddsTheMissingOnesWithProgress) {
    MakeBodies("Bare", false);
    TDataFilesDlg dialog;
    dialog.SetDatabase(Folder);
    dialog.SetTable("Bare.db");
    QTest::mouseClick(Child<QPushButton>(dialog, "BRebuild"), Qt::LeftButton);
    TCatalogueTable t;
    t.SetDatabase(Folder);
    // The dialog was given "Bare.db" and this object gets "Bare". Both name the same table, since
    // the extension may be left out.
    t.SetTableName("Bare");
    t.Open();
    EXPECT_TRUE(HasAllIndexes(t));
    EXPECT_TRUE(Prompter.Errors.empty());
}

TEST_F(CatalogueWindows, IndexBuildingWindowReportsEveryStep) {
    MakeBodies("Bare", false);
    TCatalogueTable t;
    t.SetDatabase(Folder);
    t.SetTableName("Bare");
    t.Open();
    TCreateIdxForm window;
    std::vector<int> steps;
    // A connection to a plain lambda is direct: it runs inside the emit. The list is therefore
    // complete as soon as BuildIndexes returns, without an event loop.
    QObject::connect(&window, &TCreateIdxForm::progressed, [&](int p) { steps.push_back(p); });
    // The window's own run: one more window, the same signal.
    BuildIndexes(t, [&](int p) { emit window.progressed(p); });
    // Progress rises by 15 from 0 to 90, which makes seven reports, and the eighth is a closing
    // 100 instead of 105. Adding or removing an index step would change this list.
    EXPECT_EQ(steps, (std::vector<int>{0, 15, 30, 45, 60, 75, 90, 100}));
    TCreateIdxForm::BuildIndexes(nullptr, t);  // all there: changes nothing
    EXPECT_TRUE(HasAllIndexes(t));
    EXPECT_TRUE(t.Active());
}

// --- selection window ---------------------------------------------------

class SelectionWindow : public CatalogueWindows {
protected:
    // The table is opened before the window is shown, and showing the window forgets chosen rows,
    // so each test starts with none. Waiting for exposure matters because the click helpers aim at
    // header sections and rows that must already be laid out. A failed ASSERT leaves only this
    // helper, not the calling test.
    void Open(const std::string& table, bool indexes = true) {
        MakeBodies(table, indexes);
        Form.OpenTable(Folder, table);
        Form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    }
    // NAME of the grid's rows in order.
    std::vector<std::string> Names() {
        // The row count is read only after this wait, so that the loop covers the whole table and
        // not just the rows the model knows so far.
        Form.Model().WaitForAllRows();
        std::vector<std::string> names;
        for (int r = 0; r < Form.Model().rowCount(); ++r)
            names.push_back(Form.Model().index(r, 1).data().toString().toStdString());
        return names;
    }
    // Clicks the middle of a title, in the coordinates of the header's viewport. The NAME column
    // is 159 pixels wide, so its click lands 79 pixels from its left edge, far from the borders
    // where a press would start a resize.
    void ClickTitle(int column) {
        QHeaderView* header = Form.Grid().horizontalHeader();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
    // Clicks the middle of the row's NAME cell. The row must be scrolled into view, since
    // visualRect() gives its place in the viewport. The modifiers decide whether the click
    // replaces the choice, adds to it with Ctrl or extends it with Shift.
    void ClickRow(int row, Qt::KeyboardModifiers modifiers = {}) {
        QTableView& grid = Form.Grid();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers,
                          grid.visualRect(Form.Model().index(row, 1)).center());
    }

    TSelectObjectForm Form;
};

// Qt's checks of an item model for as long as it lives, their failures
// collected as messages.
class TModelChecks {
public:
    // The order matters here. Old failures are cleared first so that an earlier test's messages do
    // not count, and the handler is installed before the tester is made, because the tester
    // already checks the model in its constructor.
    explicit TModelChecks(QAbstractItemModel& model) {
        Failures().clear();
        // Qt takes a plain function pointer, so the lambda cannot capture anything and stores its
        // messages through the static Failures(). The handler serves the whole process: while it
        // is installed, messages of other categories are dropped.
        previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
            if (context.category && QByteArray(context.category) == "qt.modeltest") Failures().push_back(text);
        });
        // In Warning mode a broken model rule is logged under the category "qt.modeltest" and the
        // program goes on. That is what lets the handler collect failures for the test to check.
        tester_ =
            std::make_unique<QAbstractItemModelTester>(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    ~TModelChecks() { qInstallMessageHandler(previous_); }
    // One list for the process, created on first use. It outlives the checks object, and the next
    // TModelChecks empties it.
    static std::vector<QString>& Failures() {
        static std::vector<QString> failures;
        return failures;
    }

private:
    QtMessageHandler previous_;
    std::unique_ptr<QAbstractItemModelTester> tester_;
};

TEST_F(SelectionWindow, ARowTheGridCannotReadWhileItPaintsIsReportedOnceAndShowsEmpty) {
    // Declared in the test body, so it is destroyed before the Form member whose model it watches.
    // It stays attached through the damage, the closing and the second table, so all those model
    // changes are checked.
    const TModelChecks checks(Form.Model());
    CreateTable(Folder, "Many", FullCatalogueFields(), CatalogueIndexes);
    {
        TCatalogueTable t;
        t.SetDatabase(Folder);
        t.SetTableName("Many");
        t.Open();
        // Three thousand rows are far more than the first paint needs, so the middle rows are
        // still to be read when the file is damaged. The axis runs from 1.001 for n = 1 to 4.0 for
        // n = 3000.
        for (int n = 1; n <= 3000; ++n) {
            t.Append();
            t.SetField("NO", std::int64_t{n});
            t.SetField("NAME", "Body " + std::to_string(n));
            t.SetField("A", 1.0 + n / 1000.0);
            t.Post();
        }
        // The records have to be in the file before the window opens it and before its size is
        // measured for the damage.
        t.FlushBuffers();
    }
    Form.OpenTable(Folder, "Many");
    Form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    EXPECT_EQ(Form.Model().index(0, 1).data().toString(), "Body 1");

    // The table's file damaged behind the window's back: the middle half of it overwritten.
    const std::string file = Folder + "/Many.db";
    const auto size = static_cast<std::streamoff>(std::filesystem::file_size(file));
    {
        // Opening for both reading and writing keeps the existing contents, whereas writing alone
        // would truncate the file.
        std::fstream damage(file, std::ios::in | std::ios::out | std::ios::binary);
        // Bytes from one quarter to three quarters of the file are overwritten. In a file of
        // 400,000 bytes that would be 100,000 up to 300,000, so the start stays readable while row
        // 1500 of 3000 falls in the damaged part.
        damage.seekp(size / 4);
        const std::string garbage(static_cast<std::size_t>(size / 2), '\xFF');
        damage.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    // The grid paints rows of the middle of the table: they show empty, and
    // the error box comes once, after the paint.
    Form.Grid().scrollTo(Form.Model().index(1500, 1), QAbstractItemView::PositionAtCenter);
    // repaint() paints at once, before it returns, so the failed read happens inside the paint. An
    // error box opened there would run its own event loop in the middle of painting; the report
    // has to wait for processEvents() below.
    Form.Grid().viewport()->repaint();
    EXPECT_TRUE(Prompter.Errors.empty()) << "no box in the middle of a paint";
    QCoreApplication::processEvents();
    EXPECT_EQ(Prompter.Errors.size(), 1u);
    EXPECT_FALSE(Form.Model().index(1500, 1).data().isValid());
    EXPECT_TRUE(Form.Model().ReadFailed());
    // A second paint of the same rows must stay quiet: the model remembers the failure, as
    // ReadFailed() shows, and does not report it again.
    Form.Grid().viewport()->repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(Prompter.Errors.size(), 1u) << "reported once";
    // The text after << is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(TModelChecks::Failures().empty()) << TModelChecks::Failures().front().toStdString();

    // Closing the table and opening a sound one reads rows again.
    Form.CloseTable();
    Open("Bodies");
    // The failure belongs to the table that was open, so opening another one must clear it, or the
    // new rows would go on showing empty.
    EXPECT_FALSE(Form.Model().ReadFailed());
    EXPECT_EQ(Form.Model().index(0, 1).data().toString(), "Vesta");
    EXPECT_TRUE(TModelChecks::Failures().empty()) << TModelChecks::Failures().front().toStdString();
}

TEST_F(SelectionWindow, ColumnsTitlesAndCaption) {
    Open("Bodies");
    const char* titles[] = {
        "ID",     "NAME",   "Semi major axis", "Eccentricity", "Inclination",        "Classification",
        "is NEA", "is PHA", "Reference",       "Computer",     "Epoch (age in days)"};
    ASSERT_EQ(Form.Model().columnCount(), 11);
    for (int c = 0; c < 11; ++c)
        EXPECT_EQ(Form.Model().headerData(c, Qt::Horizontal).toString().toStdString(), titles[c]);
    EXPECT_EQ(Form.Grid().columnWidth(1), 159);
    EXPECT_EQ(Form.windowTitle().toStdString(), "6 objects in current data file (Bodies.db)");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Vesta", "Ceres", "Eros", "Pallas", "Ceres", "Hektor"}));
    EXPECT_EQ(Form.Model().index(2, 6).data().toString(), "X");
    EXPECT_EQ(Form.Model().index(2, 2).data().toString(), "1.46");
    // The elements' epoch and their age at the orrery's date.
    Form.Model().SetAgeDate(2459800.5L + 1590.3L);
    // 2459800.5 is the Julian date of 2022/08/09 at 0h. The age date was set 1590.3 days after it,
    // and the age is shown in whole days, as 1590. A date before the epoch gives a negative age,
    // as the next check shows.
    EXPECT_EQ(Form.Model().index(2, 10).data().toString(), "2022/08/09 (1590 days)");
    Form.Model().SetAgeDate(2459800.5L - 3);
    EXPECT_EQ(Form.Model().index(2, 10).data().toString(), "2022/08/09 (-3 days)");

    Form.CloseTable();
    EXPECT_EQ(Form.windowTitle().toStdString(), "Objects in current data file");
    EXPECT_EQ(Form.Model().rowCount(), 0);
}

TEST_F(SelectionWindow, TitleClickBuildsMissingIndexesThenSorts) {
    Open("Bare", false);
    // This column offers no order of its own, yet the click still builds every missing index. The
    // names therefore stay in the order in which they were entered.
    ClickTitle(8);  // "Reference": indexes only
    EXPECT_TRUE(HasAllIndexes(Form.Selection().Table()));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Vesta", "Ceres", "Eros", "Pallas", "Ceres", "Hektor"}));
    EXPECT_TRUE(Prompter.Errors.empty());

    ClickTitle(2);  // semi-major axis, ascending
    EXPECT_EQ(Form.Model().IndexName(), "IDXA");
    // By axis the order is 1.46, 2.36, 2.76, 2.77, 2.77, 5.26. The tie at 2.77 leaves Ceres,
    // entered second, before Pallas, entered fourth.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Eros", "Vesta", "Ceres", "Ceres", "Pallas", "Hektor"}));
    ClickTitle(9);  // "Computer": the order stays
    EXPECT_EQ(Form.Model().IndexName(), "IDXA");
    ClickTitle(1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ceres", "Ceres", "Eros", "Hektor", "Pallas", "Vesta"}));
    ClickTitle(0);
    // An empty index name stands for the primary index, so the first row is the one with number 1
    // again.
    EXPECT_EQ(Form.Model().IndexName(), "");
    EXPECT_EQ(Form.Model().index(0, 0).data().toString(), "1");
}

TEST_F(SelectionWindow, SearchSwitchesToTheNameOrderAndSelectsTheFirstMatch) {
    Open("Bodies");
    // Sorting by axis first makes sure that the name order found below comes from the search
    // itself.
    ClickTitle(2);
    Form.SetSearchAsker([&](QWidget*) { return std::optional<std::string>("Pallas"); });
    QTest::mouseClick(Form.findChild<QPushButton*>("BSearch"), Qt::LeftButton);
    EXPECT_EQ(Form.Model().IndexName(), "IDXNAME");
    EXPECT_EQ(Form.Model().index(Form.CurrentRow(), 1).data().toString(), "Pallas");
    EXPECT_EQ(Form.ChosenCount(), 1) << "the match is chosen";
    EXPECT_EQ(Form.BodiesToAdd().at(0).Name, "Pallas");
    // Whole, a start or a part, in any case; a start before a part.
    for (const auto& [text, name] : {std::pair{"hektor", "Hektor"}, std::pair{" ERO ", "Eros"}, std::pair{"er", "Eros"},
                                     std::pair{"ere", "Ceres"}, std::pair{"4", "Pallas"}}) {
        // Blanks around the text and its case are ignored, so " ERO " finds Eros. "er" occurs
        // inside Ceres, which sorts first, but Eros begins with it and wins; "ere" begins no name,
        // so the part in Ceres is taken. "4" is in no name and finds Pallas by its number.
        Form.Search(text);
        EXPECT_EQ(Form.Model().index(Form.CurrentRow(), 1).data().toString().toStdString(), name) << text;
    }
    EXPECT_TRUE(Prompter.Informed.empty());
    // Nothing matches: said so, and the grid stays where it was.
    const int before = Form.CurrentRow();
    for (const char* text : {"F", "Zz", "50%", "e_o"}) {
        // "%" and "_" are ordinary characters here. If "_" stood for any one character, "e_o"
        // would match the start of Eros and move the grid.
        Form.Search(text);
        EXPECT_EQ(Form.CurrentRow(), before) << text;
    }
    ASSERT_EQ(Prompter.Informed.size(), 4u);
    EXPECT_EQ(Prompter.Informed[0], "'F' was not found in Bodies.db.");
    Form.SetSearchAsker([&](QWidget*) { return std::optional<std::string>(); });  // Cancel
    QTest::mouseClick(Form.findChild<QPushButton*>("BSearch"), Qt::LeftButton);
    EXPECT_EQ(Form.CurrentRow(), before);
}

TEST_F(SelectionWindow, SearchDialogStartsEmptyAndKeepsBlanks) {
    TSearchDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "Search name");
    dialog.show();
    QTest::keyClicks(Child<QLineEdit>(dialog, "ESearch"), " Vesta");
    // The dialog hands on the leading blank as typed, unlike the table-name dialog, which trims.
    // Blanks are dealt with later, in the window's Search().
    EXPECT_EQ(dialog.SearchText(), " Vesta");
    dialog.hide();
    dialog.show();
    EXPECT_EQ(dialog.SearchText(), "");
}

TEST_F(SelectionWindow, OkWithoutChosenRowsTakesTheCurrentRow) {
    Open("Bodies");
    EXPECT_EQ(Form.ChosenCount(), 0);
    QTest::mouseClick(Form.findChild<QToolButton*>("NavLast"), Qt::LeftButton);
    // Last goes to row 5 and Prior back to row 4. Moving the current row this way does not choose
    // it, so the count stays zero and BodiesToAdd() falls back on the current row.
    QTest::mouseClick(Form.findChild<QToolButton*>("NavPrior"), Qt::LeftButton);
    EXPECT_EQ(Form.ChosenCount(), 0);
    // The row indicator stands on the current record.
    EXPECT_EQ(Form.Model().headerData(4, Qt::Vertical).toString(), QString(QChar(0x25B8)));
    EXPECT_EQ(Form.Model().headerData(5, Qt::Vertical).toString(), QString());
    std::vector<TChosenBody> bodies = Form.BodiesToAdd();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0].Name, "Ceres");
    // Two bodies are called Ceres, so the name alone proves little. The axis of 2.76 identifies
    // the one in row 4, while the one in row 1 has 2.77.
    EXPECT_DOUBLE_EQ(static_cast<double>(bodies[0].Elements.SemiMajorAxis), 2.76);

    QTest::mouseClick(Form.findChild<QToolButton*>("NavFirst"), Qt::LeftButton);
    EXPECT_EQ(Form.BodiesToAdd().at(0).Name, "Vesta");
    QTest::mouseClick(Form.findChild<QToolButton*>("NavNext"), Qt::LeftButton);
    EXPECT_EQ(Form.BodiesToAdd().at(0).Name, "Ceres");
}

TEST_F(SelectionWindow, SeveralRowsAreChosenWithCtrlAndShift) {
    Open("Bodies");
    ClickRow(0);
    ClickRow(2, Qt::ControlModifier);
    ClickRow(5, Qt::ControlModifier);
    EXPECT_EQ(Form.ChosenCount(), 3);
    std::vector<std::string> names;
    for (const TChosenBody& b : Form.BodiesToAdd()) names.push_back(b.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Vesta", "Eros", "Hektor"}));
    // A plain click drops the three earlier rows and starts afresh. Shift then extends from row 1
    // to row 3, which makes three rows again: 1, 2 and 3.
    ClickRow(1);
    ClickRow(3, Qt::ShiftModifier);
    EXPECT_EQ(Form.ChosenCount(), 3);
    // Showing the window again forgets the chosen rows.
    Form.hide();
    Form.show();
    EXPECT_EQ(Form.ChosenCount(), 0);
}

TEST_F(SelectionWindow, DataFileSwitchesTheTable) {
    Open("Bodies");
    ClickTitle(2);
    // This table has the basic fields only and so lacks Reference. It shows how the grid copes
    // with a column that the table cannot fill.
    CreateTable(Folder, "Small", BasicCatalogueFields(), CatalogueIndexes);
    {
        TCatalogueTable t;
        t.SetDatabase(Folder);
        t.SetTableName("Small");
        t.Open();
        Fill(t, {{"Juno", 2.67, 0.26, 13.0}});
    }
    // Cancelled: the same table in the same order. While the dialog runs the
    // table is let go, so the dialog may build its indexes.
    bool rebuilt = false;
    // The asker stands in for the data files dialog and builds indexes on the very table it is
    // offered. That works only if the window has closed its own hold on the table before asking;
    // an error here would show up in the prompter.
    Form.SetDataFileAsker([&](QWidget*, const std::string& database,
                              const std::string& table) -> std::optional<std::pair<std::string, std::string>> {
        TCatalogueTable t;
        t.SetDatabase(database);
        t.SetTableName(table);
        t.Open();
        BuildIndexes(t);
        rebuilt = true;
        return std::nullopt;
    });
    QTest::mouseClick(Form.findChild<QPushButton*>("BDataFile"), Qt::LeftButton);
    EXPECT_TRUE(rebuilt);
    EXPECT_TRUE(Prompter.Errors.empty());
    EXPECT_EQ(Form.windowTitle().toStdString(), "6 objects in current data file (Bodies.db)");
    // After Cancel the window opens its table again and must restore the order as well, not just
    // the rows.
    EXPECT_EQ(Form.Model().IndexName(), "IDXA");

    std::string offeredTable;
    Form.SetDataFileAsker([&](QWidget*, const std::string& database, const std::string& table) {
        offeredTable = table;
        return std::optional(std::pair(database, std::string("Small.db")));
    });
    QTest::mouseClick(Form.findChild<QPushButton*>("BDataFile"), Qt::LeftButton);
    // The table was opened as "Bodies", but the dialog is offered the full file name with its
    // extension.
    EXPECT_EQ(offeredTable, "Bodies.db");
    EXPECT_EQ(Form.windowTitle().toStdString(), "1 objects in current data file (Small.db)");
    // The order by axis belonged to the old table. A real switch drops it, while a cancelled one
    // keeps it.
    EXPECT_EQ(Form.Model().IndexName(), "") << "back to the primary index";
    EXPECT_EQ(Form.Model().index(0, 8).data().toString(), "") << "no Reference field";
    EXPECT_EQ(Form.BodiesToAdd().at(0).Name, "Juno");

    // A table that cannot be opened: the error box, the table closed.
    Form.SetDataFileAsker([&](QWidget*, const std::string& database, const std::string&) {
        return std::optional(std::pair(database, std::string("Gone.db")));
    });
    QTest::mouseClick(Form.findChild<QPushButton*>("BDataFile"), Qt::LeftButton);
    EXPECT_EQ(Prompter.Errors.size(), 1u);
    EXPECT_FALSE(Form.Selection().IsOpen());
    EXPECT_EQ(Form.windowTitle().toStdString(), "Objects in current data file");
    // With no table open there is no current row to fall back on, so the result is an empty list
    // instead of an error.
    EXPECT_TRUE(Form.BodiesToAdd().empty());
}

// "Show all objects" reads every record off the window's thread.
TEST_F(CatalogueWindows, AllElementsArriveInTheOrderOfTheIndex) {
    MakeBodies("Bodies");
    TAllElementsLoader loader;
    // The spy has to exist before Start(), or a signal sent early could be missed. wait() then
    // runs the event loop, for at most 30 seconds, until the signal arrives.
    QSignalSpy loaded(&loader, &TAllElementsLoader::loaded);
    loader.Start(Folder, "Bodies.db", "IDXA");
    EXPECT_TRUE(loader.Running());
    ASSERT_TRUE(loaded.wait(30000));
    EXPECT_FALSE(loader.Running());
    const auto bodies = loaded.at(0).at(0).value<std::shared_ptr<TCatalogueBodies>>();
    // The bodies of the records read one by one in the order of A, where they stand at one date.
    TCatalogueTable table;
    table.SetDatabase(Folder);
    table.SetTableName("Bodies");
    table.Open();
    table.SetIndexName("IDXA");
    std::vector<double> axes;
    TCatalogueBodies expected;
    // The expected bodies are read through the same index, one record at a time, so both sets
    // should hold the same elements in the same order.
    const TElementReader reader(table);
    for (table.First(); !table.Eof(); table.Next()) {
        TOrbitalElements el;
        ASSERT_TRUE(reader.Read(el));
        axes.push_back(static_cast<double>(el.SemiMajorAxis));
        expected.Add(el);
    }
    EXPECT_EQ(axes, (std::vector<double>{1.46, 2.36, 2.76, 2.77, 2.77, 5.26}));
    ASSERT_EQ(bodies->Count(), expected.Count());
    // Both sets have to be calculated for the same date before their positions can be compared.
    // Equal elements go through the same calculation, so the comparison is exact, and a body out
    // of order would show as a different position.
    bodies->CalculateAll(2451545);
    expected.CalculateAll(2451545);
    for (std::size_t i = 0; i < expected.Count(); ++i) EXPECT_EQ(bodies->Position(i), expected.Position(i)) << i;

    QSignalSpy failed(&loader, &TAllElementsLoader::failed);
    // The same loader is started again after its first run has ended. The failure arrives as a
    // signal whose message names the table.
    loader.Start(Folder, "Gone.db", "");
    ASSERT_TRUE(failed.wait(30000));
    EXPECT_NE(failed.at(0).at(0).toString().indexOf("Gone.db"), -1);
}

// The selection window on the catalogue that the build puts beside the
// programs; run also under the virtual X server (see CMakeLists.txt).
TEST(DefaultCatalogue, SelectionWindowOpensSortsAndSearches) {
    TSelectObjectForm form;
    form.OpenTable(KX_BINARY_DIR "/bin", std::string(DefaultTableName));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.windowTitle().toStdString(), "7098 objects in current data file (MPC (10000).db)");
    EXPECT_EQ(form.Model().index(0, 1).data().toString().toStdString(), "(1) Ceres");
    // Each text has to lead to the same record: by the start of the name, by a part of it in any
    // case, or by the bare number 4.
    for (const char* text : {"(4) V", "Vesta", "vesta", "4", "(4)", " (4) VESTA"}) {
        form.Search(text);
        EXPECT_EQ(form.Model().IndexName(), "IDXNAME");
        EXPECT_EQ(form.Model().index(form.CurrentRow(), 1).data().toString().toStdString(), "(4) Vesta") << text;
    }
    form.SortByColumn(2);
    form.Model().WaitForAllRows();
    const int last = form.Model().rowCount() - 1;
    // Only the two ends of the sorted column are compared. All rows have to be loaded first,
    // otherwise `last` would not be the last record of the table.
    EXPECT_LE(form.Model().index(0, 2).data().toDouble(), form.Model().index(last, 2).data().toDouble());
    QTest::mouseClick(form.findChild<QToolButton*>("NavLast"), Qt::LeftButton);
    EXPECT_EQ(form.CurrentRow(), last);
    ASSERT_EQ(form.BodiesToAdd().size(), 1u);
}

}  // namespace
}  // namespace kestrane
