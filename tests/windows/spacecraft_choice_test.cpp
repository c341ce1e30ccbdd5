// The rules behind the spacecraft dialog: base names, the files the folders
// offer, the two lists and their moves, loading the choice into the engine,
// and the address of "get more spacecraft data files".

#include <gtest/gtest.h>

#include "tests/support/SharedEngineSuite.h"
#include "tests/windows/SpacecraftFolder.h"
#include "windows/SpacecraftChoice.h"

namespace kestrane {
namespace {

using Names = std::vector<std::string>;
namespace fs = std::filesystem;

// The name is cut at the first ".spc" after the last folder separator, in any letter case. The cut
// is not tied to the end of the name: "notes.spcx" gives "notes", and "galileo.Spc.spc" loses both
// parts.
TEST(SpacecraftBaseName, NameUpToTheFirstSpcInAnyCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"/opt/kestrane/Cassini.spc", "Cassini"},
        {"VOYAGER1.SPC", "VOYAGER1"},
        {"/a.spc/b/galileo.Spc.spc", "galileo"},  // the folder does not count
        {"/x/notes.spcx", "notes"},
        {"/x/plain", "plain"},
    };
    for (const auto& [file, name] : cases) EXPECT_EQ(SpacecraftBaseName(file), name) << file;
}

// "b.spc" lies in both folders, so the result shows which one counts: five spacecraft files give
// four entries.
TEST(FindSpacecraftFiles, RegularSpcFilesOfAllFoldersSortedWithTheFirstFolderWinning) {
    testing::TSpacecraftFolder program("-program"), user("-user");
    program.AddSpacecraft("b.spc", "B");
    program.AddSpacecraft("Apollo.spc", "Apollo");
    program.AddSpacecraft("cassini.SPC", "Cassini");
    program.AddFile("notes.txt", "not a spacecraft");
    program.AddFile("spc", "no extension");
    // A folder whose name ends in ".spc" must not be offered as a file.
    fs::create_directory(program.Path / "folder.spc");
    user.AddSpacecraft("b.spc", "B of the user");
    user.AddSpacecraft("dawn.spc", "Dawn");

    // The third folder does not exist; the search passes over it instead of failing.
    const auto files = FindSpacecraftFiles({program.Path, user.Path, program.Path / "missing"});
    Names names;
    for (const auto& f : files) names.push_back(f.Name);
    EXPECT_EQ(names, (Names{"Apollo", "b", "cassini", "dawn"}));
    EXPECT_EQ(files[1].Path, program.Path / "b.spc");
    EXPECT_EQ(files[3].Path, user.Path / "dawn.spc");

    // The lookup gives the file as it is spelled on disk, so "cassini" finds "cassini.SPC". A name
    // without a file gives a path in the first folder with ".spc" added, so there is still a file
    // name to report.
    EXPECT_EQ(SpacecraftFilePath({program.Path, user.Path}, "dawn"), user.Path / "dawn.spc");
    EXPECT_EQ(SpacecraftFilePath({program.Path, user.Path}, "cassini"), program.Path / "cassini.SPC");
    EXPECT_EQ(SpacecraftFilePath({program.Path, user.Path}, "gone"), program.Path / "gone.spc");
}

class SpacecraftListsTest : public ::testing::Test {
protected:
    // "Voyager1" is selected before the fill, which then leaves out "voyager1" although the case
    // differs. Each test starts with Apollo 0, Cassini 1, Dawn 2, Galileo 3 and ulysses 4 as the
    // available rows.
    SpacecraftListsTest() {
        lists.AddSelected("Voyager1");
        lists.FillAvailable({"ulysses", "Cassini", "voyager1", "Apollo", "Dawn", "Galileo"});
    }
    TSpacecraftLists lists;
};

TEST_F(SpacecraftListsTest, AvailableIsSortedAndLeavesOutTheSelected) {
    EXPECT_EQ(lists.Available(), (Names{"Apollo", "Cassini", "Dawn", "Galileo", "ulysses"}));
    EXPECT_EQ(lists.Selected(), (Names{"Voyager1"}));
}

