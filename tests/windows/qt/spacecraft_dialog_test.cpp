// "Spacecrafts": the lists from the folder's files, the four moves and the
// double clicks with the entry chosen next, the trajectory group, the
// planetocentric switch, the address of more files, the rescan on showing,
// and the engine's spacecraft kept on "Cancel".

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>

#include "app/MakeSpcCommand.h"
#include "engine/SolarSystem.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/SharedEngineSuite.h"
#include "tests/windows/SpacecraftFolder.h"
#include "windows/qt/FloatEdit.h"
#include "windows/qt/SelectSpacecraftsDlg.h"

namespace kestrane {
namespace {

using Names = std::vector<std::string>;

// The rows live in the list's viewport and visualItemRect gives viewport coordinates, so the
// events go there and not to the list itself. The single click comes first, as with a real mouse,
// and the row must exist.
void DoubleClick(QListWidget* list, int row) {
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// A click on the round or square mark of a radio button or check box: a
// click beyond its caption does not count.
void ClickIndicator(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Every test gets a fresh folder with six spacecraft files and a dialog whose messages and web
// addresses are caught instead of shown. A test usually calls Open, acts through the widgets found
// by object name, and then compares the two lists or the result of Choice(). Entries gives all the
// texts of a list in row order, Chosen just the selected ones.
class SpacecraftDialogTest : public ::testing::Test {
protected:
    SpacecraftDialogTest() {
        // Voyager1 is added first although it sorts last, so the expected order cannot come from
        // the order of adding.
        for (const char* name : {"Voyager1", "Apollo", "Cassini", "Dawn", "Galileo", "Ulysses"})
            folder.AddSpacecraft(std::string(name) + ".spc", name);
        dialog.SetPrompter(&prompter);
        // The flag is read at each call, so a test can let the opener fail after the dialog is set
        // up.
        dialog.SetUrlOpener([this](const QUrl& url) {
            opened.push_back(url);
            return openerWorks;
        });
    }

    // The choice and the folder are set before showing, because showing reads the folder. The wait
    // for activation matters to the tests that ask for hasFocus, which is false in an inactive
    // window. A failed ASSERT here leaves only Open, not the calling test.
    void Open(const TSpacecraftChoice& choice = {}) {
        dialog.SetChoice(choice, {folder.Path});
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    QListWidget* Available() const { return dialog.findChild<QListWidget*>("LBAvailable"); }
    QListWidget* Selected() const { return dialog.findChild<QListWidget*>("LBSelected"); }
    QPushButton* Button(const char* name) const { return dialog.findChild<QPushButton*>(name); }
    void Click(const char* name) const { QTest::mouseClick(Button(name), Qt::LeftButton); }
    void ClickRadio(const char* name) const { ClickIndicator(dialog.findChild<QRadioButton*>(name)); }
    TFloatEdit* Edit(const char* name) const { return dialog.findChild<TFloatEdit*>(name); }
    // Chooses the rows with Ctrl held, as a person picks several entries.
    static void Choose(QListWidget* list, std::initializer_list<int> rows) {
        // A click with Ctrl toggles a row, so a row still selected from before would be switched
        // off by it.
        list->clearSelection();
        for (int row : rows)
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              list->visualItemRect(list->item(row)).center());
    }
    static Names Entries(const QListWidget* list) {
        Names names;
        for (int i = 0; i < list->count(); ++i) names.push_back(list->item(i)->text().toStdString());
        return names;
    }
    // The tests compare results with a single name, so the order of selectedItems does not matter.
    static Names Chosen(const QListWidget* list) {
        Names names;
        for (const QListWidgetItem* item : list->selectedItems()) names.push_back(item->text().toStdString());
        return names;
    }

    testing::TSpacecraftFolder folder;
    testing::TScriptedPrompter prompter;
    std::vector<QUrl> opened;
    bool openerWorks = true;
    // Declared last and therefore destroyed first, while the prompter and the opener's members
    // that it refers to still exist.
    TSelectSpacecraftsDlg dialog;
};

TEST_F(SpacecraftDialogTest, AtFirstAllFilesAreAvailableSortedAndTheBackButtonsDisabled) {
    Open();
    EXPECT_EQ(Entries(Available()), (Names{"Apollo", "Cassini", "Dawn", "Galileo", "Ulysses", "Voyager1"}));
    EXPECT_EQ(Entries(Selected()), Names{});
    EXPECT_TRUE(Button("SBAdd")->isEnabled());
    EXPECT_TRUE(Button("SBAddAll")->isEnabled());
    EXPECT_FALSE(Button("SBRemove")->isEnabled());
    EXPECT_FALSE(Button("SBRemoveAll")->isEnabled());
}

TEST_F(SpacecraftDialogTest, AShownSpacecraftStandsInSelectedAndNotInAvailable) {
    TSpacecraftChoice choice;
    choice.Selected = {"Galileo", "cassini"};  // letter case of an older file name
    Open(choice);
    // The selected entries keep the given order and spelling. "cassini" still takes "Cassini" out
    // of the available list, since the comparison ignores letter case.
    EXPECT_EQ(Entries(Selected()), (Names{"Galileo", "cassini"}));
    EXPECT_EQ(Entries(Available()), (Names{"Apollo", "Dawn", "Ulysses", "Voyager1"}));
    EXPECT_TRUE(Button("SBRemove")->isEnabled());
    EXPECT_TRUE(Button("SBRemoveAll")->isEnabled());
}

TEST_F(SpacecraftDialogTest, MovingThreeChosenEntriesChoosesTheOneNowInTheFirstPlace) {
    Open();
    Choose(Available(), {1, 2, 3});  // Cassini, Dawn, Galileo
    Click("SBAdd");
    EXPECT_EQ(Entries(Available()), (Names{"Apollo", "Ulysses", "Voyager1"}));
    // The moved block arrives in reverse: rows 1, 2, 3 were Cassini, Dawn, Galileo.
    EXPECT_EQ(Entries(Selected()), (Names{"Galileo", "Dawn", "Cassini"}));
    // The first moved entry stood in row 1. With the three gone, row 1 holds Ulysses, so that one
    // is chosen.
    EXPECT_EQ(Chosen(Available()), Names{"Ulysses"});
    EXPECT_EQ(Available()->currentRow(), 1);
    EXPECT_TRUE(Available()->hasFocus());
    EXPECT_TRUE(Button("SBRemove")->isEnabled());

    // Row 2 is Voyager1. After its move only rows 0 and 1 are left, so the choice falls back to
    // row 1, Ulysses.
    Choose(Available(), {2});  // the last: the new last is chosen
    Click("SBAdd");
    EXPECT_EQ(Chosen(Available()), Names{"Ulysses"});
}

TEST_F(SpacecraftDialogTest, MovingBackKeepsAvailableSortedAndChoosesInSelected) {
    Open();
    Click("SBAddAll");
    // Moving all keeps the sorted order, unlike the move of chosen entries, so row 0 is Apollo and
    // row 5 is Voyager1.
    Choose(Selected(), {0, 5});  // Apollo, Voyager1
    Click("SBRemove");
    EXPECT_EQ(Entries(Available()), (Names{"Apollo", "Voyager1"}));
    EXPECT_EQ(Entries(Selected()), (Names{"Cassini", "Dawn", "Galileo", "Ulysses"}));
    // The first entry moved came from row 0, where Cassini now stands.
    EXPECT_EQ(Chosen(Selected()), Names{"Cassini"});
    EXPECT_TRUE(Selected()->hasFocus());
    Click("SBRemoveAll");
    // The four entries are sorted in between Apollo and Voyager1 and not added at the end.
    EXPECT_EQ(Entries(Available()), (Names{"Apollo", "Cassini", "Dawn", "Galileo", "Ulysses", "Voyager1"}));
    EXPECT_FALSE(Button("SBRemove")->isEnabled());
    EXPECT_FALSE(Button("SBRemoveAll")->isEnabled());
}

TEST_F(SpacecraftDialogTest, DoubleClicksMoveTheEntry) {
    Open();
    // Row 2 is Dawn; when it leaves, Galileo moves up into row 2 and is chosen.
    DoubleClick(Available(), 2);
    EXPECT_EQ(Entries(Selected()), Names{"Dawn"});
    EXPECT_EQ(Chosen(Available()), Names{"Galileo"});
    DoubleClick(Selected(), 0);
    EXPECT_EQ(Entries(Selected()), Names{});
    // Dawn returns to its sorted place, row 2, between Cassini and Galileo.
    EXPECT_EQ(Entries(Available())[2], "Dawn");
}

TEST_F(SpacecraftDialogTest, MoveAllOnAnEmptyAvailableListOnlyDisablesTheButtons) {
    // The constructor has already filled the folder. It is made again at once, so that it exists
    // but is empty and can take a new file later in the test.
    std::filesystem::remove_all(folder.Path);
    std::filesystem::create_directories(folder.Path);
    TSpacecraftChoice choice;
    choice.Selected = {"Cassini"};
    Open(choice);
    EXPECT_EQ(Available()->count(), 0);
    EXPECT_FALSE(Button("SBAdd")->isEnabled());
    EXPECT_FALSE(Button("SBAddAll")->isEnabled());
    Click("SBAddAll");
    // Cassini stays selected although its file is gone, and the click on the disabled button
    // neither moves nor doubles it.
    EXPECT_EQ(Entries(Selected()), Names{"Cassini"});

    // Emptied by ">>" itself.
    folder.AddSpacecraft("Dawn.spc", "Dawn");
    // Showing again reads the folder, so Dawn becomes available without a new SetChoice, and the
    // selected list is kept.
    dialog.hide();
    dialog.show();
    Click("SBAddAll");
    EXPECT_EQ(Entries(Selected()), (Names{"Cassini", "Dawn"}));
    EXPECT_FALSE(Button("SBAdd")->isEnabled());
    EXPECT_FALSE(Button("SBAddAll")->isEnabled());
    Click("SBAddAll");
    EXPECT_EQ(Entries(Selected()), (Names{"Cassini", "Dawn"}));
}

TEST_F(SpacecraftDialogTest, ForThePastDisablesTheSpansWhichAreStillRead) {
    TSpacecraftChoice choice;
    choice.Mode = TSpacecraftTrajectoryMode::stmUser;
    choice.DaysBack = 5;
    choice.DaysAhead = 7;
    Open(choice);
    auto* spans = dialog.findChild<QGroupBox*>("GBUserDefined");
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("RBUser")->isChecked());
    EXPECT_TRUE(spans->isEnabled());
    EXPECT_EQ(Edit("EDaysBack")->text(), "5.000");
    EXPECT_EQ(Edit("EDaysAhead")->text(), "7.000");

    Edit("EDaysBack")->setFocus();
    // The whole text is selected so that the typed digits replace "5.000" instead of being added
    // to it.
    Edit("EDaysBack")->selectAll();
    QTest::keyClicks(Edit("EDaysBack"), "12.5");
    ClickRadio("RBPast");
    for (QWidget* w : std::initializer_list<QWidget*>{spans, Edit("EDaysBack"), Edit("EDaysAhead"),
                                                      dialog.findChild<QLabel*>("LDaysBack"),
                                                      dialog.findChild<QLabel*>("LDaysAhead")})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // The typed 12.5 was taken over before the edit was disabled, and is shown with three
    // decimals.
    EXPECT_EQ(Edit("EDaysBack")->text(), "12.500");

    Click("BOK");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const TSpacecraftChoice result = dialog.Choice();
    EXPECT_EQ(result.Mode, TSpacecraftTrajectoryMode::stmPast);
    // 12.5 has an exact binary form, so comparing without a tolerance is sound.
    EXPECT_EQ(result.DaysBack, 12.5L);
    EXPECT_EQ(result.DaysAhead, 7);
    // Reading disabled spans on "OK" must not raise a message.
    EXPECT_TRUE(prompter.Informed.empty());
}

TEST_F(SpacecraftDialogTest, OnlyUserDefinedEnablesTheSpans) {
    Open();
    // The order matters: "RBUser" stands between two other modes, so the edit has to go on and
    // then off again.
    const std::pair<const char*, TSpacecraftTrajectoryMode> items[] = {
        {"RBNone", TSpacecraftTrajectoryMode::stmNone},     {"RBUser", TSpacecraftTrajectoryMode::stmUser},
        {"RBFuture", TSpacecraftTrajectoryMode::stmFuture}, {"RBAll", TSpacecraftTrajectoryMode::stmAll},
        {"RBPast", TSpacecraftTrajectoryMode::stmPast},
    };
    for (const auto& [radio, mode] : items) {
        ClickRadio(radio);
        // Choice() follows the buttons at once; no "OK" is needed for it.
        EXPECT_EQ(dialog.Choice().Mode, mode) << radio;
        EXPECT_EQ(Edit("EDaysAhead")->isEnabled(), mode == TSpacecraftTrajectoryMode::stmUser) << radio;
    }
}

TEST_F(SpacecraftDialogTest, BadSpanTextIsToldOnOkAndTheValueKept) {
    TSpacecraftChoice choice;
    choice.Mode = TSpacecraftTrajectoryMode::stmUser;
    choice.DaysAhead = 3;
    Open(choice);
    // The text is set without typing or a change of focus, so the range check has to come from
    // "OK". -1 lies just below the lower limit of 0.
    Edit("EDaysAhead")->setText("-1");
    Click("BOK");
    EXPECT_EQ(prompter.Informed, Names{"The value is out of range (0 .. 1E99)."});
    // The refused text does not reach the choice; the 3 given at the start stays.
    EXPECT_EQ(dialog.Choice().DaysAhead, 3);
}

TEST_F(SpacecraftDialogTest, ThePlanetocentricSwitch) {
    Open();
    auto* box = dialog.findChild<QCheckBox*>("CBPlanetocentric");
    EXPECT_EQ(box->text(), "show planetocentric trajectories on high zoomed plots");
    // Open passes a default choice here, in which the switch is on, so the one click turns it off.
    EXPECT_TRUE(box->isChecked());
    ClickIndicator(box);
    EXPECT_FALSE(dialog.Choice().Planetocentric);
}

TEST_F(SpacecraftDialogTest, MoreFilesOpensTheWebAddressOfTheSettings) {
    Open();
    // This is a QToolButton, so the fixture's Button(), which looks for a QPushButton, would
    // return null.
    auto* button = dialog.findChild<QToolButton*>("SBMoreFiles");
    EXPECT_EQ(button->toolTip(), "get more spacecraft data files");
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl(DefaultSpacecraftFilesUrl));

    dialog.SetFilesUrl("https://example.org/spc");
    // The address is taken at the click, so a change made while the dialog is open counts.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(opened.back(), QUrl("https://example.org/spc"));

    dialog.SetFilesUrl("file:///usr/bin/xterm");  // never handed to the desktop
    // A refused address brings back the default, not the https address set just before.
    EXPECT_EQ(dialog.FilesUrl(), DefaultSpacecraftFilesUrl);

    openerWorks = false;
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(prompter.Errors.size(), 1u);
    // When the opener reports failure, the message has to contain the address itself.
    EXPECT_NE(prompter.Errors[0].find(DefaultSpacecraftFilesUrl), std::string::npos);
}

TEST_F(SpacecraftDialogTest, ShowingAgainPicksUpAFileMadeMeanwhile) {
    Open();
    Click("BCancel");
    // The text file lies in the same folder but must not be listed; only the "Juno.spc" made from
    // it may appear below.
    folder.AddFile("juno.txt", "JD X Y Z\n2451545.0 1.0 0.0 0.0\n2451546.0 0.99 0.017 0.0001\n");
    std::ostringstream out, err;
    ASSERT_EQ(RunMakeSpcCommand({"--make-spc", (folder.Path / "juno.txt").string(), (folder.Path / "Juno.spc").string(),
                                 "--name", "Juno"},
                                out, err),
              kMakeSpcOk)
        << err.str();
    // With one file added and one removed, the expected list proves a full new reading and not
    // just an addition.
    std::filesystem::remove(folder.Path / "Apollo.spc");
    dialog.SetChoice({}, {folder.Path});
    dialog.show();
    EXPECT_EQ(Entries(Available()), (Names{"Cassini", "Dawn", "Galileo", "Juno", "Ulysses", "Voyager1"}));
}

// "Import trajectory...": the file becomes a ".spc" in the first folder under
// the name the user gives, the lists are read again and the new spacecraft is
// chosen; a refused file, a cancelled name or a declined replacement write nothing.
TEST_F(SpacecraftDialogTest, ImportTrajectoryWritesTheFileAndChoosesTheNewSpacecraft) {
    // KX_SOURCE_DIR has to be a string literal, because the compiler joins it with the path that
    // follows.
    const std::string lisa = KX_SOURCE_DIR "/tests/data/trajectories/lisa1_crema2p0_tdb_sun_eme2000.oem";
    std::string file = lisa;
    std::vector<std::optional<std::string>> names;
    std::vector<std::string> proposed;
    // The file is captured by reference, so assigning to it later changes what the next import
    // picks.
    dialog.SetTrajectoryChooser([&](QWidget*) { return file; });
    // Stands in for the name question: it records the offered name and hands out the prepared
    // answers in order, nullopt meaning cancel. front() on an empty vector is undefined, so a test
    // must prepare one answer for each question it expects.
    dialog.SetNameAsker([&](QWidget*, const std::string& offer) {
        proposed.push_back(offer);
        std::optional<std::string> next = names.front();
        names.erase(names.begin());
        return next;
    });
    TSpacecraftChoice choice;
    choice.Selected = {"Dawn"};
    Open(choice);
    const auto spcFiles = [&] {
        std::size_t n = 0;
        // The comparison adds 1 for a ".spc" file and 0 for any other, so "notes.txt" below does
        // not count.
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path))
            n += entry.path().extension() == ".spc";
        return n;
    };
    const std::size_t before = spcFiles();

