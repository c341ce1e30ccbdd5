// The main window's steps around the lines, satellites and spacecraft
// dialogs, with dialogs that answer from the test.

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/ScriptedPrompter.h"
#include "tests/support/SharedEngineSuite.h"
#include "tests/windows/SpacecraftFolder.h"
#include "windows/DialogSteps.h"

namespace kestrane {
namespace {

// A lines dialog whose user is a function on the working lines.
class TFakeLinesDialog : public TUserLinesDialog {
public:
    // Stands for the user's edits and closing button: true is OK, false is Cancel. It must be set
    // before Execute, since calling an empty std::function throws.
    std::function<bool(TDirectionList&)> User;
    // Each run reloads the working lines, so edits left from a cancelled run don't reach the next
    // one.
    void SetLines(const TDirectionList& lines) override { working.AssignList(lines); }
    bool Execute() override { return User(working); }
    const TDirectionList& Lines() const override { return working; }
    TDirectionList working;
};

// Makes no edits; it keeps the address it was given and returns the preset answer, which is Cancel
// unless a test changes it.
class TFakeSatellitesDialog : public TSatellitesDialog {
public:
    void SetPlanets(TOEObjectList& planets) override { Planets = &planets; }
    bool Execute() override { return Answer; }
    TOEObjectList* Planets = nullptr;
    bool Answer = false;
};

// A spacecraft dialog whose user changes the choice it was given.
class TFakeSpacecraftDialog : public TSpacecraftDialog {
public:
    void SetChoice(const TSpacecraftChoice& choice, const TSpacecraftFolders& folders) override {
        // Two copies are kept: `Given` stays as the engine's side filled it, for the checks, while
        // `Result` is what the user function edits and Choice returns.
        Given = choice;
        Folders = folders;
        Result = choice;
    }
    bool Execute() override { return User(Result); }
    TSpacecraftChoice Choice() const override { return Result; }
    std::function<bool(TSpacecraftChoice&)> User;
    TSpacecraftChoice Given, Result;
    TSpacecraftFolders Folders;
};

class DialogStepsTest : public testing::TSharedEngineSuite<> {
protected:
    // The engine outlives each test, so both lists are rebuilt here. The trajectory settings are
    // not reset, and a test that depends on their starting values sets them itself.
    void SetUp() override {
        engine->DirectionList.Clear();
        engine->DirectionList.Add(std::make_unique<TDirection>(9, 0, 0x0000FF));
        engine->DirectionList.Add(std::make_unique<TDirection>(0, 3, 0x00FF00));
        // Hidden so that the cancel test can tell this line from one added afresh.
        engine->DirectionList[1].Visible = false;
        engine->SpacecraftsList.Clear();
    }
    // Unlike the engine, this belongs to the fixture object, so each test starts with no recorded
    // messages.
    testing::TScriptedPrompter prompter;
};

// Needs at least two lines. It recolours one, deletes one and adds one, so the count goes 2, 1, 2
// and the tests must look at the lines themselves to see the edit.
void EditAll(TDirectionList& lines) {
    lines[0].Color = 0x123456;
    lines.Delete(1);
    lines.Add(std::make_unique<TDirection>(4, 4, 0));
}

TEST_F(DialogStepsTest, LinesChangeOnlyOnOk) {
    TFakeLinesDialog dialog;
    dialog.User = [](TDirectionList& lines) {
        EditAll(lines);
        return false;
    };
    EXPECT_FALSE(EditUserLines(*engine, dialog));
    ASSERT_EQ(engine->DirectionList.Count(), 2u);
    EXPECT_EQ(engine->DirectionList[0].Color, 0x0000FF);
    EXPECT_FALSE(engine->DirectionList[1].Visible);

    dialog.User = [](TDirectionList& lines) {
        EditAll(lines);
        return true;
    };
    EXPECT_TRUE(EditUserLines(*engine, dialog));
    ASSERT_EQ(engine->DirectionList.Count(), 2u);
    EXPECT_EQ(engine->DirectionList[0].Color, 0x123456);
    EXPECT_EQ(engine->DirectionList[1].From, 4);
    EXPECT_NE(&engine->DirectionList[0], &dialog.working[0]);  // copies, not the dialog's lines
}

TEST_F(DialogStepsTest, SatellitesDialogWorksOnTheEnginesPlanets) {
    TFakeSatellitesDialog dialog;
    dialog.Answer = true;
    EXPECT_TRUE(ChooseSatellites(*engine, dialog));
    // Comparing addresses shows that the dialog gets the engine's own list, not a working copy as
    // the lines dialog does.
    EXPECT_EQ(dialog.Planets, &engine->PlanetsList);
}

TEST_F(DialogStepsTest, SpacecraftCancelKeepsEverything) {
    testing::TSpacecraftFolder folder;
    folder.AddSpacecraft("Cassini.spc", "Cassini");
    folder.AddSpacecraft("dawn.spc", "Dawn");
    engine->SpacecraftsList.AddFromFile((folder.Path / "Cassini.spc").string(), 0);
    engine->SpacecraftTrajectoryMode = TSpacecraftTrajectoryMode::stmFuture;
    engine->SpacecraftTrajectoryPast = 4;
    engine->SpacecraftTrajectoryFuture = 5;
    engine->ShowPlanetocentricTrajectories = true;
    // Kept to show later that the very same object is still listed; a reload of the same file
    // would give an equal name but could pass unnoticed.
    const TSpacecraft* shown = &engine->SpacecraftsList[0];

    TFakeSpacecraftDialog dialog;
    dialog.User = [](TSpacecraftChoice& choice) {
        // Names a readable file, so an unchanged engine is due to the cancel and not to a failed
        // load.
        choice.Selected = {"dawn"};
        choice.Mode = TSpacecraftTrajectoryMode::stmNone;
        choice.DaysBack = 99;
        choice.Planetocentric = false;
        return false;
    };
    EXPECT_FALSE(ChooseSpacecraft(*engine, dialog, {folder.Path}, prompter));
    // Selections are file names without ".spc", not spacecraft names: the OK test picks "broken"
    // for a file whose spacecraft is called "Damaged".
    EXPECT_EQ(dialog.Given.Selected, std::vector<std::string>{"Cassini"});
    EXPECT_EQ(dialog.Given.Mode, TSpacecraftTrajectoryMode::stmFuture);
    EXPECT_EQ(dialog.Given.DaysBack, 4);
    EXPECT_EQ(dialog.Given.DaysAhead, 5);
    EXPECT_EQ(dialog.Folders, TSpacecraftFolders{folder.Path});
    ASSERT_EQ(engine->SpacecraftsList.Count(), 1u);
    EXPECT_EQ(&engine->SpacecraftsList[0], shown);
    EXPECT_EQ(engine->SpacecraftTrajectoryMode, TSpacecraftTrajectoryMode::stmFuture);
    EXPECT_EQ(engine->SpacecraftTrajectoryPast, 4);
    EXPECT_TRUE(engine->ShowPlanetocentricTrajectories);
}

TEST_F(DialogStepsTest, SpacecraftOkLoadsTheChoiceAndReportsFailedFilesOnce) {
    testing::TSpacecraftFolder folder;
    folder.AddSpacecraft("dawn.spc", "Dawn");
    folder.AddDamagedSpacecraft("broken.spc");
    TFakeSpacecraftDialog dialog;
    dialog.User = [](TSpacecraftChoice& choice) {
        // The damaged file comes first, both here and by alphabet, so finding Dawn afterwards
        // shows that one failed load doesn't stop the others.
        choice.Selected = {"broken", "dawn"};
        choice.Mode = TSpacecraftTrajectoryMode::stmUser;
        choice.DaysAhead = 2.5L;
        return true;
    };
    // Still true although one file fails: the result reports the user's OK, and the failure goes
    // to the prompter.
    EXPECT_TRUE(ChooseSpacecraft(*engine, dialog, {folder.Path}, prompter));
    ASSERT_EQ(engine->SpacecraftsList.Count(), 1u);
    EXPECT_EQ(engine->SpacecraftsList[0].Name, "Dawn");
    // 2.5 is exact in binary, so plain equality is enough.
    EXPECT_EQ(engine->SpacecraftTrajectoryFuture, 2.5L);
    ASSERT_EQ(prompter.Errors.size(), 1u);
    EXPECT_NE(prompter.Errors[0].find("broken.spc"), std::string::npos) << prompter.Errors[0];
}

}  // namespace
}  // namespace kestrane
