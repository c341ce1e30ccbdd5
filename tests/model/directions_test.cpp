/*
 * These tests fill a list of direction lines, write it through the tagged writer and read it back,
 * and check what survives each way of copying it. The same three-line fixture feeds most cases,
 * with one hidden line and one whose ends are equal, so a lost flag or a filtered line shows up at
 * once. Writing and reading keep the visibility flag, while assigning one list to another resets
 * it.
 */
#include "model/Directions.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/TaggedValues.h"

namespace kestrane {
namespace {

void Fill(TDirectionList& list) {
    list.Add(std::make_unique<TDirection>(9, 0, 0x0000FF));
    list.Add(std::make_unique<TDirection>(0, 3, 0x00FF00))->Visible = false;
    // The colour is the lowest 32-bit integer, written as a subtraction because 2147483648 on its
    // own does not fit an int.
    list.Add(std::make_unique<TDirection>(4, 4, -2147483647 - 1));  // equal ends: kept and stored
}

void ExpectLine(const TDirection& line, int from, int to, TColor color, bool visible) {
    EXPECT_EQ(line.From, from);
    EXPECT_EQ(line.To, to);
    EXPECT_EQ(line.Color, color);
    EXPECT_EQ(line.Visible, visible);
}

TEST(DirectionList, RoundTripKeepsEveryFieldIncludingHiddenLines) {
    TDirectionList written;
    Fill(written);
    TTaggedWriter writer;
    written.WriteList(writer);

    TDirectionList read;
    read.Add(std::make_unique<TDirection>(1, 2, 3));  // replaced by the read
    const TByteBuffer bytes = writer.TakeBytes();
    TTaggedReader reader(bytes);
    read.ReadList(reader);
    EXPECT_TRUE(reader.AtEnd());
    ASSERT_EQ(read.Count(), 3u);
    ExpectLine(read[0], 9, 0, 0x0000FF, true);
    ExpectLine(read[1], 0, 3, 0x00FF00, false);
    ExpectLine(read[2], 4, 4, -2147483647 - 1, true);
}

TEST(DirectionList, RecordLayoutIsCountThenFromToColorVisible) {
    TDirectionList list;
    list.Add(std::make_unique<TDirection>(9, 0, 0))->Visible = false;
    TTaggedWriter writer;
    list.WriteList(writer);
    const TByteBuffer expected = {2, 1, 2, 9, 2, 0, 2, 0, 8};
    EXPECT_EQ(writer.Bytes(), expected);
}

TEST(DirectionList, ReadingAnEmptyListLeavesItEmpty) {
    TTaggedWriter writer;
    // A count of zero is the whole record, and the lines already in the list must go.
    writer.WriteInteger(0);
    TDirectionList list;
    Fill(list);
    const TByteBuffer bytes = writer.TakeBytes();
    TTaggedReader reader(bytes);
    list.ReadList(reader);
    EXPECT_EQ(list.Count(), 0u);
}

TEST(DirectionList, TruncatedListKeepsTheCompleteLinesAndFails) {
    TDirectionList written;
    Fill(written);
    TTaggedWriter writer;
    written.WriteList(writer);
    TByteBuffer bytes = writer.TakeBytes();
    // The count still promises three lines, so the reader runs out inside the third and keeps the
    // two before it.
    bytes.resize(bytes.size() - 3);  // cuts into the last line

    TDirectionList read;
    TTaggedReader reader(bytes);
    EXPECT_THROW(read.ReadList(reader), EReadError);
    EXPECT_EQ(read.Count(), 2u);
}

TEST(DirectionList, AssignListCopiesLinesAndMakesThemVisible) {
    TDirectionList source;
    Fill(source);
    TDirectionList copy;
    copy.Add(std::make_unique<TDirection>(5, 6, 7));
    copy.AssignList(source);
    ASSERT_EQ(copy.Count(), 3u);
    ExpectLine(copy[1], 0, 3, 0x00FF00, true);
    EXPECT_FALSE(source[1].Visible);
    EXPECT_NE(&copy[0], &source[0]);

    // Assigned to itself the list keeps its lines rather than emptying itself.
    source.AssignList(source);
    ASSERT_EQ(source.Count(), 3u);
    ExpectLine(source[1], 0, 3, 0x00FF00, true);
}

TEST(Direction, AssignCopiesAllFourFields) {
    TDirection hidden(2, 7, 0x123456);
    hidden.Visible = false;
    TDirection line(9, 0, 0);
    line.Assign(hidden);
    ExpectLine(line, 2, 7, 0x123456, false);
}

TEST(DirectionList, IndexOutsideTheListIsAnError) {
    TDirectionList list;
    Fill(list);
    EXPECT_THROW(list[3], std::out_of_range);
    list.Delete(0);
    ExpectLine(list[0], 0, 3, 0x00FF00, false);
    EXPECT_THROW(list.Delete(2), std::out_of_range);
}

}  // namespace
}  // namespace kestrane