    // A name that no file can have is asked again; then the user's name.
    names = {std::string("a/b"), std::string(" LISA 1 ")};
    Click("BImportTrajectory");
    // The first offer is "LISA"; after the refusal the user's own "a/b" is offered again for
    // correction.
    EXPECT_EQ(proposed, (Names{"LISA", "a/b"}));
    EXPECT_EQ(prompter.Errors, Names{"The name \"a/b\" must not contain / or \\."});
    // The spaces around " LISA 1 " are dropped, both in the file name and in the name stored
    // inside.
    ASSERT_TRUE(std::filesystem::exists(folder.Path / "LISA 1.spc"));
    EXPECT_EQ(ReadSpacecraftFile(folder.Path / "LISA 1.spc").Name, "LISA 1");
    EXPECT_EQ(ReadSpacecraftFile(folder.Path / "LISA 1.spc").Track.Points.size(), 1169u);
    // Reading the lists again keeps Dawn selected, and the new spacecraft is put after it.
    EXPECT_EQ(Entries(Selected()), (Names{"Dawn", "LISA 1"}));
    EXPECT_EQ(Chosen(Selected()), Names{"LISA 1"});
    EXPECT_TRUE(Selected()->hasFocus());
    EXPECT_EQ(Entries(Available()), (Names{"Apollo", "Cassini", "Galileo", "Ulysses", "Voyager1"}));