// The indices come unsorted, so the outcome must not depend on their order. The lowest is 1, and
// after the move "ulysses" stands there, which is the row returned.
TEST_F(SpacecraftListsTest, MovingThreeChoosesTheEntryNowWhereTheFirstWas) {
    // Chosen: Cassini, Dawn, Galileo; they go over from the last to the first.
    EXPECT_EQ(lists.MoveToSelected({3, 1, 2}), 1u);
    EXPECT_EQ(lists.Available(), (Names{"Apollo", "ulysses"}));
    EXPECT_EQ(lists.Selected(), (Names{"Voyager1", "Galileo", "Dawn", "Cassini"}));
}

// Each call goes on from the lists the previous one left. After index 4 has gone over, rows 0 to 3
// remain, so the choice drops from 4 to 3.
TEST_F(SpacecraftListsTest, TheChoiceFallsBackToTheLastOrTheFirstEntry) {
    EXPECT_EQ(lists.MoveToSelected({4}), 3u);  // "ulysses" was last
    EXPECT_EQ(lists.MoveToSelected({}), 0u);   // nothing chosen: nothing moves, the first is chosen
    EXPECT_EQ(lists.Available().size(), 4u);
    EXPECT_EQ(lists.MoveToSelected({0, 1, 2, 3, 7}), std::nullopt);  // emptied; 7 is no entry
    EXPECT_FALSE(lists.CanMoveToSelected());
}

TEST_F(SpacecraftListsTest, MovingBackKeepsAvailableSorted) {
    // Index 4 goes before index 0, so "ulysses" lands ahead of "Apollo".
    lists.MoveToSelected({0, 4});
    EXPECT_EQ(lists.Selected(), (Names{"Voyager1", "ulysses", "Apollo"}));
    // Rows 0 and 2 of the selected list are "Voyager1" and "Apollo"; "ulysses" moves up to row 0,
    // which is returned.
    EXPECT_EQ(lists.MoveToAvailable({0, 2}), 0u);
    EXPECT_EQ(lists.Selected(), (Names{"ulysses"}));
    EXPECT_EQ(lists.Available(), (Names{"Apollo", "Cassini", "Dawn", "Galileo", "Voyager1"}));
}

TEST_F(SpacecraftListsTest, MoveAllBothWaysAndTheButtons) {
    // Moving all keeps the order of the available list, unlike MoveToSelected, which goes from the
    // last index to the first.
    lists.MoveAllToSelected();
    EXPECT_EQ(lists.Selected(), (Names{"Voyager1", "Apollo", "Cassini", "Dawn", "Galileo", "ulysses"}));
    EXPECT_FALSE(lists.CanMoveToSelected());
    EXPECT_TRUE(lists.CanMoveToAvailable());
    lists.MoveAllToSelected();  // on an empty list: nothing
    EXPECT_EQ(lists.Selected().size(), 6u);
    lists.MoveAllToAvailable();
    // "ulysses" before "Voyager1" shows that the sorting ignores case; by character code the
    // capital V would come first.
    EXPECT_EQ(lists.Available(), (Names{"Apollo", "Cassini", "Dawn", "Galileo", "ulysses", "Voyager1"}));
    EXPECT_TRUE(lists.CanMoveToSelected());
    EXPECT_FALSE(lists.CanMoveToAvailable());
}

class ApplySpacecraftChoiceTest : public testing::TSharedEngineSuite<> {
protected:
    testing::TSpacecraftFolder program{"-program"}, user{"-user"};
};

