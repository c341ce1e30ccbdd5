// The rules behind "User defined lines" and "Define a line": the body
// entries, the row texts and the working copy with its current row.

#include <gtest/gtest.h>

#include "windows/UserLines.h"

namespace kestrane {
namespace {

TEST(LineBodyEntries, EveryEntryStandsForItsBody) {
    for (const TLineBodyEntry& entry : LineBodyEntries) {
        EXPECT_EQ(LineBodyName(entry.Code), entry.Text);
        EXPECT_EQ(LineBodyEntries[*LineBodyEntry(entry.Code)].Code, entry.Code);
    }
    EXPECT_EQ(LineBodyEntry(9), 0u);  // "Sun" heads the list
    EXPECT_EQ(LineBodyEntry(0), 3u);  // "Earth" after "Venus"
    EXPECT_FALSE(LineBodyEntry(10));
    EXPECT_FALSE(LineBodyEntry(-1));
}

TEST(LineText, NamesBothEnds) {
    EXPECT_EQ(LineText(TDirection(9, 0, 0)), "Sun - Earth");
    EXPECT_EQ(LineText(TDirection(3, 3, 0)), "Mars - Mars");
    // A number that no body has (a damaged document) shows no name, but the row stays.
    EXPECT_EQ(LineText(TDirection(0, 12, 0)), "Earth - ");
}

TEST(NewUserLine, RunsFromTheSunToTheEarthInGrey) {
    const TDirection line = NewUserLine();
    EXPECT_EQ(line.From, 9);
    EXPECT_EQ(line.To, 0);
    EXPECT_EQ(line.Color, 0x808080);
    EXPECT_TRUE(line.Visible);
}

class UserLinesEditorTest : public ::testing::Test {
protected:
    UserLinesEditorTest() {
        engineLines.Add(std::make_unique<TDirection>(9, 0, 0x0000FF));
        engineLines.Add(std::make_unique<TDirection>(0, 3, 0x00FF00));
        engineLines.Add(std::make_unique<TDirection>(4, 5, 0xFF0000));
        engineLines[1].Visible = false;
        editor.SetLines(engineLines);
    }
    TDirectionList engineLines;
    TUserLinesEditor editor;
};

TEST_F(UserLinesEditorTest, WorksOnCopies) {
    ASSERT_EQ(editor.Lines().Count(), 3u);
    EXPECT_NE(&editor.Lines()[0], &engineLines[0]);
    EXPECT_TRUE(editor.Lines()[1].Visible);  // copies are visible
    editor.SetCurrentRow(0);
    editor.RemoveCurrent();
    editor.Clear();
    EXPECT_EQ(engineLines.Count(), 3u);
    EXPECT_EQ(engineLines[0].Color, 0x0000FF);
}

TEST_F(UserLinesEditorTest, EditingACopyChangesTheListOnlyWhenReplaced) {
    editor.SetCurrentRow(1);
    std::optional<TDirection> copy = editor.CopyOfCurrent();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->From, 0);
    EXPECT_EQ(copy->To, 3);
    copy->To = 0;  // a line from a body to itself is allowed
    copy->Color = 0x123456;
    EXPECT_EQ(editor.Lines()[1].To, 3);
    editor.ReplaceCurrent(*copy);
    EXPECT_EQ(editor.Lines()[1].To, 0);
    EXPECT_EQ(editor.Lines()[1].Color, 0x123456);
    EXPECT_EQ(editor.Lines().Count(), 3u);
}

TEST_F(UserLinesEditorTest, RemovingKeepsTheRowOrMovesUpToTheLastLine) {
    editor.SetCurrentRow(1);
    editor.RemoveCurrent();
    EXPECT_EQ(editor.CurrentRow(), 1);
    EXPECT_EQ(editor.CurrentLine()->From, 4);
    editor.RemoveCurrent();
    EXPECT_EQ(editor.CurrentRow(), 0);
    EXPECT_EQ(editor.CurrentLine()->From, 9);
}

TEST_F(UserLinesEditorTest, WithoutLinesOneEmptyRowRemainsAndOnlyAddIsPossible) {
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(editor.CanRemove());
        editor.RemoveCurrent();
    }
    EXPECT_EQ(editor.Lines().Count(), 0u);
    EXPECT_EQ(editor.RowCount(), 1);
    EXPECT_FALSE(editor.CanEdit());
    EXPECT_FALSE(editor.CanRemove());
    EXPECT_FALSE(editor.CanClear());
    EXPECT_FALSE(editor.CopyOfCurrent());
    editor.RemoveCurrent();  // nothing to remove: no effect
    editor.ReplaceCurrent(NewUserLine());
    EXPECT_EQ(editor.Lines().Count(), 0u);

    editor.Append(NewUserLine());
    EXPECT_EQ(editor.RowCount(), 1);
    EXPECT_TRUE(editor.CanEdit());
    EXPECT_TRUE(editor.CanClear());
}

TEST_F(UserLinesEditorTest, TheEmptyRowBelowTheLinesHasNoLine) {
    editor.Clear();
    editor.Append(NewUserLine());
    editor.SetCurrentRow(5);  // clamped into the grid
    EXPECT_EQ(editor.CurrentRow(), 0);
    editor.SetLines(TDirectionList());
    EXPECT_EQ(editor.CurrentLine(), nullptr);
}

}  // namespace
}  // namespace kestrane