    // The same name again: asked before replacing; No keeps the file.
    names = {std::string("LISA 1")};
    // The answer must be ready before the click, since the question comes up during it.
    prompter.AnswerNext(false);
    Click("BImportTrajectory");
    EXPECT_EQ(prompter.Asked, Names{"The spacecraft file \"LISA 1.spc\" already exists.\r\nReplace it?"});
    // Still just the one file from the first import.
    EXPECT_EQ(spcFiles(), before + 1);

    // Cancelling the name writes nothing.
    names = {std::nullopt};
    Click("BImportTrajectory");
    EXPECT_EQ(spcFiles(), before + 1);

    // A file that is no trajectory is refused with its reason; nothing is asked or written.
    folder.AddFile("notes.txt", "no positions here\n");
    file = (folder.Path / "notes.txt").string();
    // The message about "a/b" is still in the list and would make the count below 2.
    prompter.Errors.clear();
    Click("BImportTrajectory");
    ASSERT_EQ(prompter.Errors.size(), 1u);
    EXPECT_NE(prompter.Errors[0].find("notes.txt: the file is neither a JPL Horizons vector table"), std::string::npos)
        << prompter.Errors[0];
    EXPECT_EQ(spcFiles(), before + 1);
    // Each prepared answer was used up by exactly one question.
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(prompter.Unexpected.empty());
}

