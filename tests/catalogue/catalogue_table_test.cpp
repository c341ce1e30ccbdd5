// Browsing, seeking, reading and appending records of one table.

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "catalogue/CatalogueLayout.h"
#include "catalogue/CataloguePages.h"
#include "catalogue/RecordElements.h"
#include "foundation/Errors.h"
#include "tests/catalogue/CatalogueFixture.h"

namespace kestrane {
namespace {

// Drives one table object through browsing, searching, appending and saving, and then checks how
// its records become orbital elements. The parameterised tests share Table, opened on six known
// records in a layout of 14 or 12 fields; a chosen index fixes the order in which First, Next,
// Prior, Last and FindNearest move its cursor. The later tests build their own tables and compare
// element sets read record by record, in one pass, or in parts run by a caller's function. Posted
// records belong to the table's own connection until FlushBuffers or Close saves them, which
// decides what other readers can see.
class CatalogueTableTest : public testing::CatalogueFolder, public ::testing::WithParamInterface<int> {
protected:
    // The base SetUp has to run first, because it makes the Folder that CreateTable writes to.
    void SetUp() override {
        CatalogueFolder::SetUp();
        // The parameter is the number of fields: 14 (importer) or 12 ("Create new file").
        auto fields = GetParam() == 14 ? FullCatalogueFields() : BasicCatalogueFields();
        CreateTable(Folder, "Bodies", fields, CatalogueIndexes);
        Table.SetDatabase(Folder);
        Table.SetTableName("Bodies");
        Table.Open();
        // Fill numbers the records from 1, so Vesta is 1, Ceres 2 and 5, Eros 3, Pallas 4 and
        // Hektor 6. The expected orders below are lists of these numbers.
        Fill(Table, {{"Vesta", 2.36, 0.09, 7.1, "none"},
                     {"Ceres", 2.77, 0.08, 10.6, "none"},
                     {"Eros", 1.46, 0.22, 10.8, "Amor", "X"},
                     {"Pallas", 2.77, 0.23, 34.8, "none"},
                     {"Ceres", 2.77, 0.08, 10.6, "none"},  // a duplicate key
                     {"Hektor", 5.26, 0.02, 18.2, "Jupiter Trojan"}});
    }

    // Record numbers from First to Eof, and from Last back to Bof.
    std::vector<std::int64_t> Forward() {
        std::vector<std::int64_t> nos;
        // Next on the last record sets Eof, which ends the loop after that record has been
        // collected.
        for (Table.First(); !Table.Eof(); Table.Next()) nos.push_back(Table.Integer(Table.FieldIndex("NO")));
        return nos;
    }
    std::vector<std::int64_t> Backward() {
        std::vector<std::int64_t> nos;
        // Bof turns true with the Prior that finds no record before the first one, not on reaching
        // the first, so the first record is still collected.
        for (Table.Last(); !Table.Bof(); Table.Prior()) nos.push_back(Table.Integer(Table.FieldIndex("NO")));
        return nos;
    }