TEST_F(ApplySpacecraftChoiceTest, LoadsTheChosenInOrderAndCopiesTheSettings) {
    program.AddSpacecraft("cassini.spc", "Cassini");
    user.AddSpacecraft("Dawn.spc", "Dawn");
    TSpacecraftChoice choice;
    // These are base names of files, in an order that is neither alphabetical nor that of the
    // folders, so the engine's list must have taken its order from here.
    choice.Selected = {"Dawn", "cassini"};
    choice.Mode = TSpacecraftTrajectoryMode::stmUser;
    choice.DaysBack = 12.5L;
    choice.DaysAhead = 30;
    choice.Planetocentric = false;
    // Set before the load, since the loaded spacecraft take their colour from this slot.
    engine->SetObjectColor(SpacecraftColorSlot, 0x00ABCD);

    EXPECT_TRUE(ApplySpacecraftChoice(*engine, choice, {program.Path, user.Path}).empty());
    ASSERT_EQ(engine->SpacecraftsList.Count(), 2u);
    EXPECT_EQ(engine->SpacecraftsList[0].Name, "Dawn");
    EXPECT_EQ(engine->SpacecraftsList[1].FileName, (program.Path / "cassini.spc").string());
    EXPECT_EQ(engine->SpacecraftsList[1].Color, 0x00ABCD);
    EXPECT_EQ(engine->SpacecraftTrajectoryMode, TSpacecraftTrajectoryMode::stmUser);
    EXPECT_EQ(engine->SpacecraftTrajectoryPast, 12.5L);
    EXPECT_EQ(engine->SpacecraftTrajectoryFuture, 30);
    EXPECT_FALSE(engine->ShowPlanetocentricTrajectories);

    // What the dialog starts from next time.
    const TSpacecraftChoice again = SpacecraftChoiceOf(*engine);
    // The choice is rebuilt from the file names: "cassini" is the base name of the file, while the
    // spacecraft in it was added as "Cassini".
    EXPECT_EQ(again.Selected, (Names{"Dawn", "cassini"}));
    EXPECT_EQ(again.DaysBack, 12.5L);
    EXPECT_EQ(again.DaysAhead, 30);
    EXPECT_EQ(again.Mode, TSpacecraftTrajectoryMode::stmUser);
    EXPECT_FALSE(again.Planetocentric);
}

TEST_F(ApplySpacecraftChoiceTest, AFileThatFailsIsReportedAndTheOthersStillLoad) {
    program.AddSpacecraft("a.spc", "A");
    program.AddDamagedSpacecraft("broken.spc");
    program.AddSpacecraft("c.spc", "C");
    TSpacecraftChoice choice;
    // The two failures stand between good files, so "c" shows that loading goes on after them. The
    // errors come in this order, and "gone", which has no file at all, is still reported as
    // "gone.spc".
    choice.Selected = {"a", "broken", "gone", "c"};
    choice.Mode = TSpacecraftTrajectoryMode::stmAll;

    const auto errors = ApplySpacecraftChoice(*engine, choice, {program.Path});
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("broken.spc"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("gone.spc"), std::string::npos) << errors[1];
    ASSERT_EQ(engine->SpacecraftsList.Count(), 2u);
    EXPECT_EQ(engine->SpacecraftsList[0].Name, "A");
    EXPECT_EQ(engine->SpacecraftsList[1].Name, "C");
    EXPECT_EQ(engine->SpacecraftTrajectoryMode, TSpacecraftTrajectoryMode::stmAll);
}

TEST(SpacecraftFilesUrl, OnlyWebAddressesLeaveTheDefault) {
    // A web address needs http or https in any case, something after the slashes, and no space or
    // control character.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/spacecraft/", true},
        {"HTTP://example.org", true},
        {"https://", false},
        {"file:///usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"https://example.org/a b", false},
        {"https://example.org/\x01", false},
        {"", false},
    };
    for (const auto& [url, web] : cases) EXPECT_EQ(IsWebAddress(url), web) << url;
    EXPECT_TRUE(IsWebAddress(DefaultSpacecraftFilesUrl));

    testing::TSpacecraftFolder folder;
    const std::string iniName = (folder.Path / "kx.ini").string();
    EXPECT_EQ(SpacecraftFilesUrl(TIniFile(iniName)), DefaultSpacecraftFilesUrl);
    folder.AddFile("kx.ini", "[Spacecraft]\nFilesUrl=https://example.org/spc\n");
    EXPECT_EQ(SpacecraftFilesUrl(TIniFile(iniName)), "https://example.org/spc");
    // The entry is there but holds no web address, so the default is used as if it were missing.
    folder.AddFile("kx.ini", "[spacecraft]\nfilesurl=file:///bin/sh\n");
    EXPECT_EQ(SpacecraftFilesUrl(TIniFile(iniName)), DefaultSpacecraftFilesUrl);
}

}  // namespace
}  // namespace kestrane
