// The catalogue's rules below its widgets: the table each document version
// opens, what is left when it cannot be opened, and the states of "Show all
// objects" with the reads it starts.

#include "app/CataloguePlugState.h"

#include <gtest/gtest.h>

namespace kestrane {
namespace {

using TPress = TCataloguePlugState::TPress;
using TReadEnd = TCataloguePlugState::TReadEnd;

TWindowBlock NamedTable() {
    TWindowBlock w;
    w.Database = "NEO";
    w.Table = "neo.db";
    return w;
}

struct TVersionCase {
    TDocumentVersion Version;
    bool Opened;
    bool OpensTable;              // false: the table of the settings stays
    TTableAfterOpening Expected;  // when it opens one
};

TEST(CataloguePlugStateTest, DocumentTablePerVersionOpenedOrNot) {
    const TVersionCase cases[] = {
        {TDocumentVersion::V10, true, true, {"NEO", "neo.db"}},
        {TDocumentVersion::V10, false, true, {"", ""}},
        {TDocumentVersion::V15, true, true, {"NEO", "neo.db"}},
        {TDocumentVersion::V15, false, true, {"MPC", ""}},
        {TDocumentVersion::V16, true, true, {"NEO", "neo.db"}},
        {TDocumentVersion::V16, false, true, {"MPC", ""}},
        {TDocumentVersion::V17, true, false, {}},
        {TDocumentVersion::V17, false, false, {}},
        {TDocumentVersion::Unknown, true, false, {}},
        {TDocumentVersion::Unknown, false, false, {}},
    };
    for (const TVersionCase& c : cases) {
        SCOPED_TRACE(VersionText(c.Version) + (c.Opened ? " opened" : " not opened"));
        const std::optional<TDocumentTable> table = TCataloguePlugState::DocumentTable(NamedTable(), c.Version);
        ASSERT_EQ(table.has_value(), c.OpensTable);
        if (!table) continue;
        EXPECT_EQ(table->Database, "NEO");
        EXPECT_EQ(table->Table, "neo.db");
        EXPECT_EQ(TCataloguePlugState::AfterOpening(*table, c.Opened), c.Expected);
    }
    // An older document that names no table leaves the user's catalogue alone.
    for (const TDocumentVersion version : {TDocumentVersion::V10, TDocumentVersion::V15, TDocumentVersion::V16}) {
        EXPECT_FALSE(TCataloguePlugState::DocumentTable(TWindowBlock{}, version).has_value()) << VersionText(version);
    }
}

TEST(CataloguePlugStateTest, ShowAllPresses) {
    struct TCase {
        const char* Name;
        bool Down;
        bool TableOpen;
        TPress Expected;
        bool DownAfter;
        bool ReadingAfter;
    };
    const TCase cases[] = {
        {"up, table open", false, true, TPress::ShowNone, false, false},
        {"up, no table", false, false, TPress::ShowNone, false, false},
        {"down, table open", true, true, TPress::Load, true, true},
        // As a document has it: down, showing nothing until pressed on a table.
        {"down, no table", true, false, TPress::WaitForTable, true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCataloguePlugState state;
        EXPECT_EQ(state.Press(c.Down, c.TableOpen), c.Expected);
        EXPECT_EQ(state.Down(), c.DownAfter);
        EXPECT_EQ(state.Reading(), c.ReadingAfter);
    }
}

TEST(CataloguePlugStateTest, ReadEndsWithTheButtonDownOrUp) {
    struct TCase {
        const char* Name;
        bool PressUpBeforeTheEnd;
        bool Succeeded;
        TReadEnd Expected;
        bool DownAfter;
    };
    const TCase cases[] = {
        {"read, still down", false, true, TReadEnd::Show, true},
        {"failed, still down", false, false, TReadEnd::Fail, false},
        {"read, released meanwhile", true, true, TReadEnd::Discard, false},
        {"failed, released meanwhile", true, false, TReadEnd::Discard, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCataloguePlugState state;
        ASSERT_EQ(state.Press(true, true), TPress::Load);
        if (c.PressUpBeforeTheEnd) {
            EXPECT_EQ(state.Press(false, true), TPress::ShowNone);
        }
        EXPECT_EQ(state.ReadEnded(c.Succeeded), c.Expected);
        EXPECT_EQ(state.Down(), c.DownAfter);
        EXPECT_FALSE(state.Reading());
    }
}

TEST(CataloguePlugStateTest, OnlyTheLastOfOverlappingReadsCounts) {
    TCataloguePlugState state;
    EXPECT_EQ(state.Press(true, true), TPress::Load);
    EXPECT_EQ(state.Press(false, true), TPress::ShowNone);
    EXPECT_EQ(state.Press(true, true), TPress::LoadAgain);
    EXPECT_TRUE(state.Reading());
    // The first read ends (even failing): the second still runs, the button stays down.
    EXPECT_EQ(state.ReadEnded(false), TReadEnd::Superseded);
    EXPECT_TRUE(state.Down());
    EXPECT_TRUE(state.Reading());
    EXPECT_EQ(state.ReadEnded(true), TReadEnd::Show);
    EXPECT_FALSE(state.Reading());
    // Once all reads ended, a new press is the first read again.
    EXPECT_EQ(state.Press(true, true), TPress::Load);
}

TEST(CataloguePlugStateTest, FailureReleasesTheButtonForTheNextPress) {
    TCataloguePlugState state;
    state.Press(true, true);
    ASSERT_EQ(state.ReadEnded(false), TReadEnd::Fail);
    EXPECT_FALSE(state.Down());
    // A document saved now keeps the button up; a new press reads again.
    EXPECT_EQ(state.Press(true, true), TPress::Load);
    EXPECT_TRUE(state.Down());
}

}  // namespace
}  // namespace kestrane