    TCatalogueTable Table;
};

INSTANTIATE_TEST_SUITE_P(FieldCounts, CatalogueTableTest, ::testing::Values(14, 12));

TEST_P(CatalogueTableTest, EveryIndexGivesItsKeyOrderBothWays) {
    struct Case {
        const char* Index;
        std::vector<std::int64_t> Order;
    };
    // Equal keys fall back on the record number in the end. In IDXE the two Ceres records share
    // 0.08 and come as 2, 5; in IDXPHA all texts are empty, which leaves 1 to 6. IDXCL sorts
    // "Amor", "Jupiter Trojan", "none".
    const Case cases[] = {
        {"", {1, 2, 3, 4, 5, 6}},       {"IDXNAME", {2, 5, 3, 6, 4, 1}},
        {"idxa", {3, 1, 2, 5, 4, 6}},  // A, then NAME, then the record
        {"IDXE", {6, 2, 5, 1, 3, 4}},   {"IDXINCL", {1, 2, 5, 3, 6, 4}},
        {"IDXCL", {3, 6, 1, 2, 4, 5}},  {"IDXNEA", {1, 2, 4, 5, 6, 3}},
        {"IDXPHA", {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        Table.SetIndexName(c.Index);
        EXPECT_EQ(Forward(), c.Order) << c.Index;
        // Going back must reverse the ties as well: the Ceres records come as 5, 2.
        std::vector<std::int64_t> reversed(c.Order.rbegin(), c.Order.rend());
        EXPECT_EQ(Backward(), reversed) << c.Index;
    }
    EXPECT_EQ(Table.IndexName(), "IDXPHA");
    // NO closes the key, which is what makes the order of equal values definite.
    EXPECT_EQ(Table.IndexFields(), (std::vector<std::string>{"ISPHA", "NO"}));
}

TEST_P(CatalogueTableTest, StepsChangeDirectionAndStopAtTheEnds) {
    Table.SetIndexName("IDXNAME");
    const int no = Table.FieldIndex("NO");
    // Choosing an index puts the cursor on the first record of the new order.
    EXPECT_TRUE(Table.Bof());
    EXPECT_EQ(Table.Integer(no), 2);
    Table.Next();
    Table.Next();
    EXPECT_EQ(Table.Integer(no), 3);
    Table.Prior();
    EXPECT_EQ(Table.Integer(no), 5);
    EXPECT_FALSE(Table.Bof());
    // The first of these two steps reaches record 2, and the second finds nothing before it and
    // sets Bof.
    Table.Prior();
    Table.Prior();
    EXPECT_TRUE(Table.Bof());
    EXPECT_EQ(Table.Integer(no), 2) << "the first record stays current";
    Table.Last();
    // Last sets Eof at once, while the last record stays current and readable.
    EXPECT_TRUE(Table.Eof());
    Table.Next();
    EXPECT_TRUE(Table.Eof());
    EXPECT_EQ(Table.Integer(no), 1);
    // One step back from the end gives record 4, the one before the last, and not the last record
    // again.
    Table.Prior();
    EXPECT_FALSE(Table.Eof());
    EXPECT_EQ(Table.Integer(no), 4);
    EXPECT_EQ(Table.RecordCount(), 6);
}

TEST_P(CatalogueTableTest, NearestMatchFindsTheFirstKeyNotLess) {
    Table.SetIndexName("IDXNAME");
    const int no = Table.FieldIndex("NO");
    struct Case {
        std::vector<TKeyValue> Key;
        bool Found;
        std::int64_t No;
    };
    // A key may be a prefix of the index fields. "Hektor" with 5.0 finds Hektor, whose A is 5.26;
    // with 6.0 the search passes him and stops at Pallas. An empty key matches the first record.
    // When no key is large enough, the result is false and the cursor goes to the last record.
    const Case cases[] = {
        {{std::string("Ce")}, true, 2},
        {{std::string("Ceres")}, true, 2},
        {{std::string("ceres")}, false, 1},  // case matters: lower case sorts after "Vesta"
        {{std::string("D")}, true, 3},
        {{std::string("Hektor"), 5.0}, true, 6},
        {{std::string("Hektor"), 6.0}, true, 4},
        {{std::string("")}, true, 2},
        {{std::string("Zeus")}, false, 1},  // none: the last record
        {{}, true, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Table.FindNearest(c.Key), c.Found);
        EXPECT_EQ(Table.Integer(no), c.No);
    }
    // Browsing goes on from the found record.
    Table.FindNearest(std::vector<TKeyValue>{std::string("E")});
    Table.Next();
    EXPECT_EQ(Table.FieldText("NAME"), "Hektor");

    Table.SetIndexName("IDXA");
    Table.FindNearest(std::vector<TKeyValue>{2.5});
    // Three records have A = 2.77, the first value not below 2.5; the name and then the number put
    // record 2 ahead of 5 and 4.
    EXPECT_EQ(Table.Integer(no), 2);
    Table.SetIndexName("");
    // In the primary order the key is the record number.
    Table.FindNearest(std::vector<TKeyValue>{std::int64_t{4}});
    EXPECT_EQ(Table.FieldText("NAME"), "Pallas");
    // The primary order does not take three key values, and the call throws instead of ignoring
    // the extra ones.
    EXPECT_THROW(Table.FindNearest(std::vector<TKeyValue>{std::int64_t{1}, std::int64_t{2}, std::int64_t{3}}),
                 ECatalogueError);
}

TEST_P(CatalogueTableTest, FieldsReadByNameAsTextOrNumber) {
    Table.FindNearest(std::vector<TKeyValue>{std::int64_t{3}});
    EXPECT_EQ(Table.FieldText("Name"), "Eros");
    EXPECT_EQ(Table.FieldText("IsNEA"), "X");
    EXPECT_EQ(Table.FieldText("ISPHA"), "");
    // The number reads back in its short decimal form, without digits from its binary value.
    EXPECT_EQ(Table.FieldText("A"), "1.46");
    EXPECT_DOUBLE_EQ(Table.FieldNumber("e"), 0.22);
    EXPECT_EQ(Table.FieldNumber("M"), 0) << "a field never set reads as 0";
    EXPECT_EQ(Table.FieldText("no"), "3");
    // A text that is no number raises the conversion error, a different type from the catalogue
    // error for an unknown field.
    EXPECT_THROW(Table.FieldNumber("NAME"), EConvertError);
    EXPECT_THROW(Table.FieldText("MISSING"), ECatalogueError);
    // Reference and COMPUTER are in the 14-field layout and not in the 12-field one, so callers
    // have to ask before using them.
    EXPECT_EQ(Table.HasField("reference"), GetParam() == 14);
    EXPECT_EQ(Table.HasField("COMPUTER"), GetParam() == 14);
    EXPECT_EQ(static_cast<int>(Table.FieldNames().size()), GetParam());
}

TEST_P(CatalogueTableTest, TextsAreCutToTheFieldSize) {
    Table.Append();
    Table.SetField("NO", std::int64_t{7});
    // NAME holds 32 characters, so the text ends after "th".
    Table.SetField("NAME", std::string_view("An extremely long designation that goes on"));
    // The size counts characters and not bytes: 20 of the 21 are kept, which takes 40 bytes. A cut
    // by bytes could split a character in two.
    Table.SetField("CLASS", std::string_view("ÄÖÜäöüÄÖÜäöüÄÖÜäöüÄÖÜ"));  // 21 two-byte characters
    Table.SetField("ISNEA", std::string_view("XY"));
    Table.SetField("A", 3.0);
    Table.Post();
    Table.FlushBuffers();
    Table.GotoBookmark(7);
    EXPECT_EQ(Table.FieldText("NAME"), "An extremely long designation th");
    EXPECT_EQ(Table.FieldText("CLASS"), "ÄÖÜäöüÄÖÜäöüÄÖÜäöüÄÖ");
    EXPECT_EQ(Table.FieldText("ISNEA"), "X");
    if (GetParam() == 14) {
        Table.Append();
        // Reference keeps 16 characters, which ends the text after "an".
        Table.SetField("Reference", std::string_view("MPEC 2010-A01 and more"));
        Table.Post();
        EXPECT_EQ(Table.FieldText("Reference"), "MPEC 2010-A01 an");
        EXPECT_EQ(Table.FieldText("NO"), "8") << "a record without NO gets the next number";
    } else {
        Table.Append();
        EXPECT_THROW(Table.SetField("Reference", std::string_view("x")), ECatalogueError);
        // The refused field leaves the append under way, and Cancel drops that unfinished record.
        Table.Cancel();
    }
}

TEST_P(CatalogueTableTest, PostedRecordsAreSavedByFlushOrClose) {
    Table.Append();
    Table.SetField("NO", std::int64_t{7});
    Table.SetField("NAME", std::string_view("Juno"));
    Table.Post();
    EXPECT_EQ(Table.FieldText("NAME"), "Juno") << "the new record is current";
    EXPECT_EQ(Table.RecordCount(), 7);
    // Saving while the cursor browses leaves the cursor where it is.
    Table.SetIndexName("IDXNAME");
    // This moves from record 2 to record 5, both named Ceres.
    Table.Next();
    Table.FlushBuffers();
    EXPECT_EQ(Table.FieldText("NAME"), "Ceres");
    // Eros shows that the cursor stood on record 5. Had saving sent it back to record 2, this step
    // would give Ceres again.
    Table.Next();
    EXPECT_EQ(Table.FieldText("NAME"), "Eros");
    Table.Close();
    // A second table object reads the file afresh, so it proves what was saved and not what the
    // first one remembered.
    TCatalogueTable again;
    again.SetDatabase(Folder);
    again.SetTableName("Bodies.db");
    again.Open();
    EXPECT_EQ(again.RecordCount(), 7);
    again.SetIndexName("IDXNAME");
    // "J" sorts after "Hektor" and before "Juno", so the new record is the nearest match through
    // the index too.
    again.FindNearest(std::vector<TKeyValue>{std::string("J")});
    EXPECT_EQ(again.FieldText("NAME"), "Juno");
    again.Append();
    again.SetField("NO", std::int64_t{7});
    // The duplicate number is refused when the record is posted; setting the field raises nothing.
    EXPECT_THROW(again.Post(), ECatalogueError) << "the primary key is unique";
}

TEST_P(CatalogueTableTest, BookmarksReturnToChosenRecordsInAnyOrder) {
    Table.SetIndexName("IDXNAME");
    std::vector<TBookmark> chosen;
    // The bookmarks are gathered in name order, which gives 2 and 5 for Ceres and then 1 for
    // Vesta.
    for (Table.First(); !Table.Eof(); Table.Next())
        if (Table.FieldText("NAME") == "Ceres" || Table.FieldText("NAME") == "Vesta")
            chosen.push_back(Table.GetBookmark());
    ASSERT_EQ(chosen.size(), 3u);
    std::vector<std::int64_t> nos;
    for (TBookmark b : chosen) {
        Table.GotoBookmark(b);
        nos.push_back(Table.Integer(Table.FieldIndex("NO")));
    }
    EXPECT_EQ(nos, (std::vector<std::int64_t>{2, 5, 1}));
    // Browsing goes on in index order from a bookmarked record.
    Table.GotoBookmark(5);
    // Record 5 is the second Ceres, so the next one by name is Eros; in order of numbers it would
    // be Hektor.
    Table.Next();
    EXPECT_EQ(Table.FieldText("NAME"), "Eros");
    EXPECT_THROW(Table.GotoBookmark(99), ECatalogueError);
}

TEST_P(CatalogueTableTest, CursorKeepsItsRecordThroughFailuresAndIndexBuilding) {
    Table.SetIndexName("IDXNAME");
    Table.FindNearest(std::vector<TKeyValue>{std::string("H")});
    EXPECT_THROW(Table.GotoBookmark(42), ECatalogueError);
    EXPECT_EQ(Table.FieldText("NAME"), "Hektor") << "a failed jump leaves the cursor where it was";
    Table.Next();
    EXPECT_EQ(Table.FieldText("NAME"), "Pallas");

    // Stepping off the end and back: the last record stays readable all along.
    Table.Last();
    Table.Next();
    Table.Next();
    EXPECT_EQ(Table.FieldText("NAME"), "Vesta");
    // Steps beyond the end are not counted: after two of them, a single Prior already leaves the
    // last record.
    Table.Prior();
    EXPECT_EQ(Table.FieldText("NAME"), "Pallas");

    Table.Close();
    // AddIndex needs exclusive use, so the table is closed and opened again, and the index is then
    // chosen anew.
    Table.Open(TOpenMode::Exclusive);
    const std::string_view keys[] = {"E", "I"};
    Table.SetIndexName("IDXNAME");
    // Standing on the second Ceres makes a lost position visible: from the first one, the Next
    // after AddIndex would give Ceres and not Eros.
    Table.Next();
    Table.AddIndex("IDXEI", keys);
    EXPECT_EQ(Table.FieldText("NAME"), "Ceres");
    Table.Next();
    EXPECT_EQ(Table.FieldText("NAME"), "Eros") << "browsing goes on after the index is built";
    Table.SetIndexName("idxei");
    // Hektor has the smallest E, 0.02, and so comes first in the new index.
    EXPECT_EQ(Table.FieldText("NAME"), "Hektor");
}

TEST_P(CatalogueTableTest, AllElementSetsComeInIndexOrder) {
    // A record without a body and a gap in the record numbers.
    Table.Append();
    // With A = 0 this record yields no elements, so both ways of reading must leave it out.
    Table.SetField("NO", std::int64_t{20});
    Table.SetField("NAME", std::string_view("Zero axis"));
    Table.SetField("A", 0.0);
    Table.Post();
    Table.Append();
    // The mean longitude is M + NW = 5 + 7 = 12. With the largest A, 30, this body comes last in
    // IDXA, where the end of the test looks for it.
    Table.SetField("NO", std::int64_t{30});
    Table.SetField("NAME", std::string_view("Far"));
    Table.SetField("A", 30.0);
    Table.SetField("M", 5.0);
    Table.SetField("NW", 7.0);
    Table.Post();
    Table.FlushBuffers();
    for (const char* index : {"", "IDXA", "IDXNAME", "IDXCL"}) {
        Table.SetIndexName(index);
        std::vector<TOrbitalElements> expected;
        // The reader is made once for an index and then reads whichever record is current as the
        // table steps.
        const TElementReader reader(Table);
        for (Table.First(); !Table.Eof(); Table.Next()) {
            TOrbitalElements el;
            if (reader.Read(el)) expected.push_back(el);
        }
        // The cursor goes back to the start, so that the Bof check below can tell whether
        // ReadAllElements moved it.
        Table.First();
        EXPECT_EQ(ReadAllElements(Table), expected) << index;
        // Eight records less the one without an axis.
        EXPECT_EQ(expected.size(), 7u);
        EXPECT_TRUE(Table.Bof()) << "the cursor does not move";
    }
    Table.SetIndexName("IDXA");
    EXPECT_EQ(ReadAllElements(Table).back().MeanLongitude, 12);
}

TEST_P(CatalogueTableTest, EmptyTableIsBofAndEof) {
    CreateTable(Folder, "Empty", BasicCatalogueFields(), CatalogueIndexes);
    TCatalogueTable t;
    t.SetDatabase(Folder);
    t.SetTableName("Empty");
    t.Open();
    for (const char* index : {"", "IDXNAME"}) {
        t.SetIndexName(index);
        EXPECT_TRUE(t.Bof() && t.Eof());
        EXPECT_FALSE(t.HasRecord());
        // Moving about in an empty table does nothing and raises nothing, and HasRecord stays
        // false.
        t.Next();
        t.Last();
        EXPECT_FALSE(t.HasRecord());
        // A search without records returns false, and under the primary order this holds even for
        // a text key.
        EXPECT_FALSE(t.FindNearest(std::vector<TKeyValue>{std::string("A")}));
    }
    TOrbitalElements el;
    EXPECT_FALSE(RecordToElements(t, el));
}

using RecordElementsTest = testing::CatalogueFolder;

TEST_F(RecordElementsTest, RecordBecomesAnElementSet) {
    CreateTable(Folder, "E", FullCatalogueFields(), CatalogueIndexes);
    TCatalogueTable t;
    TOrbitalElements el;
    t.SetDatabase(Folder);
    t.SetTableName("E");
    EXPECT_FALSE(RecordToElements(t, el)) << "a closed table fills nothing";
    t.Open();
    // Open orbits as ephemeris/Conics.h reads them: a hyperbola's A is
    // negative (its magnitude counts), a parabola's A is q.
    struct Case {
        double M, NW, A, E;
        bool Body;
        Extended DailyMotion, MeanLongitude;
    };
    // The motion is 0.9856076686 divided by the 1.5th power of the axis's magnitude: 4 gives 1/8,
    // 16 gives 1/64 and 0.25 gives a factor of 8. A negative A is accepted for E above 1 alone.
    // The mean longitude is M + NW, as in 350 + 20 = 370, and OHM is not added.
    const Case cases[] = {
        {10, 20, 1.0, 0.0785, true, 0.9856076686L, 30},    // Gauss's constant in degrees per day
        {350, 20, 1.0, 0.0785, true, 0.9856076686L, 370},  // not normalised
        {0, 0, 4.0, 0.0785, true, 0.9856076686L / 8, 0},
        {0, 0, 0.0, 0.0785, false, 0, 0},
        {0, 0, -2.0, 0.0785, false, 0, 0},
        {0, 0, -4.0, 1.2, true, 0.9856076686L / 8, 0},     // hyperbola
        {0, 0, 4.0, 1.5, true, 0.9856076686L / 8, 0},      // hyperbola, the axis's magnitude given
        {0, 0, 0.0, 1.5, false, 0, 0},                     // no axis
        {0, 0, 0.25, 1.0, true, 0.9856076686L * 8, 0},     // parabola: q = 0.25 AU
        {0, 0, -0.25, 1.0, false, 0, 0},                   // no perihelion distance
        {0, 0, 16.0, 0.967, true, 0.9856076686L / 64, 0},  // a long ellipse
    };
    std::int64_t no = 0;
    for (const Case& c : cases) {
        t.Append();
        t.SetField("NO", ++no);
        t.SetField("NAME", std::string_view("Body"));
        t.SetField("M", c.M);
        t.SetField("NW", c.NW);
        t.SetField("OHM", 80.3);
        t.SetField("I", 10.6);
        t.SetField("E", c.E);
        t.SetField("A", c.A);
        t.SetField("DATE", 2459800.5);
        t.Post();
    }
    // One reader serves all the records below; it reads the table's current one at each call.
    TElementReader reader(t);
    t.First();
    for (const Case& c : cases) {
        // Distinct values in all the fields show whether a refused record wrote to any of them.
        TOrbitalElements got{1, 2, 3, 4, 5, 6, 7, 8};
        const TOrbitalElements before = got;
        ASSERT_EQ(reader.Read(got), c.Body) << c.A;
        if (!c.Body) {
            EXPECT_EQ(got, before) << "untouched";
        } else {
            // The limit is relative and far below the rounding of a double, about 1e-16, so the
            // motion has to be worked out in Extended throughout.
            EXPECT_NEAR(static_cast<double>(got.DailyMotion / c.DailyMotion - 1), 0, 1e-18) << c.A << " " << c.E;
            EXPECT_EQ(got.MeanLongitude, c.MeanLongitude);
            EXPECT_EQ(got.Perihelion, static_cast<Extended>(c.NW));
            // The axis is passed on as stored, with its sign, although the motion uses its
            // magnitude.
            EXPECT_EQ(got.SemiMajorAxis, static_cast<Extended>(c.A));
            EXPECT_EQ(got.Epoch, 2459800.5L);
            // The field holds a double, so the expected value is a widened double; 80.3L would
            // differ in the last digits.
            EXPECT_EQ(got.Node, static_cast<Extended>(80.3));
            EXPECT_EQ(got.Inclination, static_cast<Extended>(10.6));
            EXPECT_EQ(got.Eccentricity, static_cast<Extended>(c.E));
        }
        t.Next();
    }
    t.First();
    // The single-record function must agree with the reader. The first case has A = 1, so the
    // motion is the constant itself.
    ASSERT_TRUE(RecordToElements(t, el));
    EXPECT_EQ(el.DailyMotion, 0.9856076686L);
}

TEST_F(RecordElementsTest, DailyMotionIsTheOneTheElementFileGives) {
    // Real element lines (MPC layout: a in columns 93-103, n in 81-91, eight
    // decimals): a record with that semimajor axis moves with the file's n to
    // the rounding of both columns (2e-8). With 360 / 365.25 instead of Gauss's constant the motion
    // is 1.9e-5 too fast, 4e-6 deg/day for Ceres.
    CreateTable(Folder, "E", FullCatalogueFields(), CatalogueIndexes);
    TCatalogueTable t;
    t.SetDatabase(Folder);
    t.SetTableName("E");
    t.Open();
    std::ifstream in(std::string(KX_SOURCE_DIR) + "/tests/data/reference/mpcorb-six.dat");
    std::vector<double> fileMotion;
    std::string line;
    while (std::getline(in, line)) {
        // Columns count from 1 and substr from 0, so column 81 is offset 80, and 93 is 92 further
        // down.
        fileMotion.push_back(std::stod(line.substr(80, 11)));
        t.Append();
        // The size after the push gives numbers from 1 in the order of the lines, so the primary
        // order matches fileMotion.
        t.SetField("NO", static_cast<std::int64_t>(fileMotion.size()));
        t.SetField("NAME", std::string_view(line).substr(166, 28));
        t.SetField("A", std::stod(line.substr(92, 11)));
        t.SetField("DATE", 2459800.5);
        t.Post();
    }
    // Without this check a missing data file would give no lines, and the test would pass without
    // comparing anything.
    ASSERT_EQ(fileMotion.size(), 6u);
    TElementReader reader(t);
    t.First();
    for (double n : fileMotion) {
        TOrbitalElements el;
        ASSERT_TRUE(reader.Read(el));
        EXPECT_NEAR(static_cast<double>(el.DailyMotion), n, 2e-8) << t.Text(t.FieldIndex("NAME"));
        t.Next();
    }
}

}  // namespace
}  // namespace kestrane

namespace kestrane {
namespace {

TEST_F(RecordElementsTest, ReadingInPartsAtOnceEqualsOnePass) {
    // Enough records for several parts, with gaps in the record numbers and
    // records that yield no body; names in an order of their own.
    CreateTable(Folder, "Many", FullCatalogueFields(), CatalogueIndexes);
    TCatalogueTable t;
    t.SetDatabase(Folder);
    t.SetTableName("Many");
    t.Open();
    for (std::int64_t k = 0; k < 20000; ++k) {
        t.Append();
        // Every tenth number is left out: k = 8 gives 9 and k = 9 gives 11. The last record, k =
        // 19999, has number 22222.
        t.SetField("NO", k + k / 9 + 1);
        // 7919 shares no factor with 20000, so each number from 0 to 19999 occurs once as a name.
        // As texts they sort "10" before "2".
        t.SetField("NAME", std::string_view(std::to_string(k * 7919 % 20000)));
        t.SetField("M", 0.01 * static_cast<double>(k));
        // The axis is 0 for k = 0, 97, 194 and so on up to 19982, which makes 207 records without
        // a body.
        t.SetField("A", k % 97 == 0 ? 0.0 : 1 + 1e-4 * static_cast<double>(k));
        t.SetField("E", 0.1);
        t.SetField("DATE", 2459800.5);
        t.Post();
    }
    t.FlushBuffers();
    // Every part on a thread of its own.
    const TCatalogueTable::TParallelRun threads = [](std::size_t count, const std::function<void(std::size_t)>& task) {
        std::vector<std::thread> running;
        for (std::size_t i = 0; i < count; ++i) running.emplace_back(task, i);
        // Joining before the return matters, because the caller puts the parts together as soon as
        // this function is back.
        for (auto& thread : running) thread.join();
    };
    for (const char* index : {"", "IDXNAME", "IDXA"}) {
        t.SetIndexName(index);
        const std::vector<TOrbitalElements> serial = ReadAllElements(t);
        EXPECT_EQ(serial.size(), 20000u - 207u) << index;
        // The comparison covers order as well as content, so the parts must be joined in index
        // order whichever thread ends first.
        EXPECT_EQ(ReadAllElements(t, threads), serial) << index;
    }
    // Records not yet saved are seen by the table's own connection only: it reads them all.
    t.SetIndexName("");
    t.Append();
    // The number lies above 22222, so the pending record is last in the primary order.
    t.SetField("NO", std::int64_t{100000});
    t.SetField("A", 2.5);
    t.Post();
    const std::vector<TOrbitalElements> withPending = ReadAllElements(t, threads);
    // The 19793 saved bodies and the pending one; a reader on another connection would miss the
    // latter.
    ASSERT_EQ(withPending.size(), 20000u - 207u + 1u);
    EXPECT_EQ(withPending.back().SemiMajorAxis, 2.5L);
}

}  // namespace
}  // namespace kestrane

namespace kestrane {
namespace {

TEST_F(RecordElementsTest, RowIdsSpanningTheWhole64BitRangeAreReadAndPaged) {
    // Record numbers at both ends of the signed range and around zero: their
    // distances do not fit a signed 64-bit number.
    CreateTable(Folder, "Wide", FullCatalogueFields(), CatalogueIndexes);
    const std::int64_t numbers[] = {
        std::numeric_limits<std::int64_t>::min(),     std::numeric_limits<std::int64_t>::min() + 1, -1, 0, 1,
        std::numeric_limits<std::int64_t>::max() - 1, std::numeric_limits<std::int64_t>::max()};
    {
        // The writing table lives in this block alone, so the records are saved and the table is
        // closed before the reading starts.
        TCatalogueTable t;
        t.SetDatabase(Folder);
        t.SetTableName("Wide");
        t.Open();
        int k = 0;
        for (const std::int64_t no : numbers) {
            t.Append();
            t.SetField("NO", no);
            t.SetField("NAME", std::string_view("Body " + std::to_string(k)));
            // The name above uses k before this increment, so "Body 0" has A = 2 and "Body 6" has
            // A = 8. Names and numbers thus sort alike, and the same axes are expected under both
            // indexes.
            t.SetField("A", 1.0 + ++k);
            t.SetField("E", 0.1);
            t.SetField("DATE", 2459800.5);
            t.Post();
        }
        t.FlushBuffers();
    }
    TCatalogueTable t;
    t.SetDatabase(Folder);
    t.SetTableName("Wide");
    t.Open();
    // The parts run one after another here, so a difference points to the way the range is divided
    // and not to threads.
    const TCatalogueTable::TParallelRun inTurn = [](std::size_t count, const std::function<void(std::size_t)>& task) {
        for (std::size_t i = 0; i < count; ++i) task(i);
    };
    for (const char* index : {"", "IDXNAME"}) {
        t.SetIndexName(index);
        const std::vector<TOrbitalElements> serial = ReadAllElements(t);
        // A part boundary that overflowed could drop records or read them twice, so the count is
        // checked before the values.
        ASSERT_EQ(serial.size(), std::size(numbers)) << index;
        EXPECT_EQ(ReadAllElements(t, inTurn), serial) << index;
        for (std::size_t k = 0; k < serial.size(); ++k)
            EXPECT_EQ(serial[k].SemiMajorAxis, static_cast<Extended>(2.0 + static_cast<double>(k))) << index;
    }
    // The grid's pages, whose marks sample the record numbers between the ends.
    TCataloguePages pages(Folder, "Wide", "", {"NO"}, {}, 1, 4);
    // The marks have to be complete before the first read, so that the page is found through them.
    pages.WaitForMarks();
    // Ten rows are asked for and seven exist, so the page ends with the table.
    const std::vector<TPageRow> rows = pages.Read(0, 10);
    ASSERT_EQ(rows.size(), std::size(numbers));
    for (std::size_t k = 0; k < rows.size(); ++k) EXPECT_EQ(rows[k].Id, numbers[k]);
}

}  // namespace
}  // namespace kestrane