// The main window's step with the real dialog; the test is its user.
class TDrivenSpacecraftDialog : public TSelectSpacecraftsDlg {
public:
    // Replaces the wait for a user: User does the clicks and has to end with "BOK" or "BCancel",
    // because result() is read right after it. User must be set beforehand, as calling an empty
    // std::function throws. EXPECT is used since ASSERT cannot stand in a function that returns a
    // value.
    bool Execute() override {
        show();
        activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(this));
        User(*this);
        return result() == QDialog::Accepted;
    }
    std::function<void(TSelectSpacecraftsDlg&)> User;
};

using SpacecraftButtonTest = testing::TSharedEngineSuite<SpacecraftDialogTest>;

TEST_F(SpacecraftButtonTest, CancelKeepsTheEnginesSpacecraftAndOkReplacesThem) {
    // The engine is shared, so spacecraft left in it are removed before the known state is built.
    engine->SpacecraftsList.Clear();
    engine->SpacecraftsList.AddFromFile((folder.Path / "Cassini.spc").string(), 0);
    engine->SpacecraftTrajectoryMode = TSpacecraftTrajectoryMode::stmAll;
    engine->SpacecraftTrajectoryPast = 10;
    engine->ShowPlanetocentricTrajectories = true;
    // The address is kept to show that "Cancel" leaves the very same object, not an equal one read
    // again. It is not used after "OK", when the list is replaced.
    const TSpacecraft* cassini = &engine->SpacecraftsList[0];

    TDrivenSpacecraftDialog driven;
    driven.SetPrompter(&prompter);
    bool ok = false;
    // Captures ok by reference, so the same clicks serve both runs and only the last button
    // differs.
    driven.User = [&ok](TSelectSpacecraftsDlg& d) {
        QTest::mouseClick(d.findChild<QPushButton*>("SBRemoveAll"), Qt::LeftButton);
        auto* available = d.findChild<QListWidget*>("LBAvailable");
        // "SBRemoveAll" has put Cassini back, so all six files are available and row 2 is Dawn.
        DoubleClick(available, 2);  // Dawn
        ClickIndicator(d.findChild<QRadioButton*>("RBNone"));
        ClickIndicator(d.findChild<QCheckBox*>("CBPlanetocentric"));
        QTest::mouseClick(d.findChild<QPushButton*>(ok ? "BOK" : "BCancel"), Qt::LeftButton);
    };

    EXPECT_FALSE(ChooseSpacecraft(*engine, driven, {folder.Path}, prompter));
    ASSERT_EQ(engine->SpacecraftsList.Count(), 1u);
    EXPECT_EQ(&engine->SpacecraftsList[0], cassini);
    EXPECT_EQ(engine->SpacecraftTrajectoryMode, TSpacecraftTrajectoryMode::stmAll);
    EXPECT_TRUE(engine->ShowPlanetocentricTrajectories);

    ok = true;
    // The cancelled run left the engine as it was, so the dialog starts from the same state and
    // the click on the checked switch turns it off again.
    EXPECT_TRUE(ChooseSpacecraft(*engine, driven, {folder.Path}, prompter));
    ASSERT_EQ(engine->SpacecraftsList.Count(), 1u);
    EXPECT_EQ(engine->SpacecraftsList[0].Name, "Dawn");
    EXPECT_EQ(engine->SpacecraftTrajectoryMode, TSpacecraftTrajectoryMode::stmNone);
    EXPECT_FALSE(engine->ShowPlanetocentricTrajectories);
    // The clicks leave the spans alone, so the 10 days pass through the dialog unchanged even with
    // the mode set to none.
    EXPECT_EQ(engine->SpacecraftTrajectoryPast, 10);
    EXPECT_TRUE(prompter.Errors.empty());
}

}  // namespace
}  // namespace kestrane
