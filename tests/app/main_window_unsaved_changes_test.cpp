// The main window's state without widgets: which changes make the scene
// "changed since opened or saved", which do not (reading a document, the
// animation, the real-time clock), the question "Save changes to X?" with
// its three answers, and the untitled new scene.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "app/MainWindowState.h"
#include "app/ViewControls.h"
#include "foundation/FileBytes.h"
#include "tests/app/MainWindowStateFixture.h"

namespace kestrane {
namespace {

using testing::Date;
using testing::MainWindowStateTest;

struct TModifiedListener : testing::TCountingListener {
    void ModifiedChanged() override { ++ModifiedReports; }
    int ModifiedReports = 0;
};

class UnsavedChangesTest : public MainWindowStateTest {
protected:
    UnsavedChangesTest() {
        state.SetListener(&modifiedListener);
        WriteDocument(scene, Values(), TDocumentVersion::V17);
        state.Start({});
    }
    const std::string scene = program.File("scene.sky");
    TModifiedListener modifiedListener;
    std::function<std::optional<std::string>()> noName = [] { return std::nullopt; };
};

TEST_F(UnsavedChangesTest, ReadingAnimatingAndTheClockChangeNoScene) {
    EXPECT_FALSE(state.Modified());
    state.OpenDocument(scene);
    EXPECT_FALSE(state.Modified());
    state.StartAnimation();
    animation.Fire();
    state.FramePainted();
    animation.Fire();
    state.PauseAnimation(true);
    state.PauseAnimation(false);
    state.SetReverse(true);
    state.StopAnimation();
    EXPECT_FALSE(state.Modified());
    EXPECT_EQ(modifiedListener.ModifiedReports, 0);

    // Turning real time on is an edit (documents keep it); its ticks are not.
    state.SetRealTime(true);
    EXPECT_TRUE(state.Modified());
    ASSERT_TRUE(state.SaveDocument(scene));
    EXPECT_FALSE(state.Modified());
    clock = Date(2010, 6, 1, 12, 31);
    realTime.Fire();
    EXPECT_FALSE(state.Modified());
    EXPECT_EQ(modifiedListener.ModifiedReports, 2);
}

TEST_F(UnsavedChangesTest, EveryEditOfTheSceneMarksItChanged) {
    const std::pair<const char*, std::function<void()>> edits[] = {
        {"a step", [&] { state.ArrowForward(); }},
        {"a typed date", [&] { state.EnterDate("2003/1/5"); }},
        {"the time unit", [&] { state.ChooseUnit(0); }},
        {"the plane", [&] { state.SetPlane(TPlane::XY); }},
        {"the grid", [&] { state.SetGridMode(0); }},
        {"a switch", [&] { state.SetSwitch(&TSolarSystem::ShowApsides, true); }},
        {"the centre", [&] { state.SetCenterEntry(4); }},
        {"the zoom", [&] { state.ZoomIn(); }},
        {"the wheel's zoom", [&] { state.ZoomAround(-1, 0.2, 0.7); }},
        {"the rotation", [&] { state.SetRotZ(45); }},
        {"a view colour", [&] { state.SetViewColor(&TSolarSystem::GridColor, 0x123456); }},
        {"a body colour", [&] { state.SetObjectColor(3, 0x123456); }},
        {"a planet", [&] { state.SetPlanetVisible(4, false); }},
        {"All and None", [&] { state.ShowAllBodies(false); }},
        {"a dialog's bodies", [&] { state.BodiesChanged(); }},
        {"Rem.", [&] { state.RemoveMinorBody("Ceres"); }},
        {"Clear", [&] { state.ClearMinorBodies(); }},
        {"the monitor's Show", [&] { state.ShowBody(4, 0.5L); }},
    };
    for (const auto& [what, edit] : edits) {
        state.OpenDocument(scene);
        ASSERT_FALSE(state.Modified()) << what;
        edit();
        EXPECT_TRUE(state.Modified()) << what;
        EXPECT_EQ(state.WindowCaption(), state.Caption() + " - scene.sky *") << what;
    }
    // A document that cannot be opened leaves the scene as changed as it was.
    state.OpenDocument(program.File("missing.sky"));
    EXPECT_TRUE(state.Modified());
}

// Documents do not keep the pan: moving the picture and moving it back
// change no scene, and a document opened shows its centre in the middle.
TEST_F(UnsavedChangesTest, ThePanIsNoChangeOfTheScene) {
    state.OpenDocument(scene);
    state.SetPlane(TPlane::XY);
    ASSERT_TRUE(state.SaveDocument(scene));
    const int views = modifiedListener.Views, reports = modifiedListener.ModifiedReports;
    state.PanPicture(0.25, -0.1);
    EXPECT_TRUE(engine.View().IsPanned());
    EXPECT_EQ(modifiedListener.Views, views + 1);  // the picture is drawn again
    state.ResetView();
    EXPECT_FALSE(engine.View().IsPanned());
    EXPECT_EQ(modifiedListener.Views, views + 2);
    EXPECT_FALSE(state.Modified());
    EXPECT_EQ(modifiedListener.ModifiedReports, reports);
    state.PanPicture(0.25, -0.1);
    state.OpenDocument(scene);
    EXPECT_FALSE(engine.View().IsPanned());
}

TEST_F(UnsavedChangesTest, TheQuestionSavesDiscardsOrKeepsTheChangedDocument) {
    // An unchanged scene goes without a question.
    state.OpenDocument(scene);
    EXPECT_TRUE(state.MayReplaceScene(noName));
    EXPECT_TRUE(prompter.Asked.empty());

    const auto before = ReadFileBytes(scene);
    state.SetPlane(TPlane::ZY);
    prompter.ChooseNext(TSaveChoice::Cancel);
    EXPECT_FALSE(state.MayReplaceScene(noName));
    prompter.ChooseNext(TSaveChoice::Discard);
    EXPECT_TRUE(state.MayReplaceScene(noName));
    EXPECT_EQ(ReadFileBytes(scene), before);
    EXPECT_TRUE(state.Modified());

    prompter.ChooseNext(TSaveChoice::Save);
    EXPECT_TRUE(state.MayReplaceScene(noName));
    EXPECT_FALSE(state.Modified());
    TSolarSystem saved;
    ASSERT_EQ(LoadDocument(scene, saved, program.Prefix()).Status, TLoadStatus::Loaded);
    EXPECT_EQ(saved.Plane(), TPlane::ZY);
    EXPECT_EQ(prompter.Asked, std::vector<std::string>(3, "Save changes to scene.sky?"));
    EXPECT_TRUE(prompter.Unexpected.empty());
}

TEST_F(UnsavedChangesTest, AnUntitledSceneIsSavedUnderTheChosenNameOrKept) {
    state.ArrowForward();
    ASSERT_EQ(state.DocumentTitle(), "Untitled");
    // No name chosen: the scene stays.
    prompter.ChooseNext(TSaveChoice::Save);
    EXPECT_FALSE(state.MayReplaceScene(noName));
    // A name that cannot be written: the error, and the scene stays.
    prompter.ChooseNext(TSaveChoice::Save);
    EXPECT_FALSE(state.MayReplaceScene([&] { return program.File("no-folder/scene.sky"); }));
    EXPECT_EQ(prompter.Errors.size(), 1u);
    EXPECT_TRUE(state.Modified());
    const std::string chosen = program.File("chosen.sky");
    prompter.ChooseNext(TSaveChoice::Save);
    EXPECT_TRUE(state.MayReplaceScene([&] { return chosen; }));
    EXPECT_EQ(state.DocumentName(), chosen);
    EXPECT_FALSE(state.Modified());
    EXPECT_EQ(prompter.Asked, std::vector<std::string>(3, "Save changes to Untitled?"));
}

TEST_F(UnsavedChangesTest, ANewSceneIsTheTemplateAtThePresentMomentUntitledAndUnchanged) {
    WriteDocument(program.File("template.sky"), Values(), TDocumentVersion::V17);
    state.OpenDocument(scene);
    state.SetPlane(TPlane::XY);
    state.NewScene();
    EXPECT_EQ(DateTimeText(state.CurrentDate()), DateTimeText(clock));
    EXPECT_EQ(state.DocumentTitle(), "Untitled");
    EXPECT_FALSE(state.HasDocumentFile());
    EXPECT_FALSE(state.Modified());
    EXPECT_EQ(engine.Plane(), static_cast<TPlane>(Values().Plane));
}

}  // namespace
}  // namespace kestrane
