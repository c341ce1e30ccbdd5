// The main window's state without widgets: documents with the conversion
// question and the plugged windows' parts, and the start and exit with
// "kx.ini" and "last.sky".

#include "app/MainWindowState.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/TimeSteps.h"
#include "app/ViewControls.h"
#include "foundation/Errors.h"
#include "foundation/FileBytes.h"
#include "foundation/IniFile.h"
#include "foundation/TaggedValues.h"
#include "model/SpacecraftFile.h"
#include "tests/app/MainWindowStateFixture.h"

namespace kestrane {
namespace {

using testing::Date;
using testing::DocumentOf;
using testing::MainWindowStateTest;
using testing::TManualTimer;
using testing::TRecordingWindow;
using testing::TSceneValues;
using testing::TScriptedPrompter;

// --- documents ---------------------------------------------------------------

TEST_F(MainWindowStateTest, ADocumentBringsItsTimeSettingsAndATropicalYearUnit) {
    const std::string file = program.File("tropical.sky");
    TSceneValues values = Values();
    // Real time is switched off so that the date compared below is the document's and not the
    // clock's.
    values.Window.RealTime = false;
    // 10 + 256 is 266, and its low byte is 10 again, the unit of tropical years.
    values.Window.TimeUnit = 10 + 256;  // the window keeps the low byte
    values.Window.TimeStep = 2;
    WriteDocument(file, values, TDocumentVersion::V17);
    EXPECT_EQ(state.LoadDocument(file), TLoadStatus::Loaded);
    EXPECT_EQ(state.TimeUnit(), 10);
    EXPECT_EQ(state.StepText(), "2 trop. year(s)");
    EXPECT_EQ(state.StepEntry(), "2");
    EXPECT_EQ(state.DocumentName(), file);
    EXPECT_EQ(DateRecToJD(state.CurrentDate()), values.JD);
    EXPECT_TRUE(prompter.Asked.empty());  // a current document is not offered for conversion

    state.ShowDate(Date(2000, 1, 1));
    state.ArrowForward();
    // Two tropical years are 2 * 365.24219879 = 730.48439758 days. The comparison allows one
    // second, 1/86400 of a day, because the date passes through calendar fields.
    EXPECT_NEAR(DateRecToJD(state.CurrentDate()), DateRecToJD(Date(2000, 1, 1)) + 2 * 365.24219879L, 1.0 / 86400);
    // Choosing another unit keeps the number of steps, so the 2 from the document now counts days.
    state.ChooseUnit(DayUnit);
    EXPECT_EQ(state.StepText(), "2 day(s)");
}

// Both answers load the document; the answer decides only what happens to the file. Each round
// uses a file of its own, so the conversion in one cannot affect the other.
TEST_F(MainWindowStateTest, AnOlderDocumentIsConvertedOnlyWhenTheAnswerIsYes) {
    for (const bool yes : {false, true}) {
        const std::string file = program.File(yes ? "yes.sky" : "no.sky");
        WriteDocument(file, Values(), TDocumentVersion::V15);
        // The bytes are read before the load, because a conversion rewrites the file in place
        // under the same name.
        const std::vector<std::uint8_t> before = ReadFileBytes(file);
        prompter.AnswerNext(yes);
        EXPECT_EQ(state.LoadDocument(file), TLoadStatus::Loaded);
        ASSERT_FALSE(prompter.Asked.empty());
        EXPECT_EQ(prompter.Asked.back(),
                  "This file was written by version 1.5 of Kestrane.\r\nConvert the file to the current file format?");
        const std::vector<std::uint8_t> after = ReadFileBytes(file);
        if (yes) {
            EXPECT_EQ(DetectVersion(after), TDocumentVersion::V17);
        } else {
            EXPECT_EQ(after, before);
        }
    }
    EXPECT_TRUE(prompter.Unexpected.empty());
    // The oldest format stands for two versions, and the question names both. The first 50
    // characters are enough to cover that wording.
    EXPECT_EQ(ConversionQuestion(TDocumentVersion::V10).substr(0, 50),
              "This file was written by version 1.0 or 1.1 of Kes");
}

// No window is plugged here, so the state itself has to carry the description and the window
// settings from the load to the save.
TEST_F(MainWindowStateTest, WhatNoWindowTakesGoesBackOutUnchanged) {
    const std::string file = program.File("scene.sky");
    TSceneValues values = Values();
    values.Window.RealTime = false;
    WriteDocument(file, values, TDocumentVersion::V17);
    state.LoadDocument(file);
    const std::string copy = program.File("copy.sky");
    ASSERT_TRUE(state.SaveDocument(copy));
    TSolarSystem other;
    // The copy is read into a separate engine, so what is compared can come only from the file.
    const TLoadResult again = LoadDocument(copy, other, program.Prefix());
    ASSERT_EQ(again.Status, TLoadStatus::Loaded);
    EXPECT_EQ(again.Document.Description, values.Description);
    EXPECT_EQ(again.Document.Window.MonitorBody, "Mars");
    EXPECT_TRUE(again.Document.Window.ShowAllObjects);
    EXPECT_EQ(again.Document.Window.TimeStep, values.Window.TimeStep);
    // A successful save makes the new file the current document.
    EXPECT_EQ(state.DocumentName(), copy);
}

TEST_F(MainWindowStateTest, PluggedWindowsTakeAndGiveTheirPartOfADocument) {
    TRecordingWindow monitor;
    state.Plug(monitor);
    const std::string file = program.File("v16.sky");
    WriteDocument(file, Values(), TDocumentVersion::V16);
    prompter.AnswerNext(false);
    state.LoadDocument(file);
    // The window is told the version of the file as read, so it can treat parts that differ
    // between versions.
    EXPECT_EQ(monitor.AppliedVersion, TDocumentVersion::V16);
    EXPECT_EQ(monitor.Applied.Window.Table, "Comets.db");
    EXPECT_GE(monitor.Refreshes, 1);

    const std::string saved = program.File("saved.sky");
    state.SaveDocument(saved);
    TSolarSystem other;
    // The document was loaded with Mars as its monitor body. The saved one has the body the
    // plugged window gave, so what a window gives replaces what was loaded.
    EXPECT_EQ(LoadDocument(saved, other, program.Prefix()).Document.Window.MonitorBody, "Io (J I)");
    // The window is a local of the test and is destroyed before the fixture's state, so it has to
    // be unplugged while it still exists.
    state.Unplug(monitor);
}

// A window whose transfer file fails (the description's "~tmp.rtf").
struct TFailingWindow : TSceneWindow {
    // The exception comes out of the middle of a load, after the engine has taken its part. The
    // state has to turn it into a status and a message instead of letting it pass.
    void ApplyDocument(const TDocument&, TDocumentVersion) override {
        if (FailApply) throw Exception("Could not create file ~tmp.rtf.");
    }
    void CollectDocument(TDocument&) const override {
        if (FailCollect) throw Exception("Could not create file ~tmp.rtf.");
    }
    // With both flags off the window takes what it is given and adds nothing to a save, so one
    // object serves for the failures and for the load that works.
    bool FailApply = false;
    bool FailCollect = false;
};

TEST_F(MainWindowStateTest, AWindowThatCannotTakeOrGiveItsPartFailsTheReadOrTheSave) {
    TFailingWindow window;
    state.Plug(window);
    const std::string file = program.File("scene.sky");
    WriteDocument(file, Values(), TDocumentVersion::V17);

    window.FailApply = true;
    // A failure inside a window counts as a failed read of the whole document: the status is
    // ReadError, there is one message, and the document does not become the current one.
    EXPECT_EQ(state.LoadDocument(file), TLoadStatus::ReadError);
    EXPECT_EQ(prompter.Errors, std::vector<std::string>{"Error reading file " + file + "."});
    EXPECT_EQ(state.DocumentName(), "");
    EXPECT_EQ(DateRecToJD(state.CurrentDate()), Values().JD);  // the engine block was read

    window.FailApply = false;
    window.FailCollect = true;
    const std::string copy = program.File("copy.sky");
    EXPECT_FALSE(state.SaveDocument(copy));
    EXPECT_EQ(prompter.Errors.back(), "Could not create file " + copy + ".");
    // The parts are collected before the file is created, so a failure there leaves no file
    // behind.
    EXPECT_FALSE(std::filesystem::exists(copy));
    // Loading still works: the part the window gave last stands in.
    EXPECT_EQ(state.LoadDocument(file), TLoadStatus::Loaded);
    state.Unplug(window);
}

TEST_F(MainWindowStateTest, FailedLoadsAndSavesAreReported) {
    state.ShowDate(Date(2003, 1, 5, 9, 5));
    const std::string missing = program.File("missing.sky");
    // A file that cannot be opened and one with damaged contents give different statuses,
    // CannotOpen here and ReadError further down. Both report an error, and neither changes the
    // date.
    EXPECT_EQ(state.LoadDocument(missing), TLoadStatus::CannotOpen);
    ASSERT_EQ(prompter.Errors.size(), 1u);
    EXPECT_EQ(Shown(), "2003/01/05  09:05");
    EXPECT_EQ(state.DocumentName(), "");
    // Open takes the name even after a failed read.
    state.OpenDocument(missing);
    EXPECT_EQ(state.DocumentName(), missing);

    const std::string damaged = program.File("damaged.sky");
    std::vector<std::uint8_t> bytes = DocumentOf(Values(), TDocumentVersion::V17);
    // Half of a valid document is left, so reading begins well and fails on the way.
    bytes.resize(bytes.size() / 2);
    WriteFileAtomically(damaged, bytes);
    EXPECT_EQ(state.LoadDocument(damaged), TLoadStatus::ReadError);
    EXPECT_EQ(prompter.Errors.back(), "Error reading file " + damaged + ".");
    // LoadDocument changes the name only when it succeeds, so the name taken by OpenDocument above
    // is still there.
    EXPECT_EQ(state.DocumentName(), missing);
    // Nothing of the damaged document is taken.
    EXPECT_EQ(Shown(), "2003/01/05  09:05");

    // The folders of this path do not exist, and saving does not create them.
    const std::string unwritable = program.File("no/such/folder/x.sky");
    EXPECT_FALSE(state.SaveDocument(unwritable));
    EXPECT_EQ(prompter.Errors.back(), "Could not create file " + unwritable + ".");
    EXPECT_EQ(state.DocumentName(), missing);
}

// The template's contents are loaded, but a later save must not go to the template. The current
// name becomes that of the last scene, and the name proposed in a save dialog is empty.
TEST_F(MainWindowStateTest, TheTemplateNeverBecomesTheCurrentDocument) {
    WriteDocument(program.File("template.sky"), Values(), TDocumentVersion::V17);
    state.LoadTemplate();
    EXPECT_EQ(DateRecToJD(state.CurrentDate()), Values().JD);
    EXPECT_EQ(state.DocumentName(), program.File("last.sky"));
    EXPECT_EQ(state.DocumentProposal().Name, "");
    EXPECT_EQ(state.DocumentProposal().Folder, program.Path.string());

    // The file does not exist, but OpenDocument takes its name all the same, which is enough to
    // show how a path is split into name and folder.
    state.OpenDocument(program.File("Notes/My Scene.SKY"));
    EXPECT_EQ(state.DocumentProposal().Name, "My Scene.SKY");
    EXPECT_EQ(state.DocumentProposal().Folder, program.File("Notes"));
    // The last scene is recognised whatever the case of its name, and it is not proposed as a name
    // for the user's own document.
    state.OpenDocument(program.File("LAST.SKY"));
    EXPECT_EQ(state.DocumentProposal().Name, "");
}

TEST_F(MainWindowStateTest, OnlyDroppedFilesEndingExactlyInSkyAreLoaded) {
    const std::string lower = program.File("scene.sky");
    const std::string upper = program.File("scene.SKY");
    // Both files hold the same valid document, so only the ending of the name can decide.
    WriteDocument(lower, Values(), TDocumentVersion::V17);
    WriteDocument(upper, Values(), TDocumentVersion::V17);
    EXPECT_FALSE(state.DropFile(upper));
    EXPECT_EQ(state.DocumentName(), "");
    EXPECT_TRUE(state.DropFile(lower));
    EXPECT_EQ(state.DocumentName(), lower);

    EXPECT_TRUE(IsDroppedDocument("/a.b/scene.sky"));
    // Only the end of the whole path counts: a folder ending in .sky does not make a document of
    // the file inside it.
    EXPECT_FALSE(IsDroppedDocument("/a.sky/scene"));
    EXPECT_FALSE(IsDroppedDocument("scene.sky.bak"));
}

TEST_F(MainWindowStateTest, SpacecraftFilesAreSoughtWhereTheProgramWritesFirst) {
    EXPECT_EQ(state.SpacecraftFolders(), TSpacecraftFolders{program.Prefix()});
    TSolarSystem other;
    TManualTimer a, r;
    // The last argument of TProgramFolders says whether the program writes into its own folder.
    // With false the user's folder is searched first and the program's second; in the fixture's
    // default case the program folder is the only one.
    TMainWindowState installed(other, TProgramFolders(program.Prefix(), user.Prefix(), false), prompter, a, r);
    EXPECT_EQ(installed.SpacecraftFolders(), (TSpacecraftFolders{user.Prefix(), program.Prefix()}));
}

// --- start and exit ----------------------------------------------------------

TEST(StartArguments, TheFirstArgumentIsAStartDateOnlyWhenItIsInRange) {
    struct TCase {
        std::vector<std::string> Args;
        std::optional<Extended> JD;
        const char* Document;
    };
    // Both ends of the range belong to it: 990924.5 and 3912515.5 are taken as dates, while
    // 3912516 is not. A first argument that is no valid date is kept as part of the document name.
    // The remaining arguments are joined with blanks, so a name typed without quotes still works,
    // and blanks at the ends are removed.
    const TCase cases[] = {
        {{}, std::nullopt, ""},
        {{"2451545", "my", "scene.sky"}, 2451545.0L, "my scene.sky"},
        {{"12", "my", "scene.sky"}, std::nullopt, "12 my scene.sky"},
        {{"990924.5"}, 990924.5L, ""},
        {{"3912515.5", " x.sky "}, 3912515.5L, "x.sky"},
        {{"3912516", "x.sky"}, std::nullopt, "3912516 x.sky"},
        {{"abc"}, std::nullopt, "abc"},
        {{"  ", ""}, std::nullopt, ""},
    };
    for (const TCase& c : cases) {
        const TStartArguments start = ParseStartArguments(c.Args);
        EXPECT_EQ(start.JD, c.JD) << ::testing::PrintToString(c.Args);
        EXPECT_EQ(start.Document, c.Document) << ::testing::PrintToString(c.Args);
    }
    // The second parameter is the decimal separator. The same text is a date with a comma as
    // separator and no date with a point.
    EXPECT_EQ(ParseStartArguments({"2451545,5"}, ',').JD, 2451545.5L);
    EXPECT_FALSE(ParseStartArguments({"2451545,5"}, '.').JD);
}

TEST(StartArguments, OptionsRunTheProgramWithoutWindows) {
    EXPECT_TRUE(IsWindowCommandLine({}));
    EXPECT_TRUE(IsWindowCommandLine({"2451545", "my scene.sky"}));
    EXPECT_FALSE(IsWindowCommandLine({"--help"}));
    // An option counts wherever it stands, also after a document name.
    EXPECT_FALSE(IsWindowCommandLine({"scene.sky", "--render", "x.png"}));
}

// The date and the placement are changed after the start, so what is found in the files cannot be
// a default. A second state with an engine of its own then reads the same folder, as the next run
// of the program would.
TEST_F(MainWindowStateTest, AFirstStartAndExitWriteTheSettingsAndTheLastScene) {
    state.Start({});
    EXPECT_TRUE(prompter.Errors.empty());  // no last scene yet: nothing to report
    EXPECT_EQ(state.Settings().Page, 1);
    EXPECT_EQ(state.Settings().DatabasePath, program.Prefix());
    state.ShowDate(Date(2003, 1, 5, 9, 5));
    // The third number is the width, 800, and the last is the page, 2; both are looked up in the
    // settings file below.
    state.SetPlacement(10, 20, 800, 644, 2);
    state.Exit();
    EXPECT_TRUE(prompter.Errors.empty());

    const TIniFile ini(program.File("kx.ini"));
    EXPECT_EQ(ini.ReadInteger("MainForm", "Width", 0), 800);
    EXPECT_EQ(ini.ReadInteger("MainForm", "Page", 0), 2);
    TSolarSystem next;
    ASSERT_EQ(LoadDocument(program.File("last.sky"), next, program.Prefix()).Status, TLoadStatus::Loaded);
    EXPECT_EQ(DateTimeText(next.Date()), "2003/01/05  09:05");

    // The next start reads them back.
    TSolarSystem engine2;
    TManualTimer a, r;
    TScriptedPrompter p;
    TMainWindowState second(engine2, TProgramFolders(program.Prefix(), "", true), p, a, r);
    second.Start({});
    EXPECT_EQ(second.Settings().MainWidth, 800);
    EXPECT_EQ(DateTimeText(second.CurrentDate()), "2003/01/05  09:05");
    EXPECT_EQ(second.DocumentName(), program.File("last.sky"));
}

TEST_F(MainWindowStateTest, TheMotionSwitchesComeFromTheSettingsAndGoBackAtExit) {
    {
        TIniFile ini(program.File("kx.ini"));
        // Only one of the two switches is written. The other is missing from the file and has to
        // come out as its default, which is on.
        ini.WriteBool("Motion", "ApplyDeltaT", false);
    }
    state.Start({});
    EXPECT_FALSE(engine.ApplyDeltaT());
    EXPECT_TRUE(engine.PerturbedMinorBodies());
    // JD() includes Delta T when the switch is on and equals UniversalJD() when it is off. At the
    // engine's date Delta T is positive, so the switch makes JD() the larger of the two.
    EXPECT_EQ(engine.JD(), engine.UniversalJD());
    state.SetMotion(true, false);
    EXPECT_TRUE(engine.ApplyDeltaT());
    EXPECT_FALSE(engine.PerturbedMinorBodies());
    EXPECT_GT(engine.JD(), engine.UniversalJD());
    state.Exit();
    const TIniFile ini(program.File("kx.ini"));
    // Each default given here is the opposite of the value expected, so a key that was not written
    // would fail the check.
    EXPECT_TRUE(ini.ReadBool("Motion", "ApplyDeltaT", false));
    EXPECT_FALSE(ini.ReadBool("Motion", "PerturbedMinorBodies", true));
}

TEST_F(MainWindowStateTest, AStartDateAppliesToTheStartDocument) {
    const std::string file = program.File("my scene.sky");
    WriteDocument(file, Values(), TDocumentVersion::V17);
    // The ten characters cut off are the blank and "scene.sky", so the path arrives in two
    // arguments, as an unquoted name would. Start has to join them with one blank to find the
    // file.
    state.Start({"2451545", file.substr(0, file.size() - 10), "scene.sky"});
    EXPECT_EQ(state.DocumentName(), file);
    // The date on the command line wins over the one in the document, while the rest of the scene,
    // such as the center, comes from the document.
    EXPECT_EQ(DateRecToJD(state.CurrentDate()), 2451545.0L);
    EXPECT_EQ(engine.CenterObject(), Values().CenterObject);

    // A start document that cannot be opened leaves the date unapplied.
    const TDateRec before = state.CurrentDate();
    // No last scene has been written in this test, so there is nothing to fall back to. The scene
    // stays as it was, and the date 2451000 is not applied on its own.
    state.Start({"2451000", program.File("missing.sky")});
    EXPECT_EQ(prompter.Errors.size(), 1u);
    EXPECT_EQ(state.CurrentDate(), before);
}

TEST_F(MainWindowStateTest, SettingsThatCannotBeWrittenAreReportedAndTheLastSceneIsSavedAllTheSame) {
    // A folder with the name of the settings file makes writing the file fail.
    std::filesystem::create_directory(program.File("kx.ini"));
    state.Start({});
    // Messages from the start are dropped, so the count below covers the exit alone.
    prompter.Errors.clear();
    state.ShowDate(Date(2003, 1, 5, 9, 5));
    state.Exit();
    ASSERT_EQ(prompter.Errors.size(), 1u);
    EXPECT_NE(prompter.Errors[0].find("kx.ini"), std::string::npos);
    TSolarSystem next;
    // A failure to write the settings must not end the exit early, or the user's last scene would
    // be lost with them.
    ASSERT_EQ(LoadDocument(program.File("last.sky"), next, program.Prefix()).Status, TLoadStatus::Loaded);
    EXPECT_EQ(DateTimeText(next.Date()), "2003/01/05  09:05");
}

TEST_F(MainWindowStateTest, PluggedWindowsTakeTheirSettingsAtStartAndGiveThemAtExit) {
    TRecordingWindow monitor;
    state.Plug(monitor);
    state.Start({});
    EXPECT_EQ(monitor.SettingsTable, "MPC (10000).db");
    state.Exit();
    // The value comes from the plugged window, which adds its own section while the state writes
    // the settings.
    EXPECT_EQ(TIniFile(program.File("kx.ini")).ReadInteger("MonitorForm", "Left", 0), 77);
    state.Unplug(monitor);
}

// Last scenes that cannot be loaded, each as the exit of an earlier run or
// a disk could have left it.
struct TUnreadableLastScene {
    const char* What;
    // Writes the unreadable file at the given path. A function rather than a byte list, since the
    // case over the size limit is made by resizing.
    std::function<void(const std::string& file)> Make;
};

std::vector<TUnreadableLastScene> UnreadableLastScenes() {
    // The returned function holds a copy of the bytes, so it stays usable after the vectors in
    // this function are gone.
    const auto bytes = [](std::vector<std::uint8_t> content) {
        return [content](const std::string& file) { WriteFileAtomically(file, content); };
    };
    std::vector<std::uint8_t> truncated = DocumentOf(testing::TSceneValues{}, TDocumentVersion::V17);
    truncated.resize(truncated.size() / 2);
    std::vector<std::uint8_t> damaged = DocumentOf(testing::TSceneValues{}, TDocumentVersion::V17);
    damaged[9] = 0x7E;  // the date's tag, after the header's 9 bytes, becomes one no value has
    TTaggedWriter newer;
    // The header names a version later than those this program writes, followed by one well-formed
    // value, so the refusal is about the version and not about broken tags.
    newer.WriteString("kx v9.9");
    newer.WriteReal(2451545);
    return {
        {"empty", bytes({})},
        {"truncated", bytes(truncated)},
        {"damaged", bytes(damaged)},
        {"garbage", bytes({'G', 'I', 'F', '8', '9', 'a', 0x01, 0xFF, 0x00})},
        {"written by a newer version", bytes(newer.TakeBytes())},
        {"over the size limit",
         [](const std::string& file) {
             std::ofstream(file, std::ios::binary) << "kx";
             // The limit is kMaxFileBytes, and this file is one byte longer.
             std::filesystem::resize_file(file, kMaxFileBytes + 1);  // sparse: nothing is written
         }},
    };
}

// A start that fails to load the last scene would otherwise overwrite it at the exit. The file is
// therefore moved aside under a new name, and the user is told that name in the same message as
// the failure.
TEST_F(MainWindowStateTest, ALastSceneThatCannotBeLoadedIsSetAsideAndTheUserToldWhere) {
    const std::string last = program.File("last.sky");
    for (const TUnreadableLastScene& c : UnreadableLastScenes()) {
        SCOPED_TRACE(c.What);
        // From the second round on this replaces the last scene that the exit of the round before
        // wrote.
        c.Make(last);
        // The size is taken before the start, to show afterwards that the file was moved whole.
        const std::uintmax_t size = std::filesystem::file_size(last);
        TSolarSystem engine2;
        TManualTimer a, r;
        TScriptedPrompter p;
        TMainWindowState start(engine2, TProgramFolders(program.Prefix(), user.Prefix(), true), p, a, r);
        start.Start({});
        const std::string aside = last + ".unreadable";
        ASSERT_EQ(p.Errors.size(), 1u);  // one message says what failed and where the file is
        EXPECT_NE(p.Errors[0].find(last), std::string::npos) << p.Errors[0];
        EXPECT_NE(p.Errors[0].find("The file was kept as " + aside + "."), std::string::npos) << p.Errors[0];
        EXPECT_FALSE(std::filesystem::exists(last));
        ASSERT_TRUE(std::filesystem::exists(aside));
        EXPECT_EQ(std::filesystem::file_size(aside), size);

        // The exit writes a new last scene; the kept file stays as it was.
        start.Exit();
        TSolarSystem next;
        EXPECT_EQ(LoadDocument(last, next, program.Prefix()).Status, TLoadStatus::Loaded);
        EXPECT_EQ(std::filesystem::file_size(aside), size);
        // The kept file is removed so that the next round gets the plain name again; with it still
        // there, the new one would be numbered.
        std::filesystem::remove(aside);
        EXPECT_TRUE(p.Unexpected.empty());
    }
}

// A second unreadable scene gets the ending .unreadable-2, because the first may be the only copy
// of a scene the user still wants. Both contents are compared to show that neither file was
// overwritten.
TEST_F(MainWindowStateTest, AnEarlierKeptLastSceneIsNotReplaced) {
    const std::string last = program.File("last.sky");
    WriteFileAtomically(last, std::vector<std::uint8_t>{'o', 'n', 'e'});
    WriteFileAtomically(last + ".unreadable", std::vector<std::uint8_t>{'z', 'e', 'r', 'o'});
    state.Start({});
    ASSERT_EQ(prompter.Errors.size(), 1u);
    EXPECT_NE(prompter.Errors[0].find("kept as " + last + ".unreadable-2."), std::string::npos) << prompter.Errors[0];
    EXPECT_EQ(ReadFileBytes(last + ".unreadable"), (std::vector<std::uint8_t>{'z', 'e', 'r', 'o'}));
    EXPECT_EQ(ReadFileBytes(last + ".unreadable-2"), (std::vector<std::uint8_t>{'o', 'n', 'e'}));
}

TEST_F(MainWindowStateTest, ANamedStartDocumentThatCannotBeReadFallsBackToTheLastScene) {
    const std::string last = program.File("last.sky");
    WriteDocument(last, Values(), TDocumentVersion::V17);
    std::vector<std::uint8_t> damaged = DocumentOf(Values(), TDocumentVersion::V17);
    // The last three bytes are missing, so this file opens and fails in reading, while the
    // mistyped name below cannot be opened at all. Both must lead to the same fallback.
    damaged.resize(damaged.size() - 3);
    WriteFileAtomically(program.File("damaged.sky"), damaged);
    for (const std::string& named : {program.File("mistyped.sky"), program.File("damaged.sky")}) {
        SCOPED_TRACE(named);
        TSolarSystem engine2;
        TManualTimer a, r;
        TScriptedPrompter p;
        TMainWindowState start(engine2, TProgramFolders(program.Prefix(), user.Prefix(), true), p, a, r);
        // The date belongs to the named document. When that fails, the date is dropped with it,
        // and the last scene keeps its own.
        start.Start({"2451000", named});
        ASSERT_EQ(p.Errors.size(), 1u);
        EXPECT_NE(p.Errors[0].find(named), std::string::npos);
        // The last scene is on screen, with its own date, and its file is untouched.
        EXPECT_EQ(DateRecToJD(start.CurrentDate()), Values().JD);
        EXPECT_EQ(start.DocumentName(), last);
        EXPECT_EQ(engine2.CenterObject(), Values().CenterObject);
        // The exit writes the last scene again. It must still hold the original date, so the
        // failed start leaves no trace in it.
        start.Exit();
        TSolarSystem next;
        ASSERT_EQ(LoadDocument(last, next, program.Prefix()).Status, TLoadStatus::Loaded);
        EXPECT_EQ(DateRecToJD(next.Date()), Values().JD);
    }
}

TEST_F(MainWindowStateTest, ADamagedDocumentLeavesTheSceneAndTheDescriptionAsTheyWere) {
    TRecordingWindow description;
    state.Plug(description);
    const std::string good = program.File("good.sky");
    WriteDocument(good, Values(), TDocumentVersion::V17);
    ASSERT_EQ(state.LoadDocument(good), TLoadStatus::Loaded);
    // The count after the good load; an equal count later shows that the windows were not
    // refreshed for the damaged file.
    const int applied = description.Refreshes;
    // Date, grid colour and description all differ from the good document, so a part taken over by
    // mistake would show.
    TSceneValues other = Values();
    other.JD = 2451545;
    other.GridColor = 0x0F0F0F;
    other.Description = {"{\\rtf1 other}"};
    std::vector<std::uint8_t> damaged = DocumentOf(other, TDocumentVersion::V17);
    // The damage sits at the very end, after the date and the colours. A reader that applied
    // values while reading would have changed the engine by then, so the whole document has to be
    // read before anything is applied.
    damaged.resize(damaged.size() - 2);  // the last description line is cut
    const std::string bad = program.File("bad.sky");
    WriteFileAtomically(bad, damaged);
    // Emptied so that a later call with the damaged document would leave something behind.
    description.Applied = {};
    EXPECT_EQ(state.LoadDocument(bad), TLoadStatus::ReadError);
    EXPECT_EQ(prompter.Errors, std::vector<std::string>{"Error reading file " + bad + "."});
    // No part of it reached the engine or the windows.
    EXPECT_EQ(engine.GridColor, Values().GridColor);
    EXPECT_EQ(DateRecToJD(state.CurrentDate()), Values().JD);
    EXPECT_EQ(engine.AsteroidsList.Count(), 2u);
    EXPECT_TRUE(description.Applied.Description.empty()) << "the windows were not given the damaged part";
    EXPECT_EQ(description.Refreshes, applied);
    EXPECT_EQ(state.Document().Description, Values().Description);
    EXPECT_EQ(state.DocumentName(), good);
    state.Unplug(description);
}

TEST_F(MainWindowStateTest, ASettingsFileThatCannotBeReadIsSetAsideAndTheStartGoesOnWithTheDefaults) {
    const std::string ini = program.File("kx.ini");
    {
        // The beginning is a valid setting. The default width of 744 below therefore shows that
        // the file was refused as a whole and not read up to the limit.
        std::ofstream(ini, std::ios::binary) << "[MainForm]\nWidth=900\n";
        std::filesystem::resize_file(ini, TIniFile::MaxFileSize + 1);  // sparse: nothing is written
    }
    TRecordingWindow window;
    state.Plug(window);
    EXPECT_NO_THROW(state.Start({}));
    ASSERT_EQ(prompter.Errors.size(), 1u);
    EXPECT_NE(prompter.Errors[0].find("kept as " + ini + ".unreadable"), std::string::npos) << prompter.Errors[0];
    EXPECT_NE(prompter.Errors[0].find("default settings"), std::string::npos) << prompter.Errors[0];
    EXPECT_EQ(state.Settings().MainWidth, 744);
    EXPECT_EQ(window.SettingsTable, "MPC (10000).db") << "the windows still get their settings";
    // The profile in memory is empty too, so the exit cannot carry values of the refused file into
    // the new one.
    EXPECT_EQ(state.SettingsProfile().ReadString("MainForm", "Width", "none"), "none");

    state.Exit();
    // Still the one message from the start: the refused file is out of the way, so the exit can
    // write a new one under the old name.
    EXPECT_EQ(prompter.Errors.size(), 1u);
    EXPECT_EQ(TIniFile(ini).ReadInteger("MainForm", "Width", 0), 744);
    EXPECT_EQ(std::filesystem::file_size(ini + ".unreadable"), TIniFile::MaxFileSize + 1);
    state.Unplug(window);
}

TEST_F(MainWindowStateTest, WindowPlacesAreFittedToTheScreensBeforeTheWindowsTakeThem) {
    TIniFile ini(program.File("kx.ini"));
    ini.WriteInteger("MainForm", "Width", 30000);
    ini.WriteInteger("MainForm", "Height", 100000);
    ini.WriteInteger("DescriptionForm", "Left", -70000);
    // The screens have to be known before Start, which reads the places and fits them. The width
    // of 30000 becomes 1600, the height of 100000 becomes 900, and the left edge of -70000 moves
    // to 0.
    state.SetScreens({{0, 0, 1600, 900}});
    state.Start({});
    EXPECT_EQ(state.Settings().MainWidth, 1600);
    EXPECT_EQ(state.Settings().MainHeight, 900);
    EXPECT_EQ(state.Settings().MainLeft, 0);
    EXPECT_EQ(state.Settings().DescriptionLeft, 0);

    // A version 1.0 document brings places of its own.
    TSceneValues values = Values();
    // The numbers are left, top, width and height. The width is cut to 1600, and the top of 5000
    // moves up until the height of 700 fits: 900 - 700 = 200.
    values.Window.Main = {5000, 5000, 20000, 700};
    values.Window.Description = {-10, 100, 335, 292};
    WriteDocument(program.File("old.sky"), values, TDocumentVersion::V10);
    TRecordingWindow window;
    state.Plug(window);
    prompter.AnswerNext(false);
    ASSERT_EQ(state.LoadDocument(program.File("old.sky")), TLoadStatus::Loaded);
    EXPECT_EQ(state.Settings().MainWidth, 1600);
    EXPECT_EQ(state.Settings().MainTop, 200);
    // Only the left edge moves, from -10 to 0. The top stays, since 100 + 292 = 392 lies within
    // 900. The window is given the fitted place, not the one in the file.
    EXPECT_EQ(window.Applied.Window.Description, (TWindowRect{0, 100, 335, 292}));
    state.Unplug(window);
}

TEST_F(MainWindowStateTest, TheLastSceneOfAPrivateDocumentIsPrivate) {
    state.Start({});
    state.Exit();
    // Only the nine permission bits are kept; st_mode also holds the type of the file.
    const auto mode = [](const std::string& file) {
        struct stat info {};
        EXPECT_EQ(::stat(file.c_str(), &info), 0);
        return info.st_mode & 0777;
    };
    const std::string last = program.File("last.sky");
    // The last scene exists and is readable by everyone, so the exit has to narrow the rights of
    // an existing file, not just create a new one with the right ones.
    ASSERT_EQ(::chmod(last.c_str(), 0644), 0);
    const std::string secret = program.File("secret.sky");
    WriteDocument(secret, Values(), TDocumentVersion::V17);
    ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
    ASSERT_EQ(state.LoadDocument(secret), TLoadStatus::Loaded);
    state.Exit();
    EXPECT_EQ(mode(last), 0600u);
    // A later document open to everyone does not open the kept scene again.
    const std::string open = program.File("open.sky");
    WriteDocument(open, Values(), TDocumentVersion::V17);
    ASSERT_EQ(::chmod(open.c_str(), 0644), 0);
    ASSERT_EQ(state.LoadDocument(open), TLoadStatus::Loaded);
    state.Exit();
    // The rights of the last scene can become narrower but not wider, so a scene once private does
    // not become readable through a later document.
    EXPECT_EQ(mode(last), 0600u);
    EXPECT_EQ(mode(open), 0644u) << "a document keeps its own";
}

// Runs the same fixture with a program folder the program does not write to, as after an
// installation. The tests still put files there themselves, to stand for what came with the
// program.
class ReadOnlyProgramFolder : public MainWindowStateTest {
protected:
    ReadOnlyProgramFolder() : MainWindowStateTest(false) {}
};

TEST_F(ReadOnlyProgramFolder, FilesGoToTheUserFolderAndAreReadFromThereFirst) {
    // The installed program folder holds a last scene of its own.
    WriteDocument(program.File("last.sky"), Values(), TDocumentVersion::V17);
    state.Start({});
    // The user's folder has no last scene yet, so the one in the program folder is shown.
    EXPECT_EQ(DateRecToJD(state.CurrentDate()), Values().JD);
    state.ShowDate(Date(2003, 1, 5, 9, 5));
    state.Exit();
    EXPECT_TRUE(prompter.Errors.empty());
    EXPECT_TRUE(std::filesystem::exists(user.File("kx.ini")));
    EXPECT_TRUE(std::filesystem::exists(user.File("last.sky")));
    EXPECT_FALSE(std::filesystem::exists(program.File("kx.ini")));

    TSolarSystem engine2;
    TManualTimer a, r;
    TScriptedPrompter p;
    TMainWindowState second(engine2, TProgramFolders(program.Prefix(), user.Prefix(), false), p, a, r);
    second.Start({});
    // Now both folders hold a last scene with different dates, and the user's own is the one that
    // is read.
    EXPECT_EQ(DateTimeText(second.CurrentDate()), "2003/01/05  09:05");
}

TEST_F(ReadOnlyProgramFolder, DocumentsFindSpacecraftInTheFoldersOfTheSpacecraftDialog) {
    // One spacecraft that came with the program, one the user made.
    const TSpacecraftFileData data = testing::ProbeSpacecraft();
    WriteSpacecraftFile(program.File("shipped.spc"), data);
    // The user's folder does not exist yet, and the file below needs it.
    std::filesystem::create_directories(user.Path);
    WriteSpacecraftFile(user.File("made.spc"), data);
    TSceneValues values = Values();
    // The document holds bare file names, so each has to be looked for in the folders, and the two
    // are found in different ones.
    values.Spacecraft = {"made.spc", "shipped.spc"};
    WriteDocument(program.File("scene.sky"), values, TDocumentVersion::V17);
    EXPECT_EQ(state.LoadDocument(program.File("scene.sky")), TLoadStatus::Loaded);
    ASSERT_EQ(engine.SpacecraftsList.Count(), 2u);
    // Compared as paths rather than as text, so the way the folder and the name were joined does
    // not matter.
    EXPECT_EQ(std::filesystem::path(engine.SpacecraftsList[0].FileName), user.Path / "made.spc");
    EXPECT_EQ(std::filesystem::path(engine.SpacecraftsList[1].FileName), program.Path / "shipped.spc");
}

}  // namespace
}  // namespace kestrane
