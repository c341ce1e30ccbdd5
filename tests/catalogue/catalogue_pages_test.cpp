// Reading a table by position in the order of an index, as the selection grid does.

#include <atomic>

#include "catalogue/CatalogueLayout.h"
#include "catalogue/CataloguePages.h"
#include "tests/catalogue/CatalogueFixture.h"

namespace kestrane {
namespace {

struct TPagesCase {
    const char* Index;
    bool GapInNumbers;                  // record numbers with a hole, so positions need marks in the primary order too
    std::vector<TKeyValue> SearchKeys;  // first key fields of the index to search
    std::int64_t RecordsPerRange = TCataloguePages::DefaultRecordsPerRange;  // small: marks read in parallel ranges
};

class CataloguePagesTest : public testing::CatalogueFolder, public ::testing::WithParamInterface<TPagesCase> {
protected:
    // 1000 records, more than three mark strides and not a multiple of one;
    // names repeat so that equal keys are told apart by the record number.
    static constexpr int Records = 1000;

    void SetUp() override {
        CatalogueFolder::SetUp();
        CreateTable(Folder, "Bodies", BasicCatalogueFields(), CatalogueIndexes);
        TCatalogueTable t;
        t.SetDatabase(Folder);
        t.SetTableName("Bodies");
        t.Open();
        for (int k = 0; k < Records; ++k) {
            t.Append();
            t.SetField("NO", static_cast<std::int64_t>(GetParam().GapInNumbers && k >= 500 ? k + 10 : k + 1));
            t.SetField("NAME", std::string_view("Body " + std::to_string((k * 7919) % 600)));
            t.SetField("A", 1.0 + ((k * 104729) % 997) / 100.0);
            t.SetField("E", 0.1);
            t.SetField("CLASS", std::string_view(k % 3 ? "none" : "Amor"));
            t.Post();
        }
        t.Close();
    }

    // The record numbers in index order, by stepping a cursor.
    std::vector<std::int64_t> Stepped() {
        TCatalogueTable t;
        t.SetDatabase(Folder);
        t.SetTableName("Bodies");
        t.Open();
        t.SetIndexName(GetParam().Index);
        std::vector<std::int64_t> ids;
        for (t.First(); !t.Eof(); t.Next()) ids.push_back(t.GetBookmark());
        return ids;
    }
};

TEST_P(CataloguePagesTest, PagesAnywhereMatchTheIndexOrder) {
    std::atomic<int> grown = 0;
    TCataloguePages pages(
        Folder, "Bodies", GetParam().Index, {"NO", "NAME", "Reference"}, [&] { ++grown; }, GetParam().RecordsPerRange);
    pages.WaitForMarks();
    ASSERT_EQ(pages.Count(), Records);
    ASSERT_EQ(pages.Reachable(), Records);
    EXPECT_GE(grown.load(), GetParam().Index[0] || GetParam().GapInNumbers ? 1 : 0);
    const std::vector<std::int64_t> expected = Stepped();
    // Jumps back and forth, reads across marks, a read that runs past the end.
    for (std::int64_t first : {0, 700, 255, 256, 257, 3, 511, 990, 500, 999}) {
        const std::vector<TPageRow> rows = pages.Read(first, 40);
        ASSERT_EQ(static_cast<std::int64_t>(rows.size()), std::min<std::int64_t>(40, Records - first)) << first;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const std::int64_t id = expected[static_cast<std::size_t>(first) + k];
            EXPECT_EQ(rows[k].Id, id) << first << "+" << k;
            EXPECT_EQ(rows[k].Texts[0], std::to_string(id));
            EXPECT_EQ(rows[k].Texts[2], "");  // a table of 12 fields has no Reference
        }
    }
    EXPECT_TRUE(pages.Read(Records, 10).empty());
}

TEST_P(CataloguePagesTest, NearestPositionIsThePositionOfTheFirstKeyNotLess) {
    TCataloguePages pages(Folder, "Bodies", GetParam().Index, {"NO"}, {}, GetParam().RecordsPerRange, 4);
    const std::vector<std::int64_t> expected = Stepped();
    TCatalogueTable t;
    t.SetDatabase(Folder);
    t.SetTableName("Bodies");
    t.Open();
    t.SetIndexName(GetParam().Index);
    for (const TKeyValue& value : GetParam().SearchKeys) {
        const TKeyValue key[] = {value};
        const std::int64_t p = pages.NearestPosition(key);
        ASSERT_TRUE(t.FindNearest(key));
        ASSERT_LT(p, Records);
        EXPECT_EQ(expected[static_cast<std::size_t>(p)], t.GetBookmark());
        EXPECT_EQ(pages.Read(p, 1).at(0).Id, t.GetBookmark());
    }
    // Beyond the last key: the end.
    const TKeyValue beyond[] = {std::string("zzz")};
    EXPECT_EQ(pages.NearestPosition(beyond), Records);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, CataloguePagesTest,
    ::testing::Values(TPagesCase{"", false, {std::int64_t{1}, std::int64_t{520}}},
                      TPagesCase{"", true, {std::int64_t{502}, std::int64_t{0}}},
                      TPagesCase{"IDXNAME", false, {std::string("Body 3"), std::string("Body 599")}},
                      TPagesCase{"IDXA", false, {1.5, 10.0}},
                      TPagesCase{"IDXCL", true, {std::string("Amor"), std::string("b")}},
                      TPagesCase{"IDXNAME", false, {std::string("Body 3"), std::string("Body 599")}, 150},
                      TPagesCase{"IDXA", true, {1.5, 10.0}, 100},
                      TPagesCase{"", true, {std::int64_t{502}, std::int64_t{0}}, 120}));

class CataloguePagesEdges : public testing::CatalogueFolder {};

TEST_F(CataloguePagesEdges, EmptyTableHasNothingToRead) {
    CreateTable(Folder, "Empty", FullCatalogueFields(), CatalogueIndexes);
    TCataloguePages pages(Folder, "Empty", "IDXNAME", {"NAME"});
    pages.WaitForMarks();
    EXPECT_EQ(pages.Count(), 0);
    EXPECT_TRUE(pages.Read(0, 10).empty());
    const TKeyValue key[] = {std::string("Ceres")};
    EXPECT_EQ(pages.NearestPosition(key), 0);
}

TEST_F(CataloguePagesEdges, MissingIndexIsAnError) {
    CreateTable(Folder, "Bare", FullCatalogueFields(), std::span(CatalogueIndexes).first(1));
    EXPECT_THROW(TCataloguePages(Folder, "Bare", "IDXA", {"NAME"}), ECatalogueError);
}

TEST(CompareKeys, SortsAsTheTableEngine) {
    using K = std::vector<TKeyValue>;
    struct TCase {
        K A, B;
        int Order;
    };
    const TCase cases[] = {
        {{std::int64_t{2}}, {2.5}, -1},                            // integers and reals by value
        {{3.0}, {std::int64_t{3}}, 0},                             //
        {{1e300}, {std::string("0")}, -1},                         // numbers before texts
        {{std::string("Ceres")}, {std::string("ceres")}, -1},      // bytes: upper case first
        {{std::string("Ceres")}, {std::string("Ceres (1)")}, -1},  // a prefix first
        {{std::string("Eros"), 1.46}, {std::string("Eros")}, 0},   // compared on the shorter key
        {{std::string("Eros"), 1.46, std::int64_t{9}}, {std::string("Eros"), 1.46, std::int64_t{3}}, 1},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(CompareKeys(c.A, c.B), c.Order);
        EXPECT_EQ(CompareKeys(c.B, c.A), -c.Order);
    }
}

}  // namespace
}  // namespace kestrane
