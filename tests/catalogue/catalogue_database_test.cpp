// Table files in a database folder: names, creating, listing, deleting, indexes.

#include <fstream>

#include "catalogue/CatalogueLayout.h"
#include "catalogue/IndexBuilding.h"
#include "tests/catalogue/CatalogueFixture.h"

namespace kestrane {
namespace {

using testing::CatalogueFolder;

// Checks the life of a table file in a database folder, from the rules for its name to creating,
// listing, opening, indexing and deleting it. Free functions take a folder and a name, while a
// table object gets both through SetDatabase and SetTableName before Open. The folder tests start
// with an empty Folder of their own, so an expected listing holds just what the test made. Shared
// and exclusive opening matter to the index tests, because adding an index needs exclusive use.
TEST(TableNameTest, RefusesNamesThatLeaveTheFolder) {
    // The explicit length 3 keeps the zero byte inside that name; without it the string would end
    // after "a".
    const std::string bad[] = {"", "a/b", "/etc/passwd", "a\\b", "..", "../x", "x..y", std::string("a\0b", 3), ".db"};
    for (const std::string& name : bad) {
        EXPECT_THROW(CheckTableName(name), ECatalogueError) << name;
        EXPECT_THROW(TableFileName(name), ECatalogueError) << name;
    }
    // A missing exception needs no failure here, since the loop above already covers this name.
    // "../x" breaks two rules, and the separator is the one the message must tell of.
    try {
        CheckTableName("../x");
    } catch (const ECatalogueError& e) {
        EXPECT_NE(std::string(e.what()).find("path separator"), std::string::npos) << e.what();
    }
}

TEST(TableNameTest, AddsTheExtensionOnlyWhenMissing) {
    struct Case {
        const char* Name;
        const char* File;
        const char* Base;
    };
    // An extension in either case counts and is kept as typed, so "Comets.DB" stays. Another dot
    // is part of the name: "a.b" becomes "a.b.db", and its base is still "a.b".
    const Case cases[] = {
        {"MPC (10000)", "MPC (10000).db", "MPC (10000)"},
        {"MPC (10000).db", "MPC (10000).db", "MPC (10000)"},
        {"Comets.DB", "Comets.DB", "Comets"},
        {"a.b", "a.b.db", "a.b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TableFileName(c.Name), c.File);
        EXPECT_EQ(TableBaseName(c.Name), c.Base);
    }
}

TEST(OrbitClassTest, TextsOfTheOrbitTypeCodes) {
    // Codes 0, 1, 5 and 63 have no text of their own and read as "none".
    const std::pair<int, const char*> cases[] = {
        {2, "Aten"},     {3, "Apollo"},   {4, "Amor"},       {8, "Hilda"},     {9, "Jupiter Trojan"},
        {10, "Centaur"}, {14, "Plutino"}, {15, "Other TNO"}, {16, "Cubewano"}, {17, "Scattered disk"},
        {0, "none"},     {1, "none"},     {5, "none"},       {63, "none"},
    };
    for (auto [code, text] : cases) EXPECT_EQ(OrbitClassText(code), text) << code;
}

TEST_F(CatalogueFolder, CreatesListsAndDeletesTablesWithOddNames) {
    // Quotes, brackets and SQL-looking text are just characters of a name.
    const std::string names[] = {"MPC (10000)", "O'Brien \"quoted\"", "x\"; DROP TABLE t; --", "[brackets] ü"};
    for (const std::string& n : names) {
        CreateTable(Folder, n, FullCatalogueFields(), CatalogueIndexes);
        EXPECT_TRUE(TableExists(Folder, n)) << n;
        TCatalogueTable t;
        t.SetDatabase(Folder);
        t.SetTableName(n);
        t.Open();
        // The name was set without an extension, and the table reports it with ".db" added.
        EXPECT_EQ(t.TableName(), n + ".db");
        EXPECT_EQ(t.RecordCount(), 0);
        Fill(t, {{"Ceres", 2.77, 0.08, 10.6}});
        t.SetIndexName("IDXNAME");
        EXPECT_EQ(t.FieldText("name"), "Ceres");
    }
    // Neither a file with another extension nor a folder whose name ends in ".db" may appear in
    // the listing.
    std::ofstream(Folder + "/notes.txt") << "not a table";
    std::filesystem::create_directory(Folder + "/folder.db");
    // The names come in byte order, not in order of creation: "M", "O", "[", "x".
    EXPECT_EQ(ListTables(Folder), (std::vector<std::string>{"MPC (10000).db", "O'Brien \"quoted\".db",
                                                            "[brackets] ü.db", "x\"; DROP TABLE t; --.db"}));
    // Deleted with the extension and looked up without it, since both forms mean the same file.
    DeleteTable(Folder, "O'Brien \"quoted\".db");
    EXPECT_FALSE(TableExists(Folder, "O'Brien \"quoted\""));
    EXPECT_EQ(ListTables(Folder).size(), 3u);
    EXPECT_THROW(DeleteTable(Folder, "O'Brien \"quoted\""), ECatalogueError);
    EXPECT_THROW(DeleteTable(Folder, "../outside"), ECatalogueError);
}

TEST_F(CatalogueFolder, CreatingAnExistingTableIsRefused) {
    CreateTable(Folder, "T", BasicCatalogueFields(), CatalogueIndexes);
    {
        // The block ends the life of this table object before the second CreateTable, so that call
        // meets a saved table that is not in use here.
        TCatalogueTable t;
        t.SetDatabase(Folder);
        t.SetTableName("T");
        t.Open();
        Fill(t, {{"Ceres", 2.77, 0.08, 10.6}});
    }
    try {
        // The other form of the name and another field layout must still run into the existing
        // file.
        CreateTable(Folder, "T.db", FullCatalogueFields(), CatalogueIndexes);
        FAIL() << "no exception";
    } catch (const ECatalogueError& e) {
        EXPECT_STREQ(e.what(), "The table 'T.db' already exists.");
    }
    TCatalogueTable t;
    t.SetDatabase(Folder);
    t.SetTableName("T");
    t.Open();
    EXPECT_EQ(t.RecordCount(), 1) << "the old table is untouched";
}

TEST_F(CatalogueFolder, TableObjectManagesItsFile) {
    TCatalogueTable t;
    t.SetDatabase(Folder);
    t.SetTableName("Own");
    EXPECT_FALSE(t.Exists());
    t.CreateTable(BasicCatalogueFields(), CatalogueIndexes);
    EXPECT_TRUE(t.Exists());
    EXPECT_EQ(TCatalogueTable::TableNames(Folder), std::vector<std::string>{"Own.db"});
    t.Open();
    // Close has to come before DeleteTable; the same call succeeds two lines further on.
    EXPECT_THROW(t.DeleteTable(), ECatalogueError) << "not while open";
    t.Close();
    t.DeleteTable();
    EXPECT_FALSE(t.Exists());
}

TEST_F(CatalogueFolder, ListingAMissingFolderIsAnError) {
    EXPECT_THROW(ListTables(Folder + "/missing"), ECatalogueError);
    // An existing folder without tables gives an empty list, so callers can tell it from a missing
    // one.
    EXPECT_TRUE(ListTables(Folder).empty());
}

TEST_F(CatalogueFolder, OpeningAMissingTableOrAForeignFileFails) {
    TCatalogueTable t;
    t.SetDatabase(Folder);
    t.SetTableName("Nothing");
    EXPECT_THROW(t.Open(), ECatalogueError);
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // Open reads it.
    std::ofstream(Folder + "/Text.db") << "this is not a database file, just some text of enough length...";
    t.SetTableName("Text");
    EXPECT_THROW(t.Open(), ECatalogueError);
    EXPECT_FALSE(t.Active());
}

TEST_F(CatalogueFolder, RebuildingAddsOnlyMissingIndexes) {
    // A table with only its primary index and one secondary index.
    const TIndexDef some[] = {CatalogueIndexes[0], CatalogueIndexes[2]};
    CreateTable(Folder, "Partial", FullCatalogueFields(), some);
    TCatalogueTable t;
    t.SetDatabase(Folder);
    t.SetTableName("Partial");
    t.Open(TOpenMode::Shared);
    // The primary index is not among the names, although the table was created with it.
    EXPECT_EQ(t.IndexNames(), std::vector<std::string>{"IDXA"});
    EXPECT_THROW(t.AddIndex("IDXNAME", CatalogueIndexes[1].KeyFields()), ECatalogueError) << "needs exclusive use";
    EXPECT_THROW(t.SetIndexName("IDXNAME"), ECatalogueError) << "a missing index cannot be chosen";

    t.Close();
    t.Open(TOpenMode::Exclusive);
    int added = 0;
    // Seven secondary indexes are tried. IDXA exists and throws, so six are added.
    for (const TIndexDef& index : SecondaryCatalogueIndexes()) {
        try {
            t.AddIndex(index.Name, index.KeyFields());
            ++added;
        } catch (const ECatalogueError&) {
            // the index exists already
        }
    }
    EXPECT_EQ(added, 6);
    // IDXA leads because it was there before the others were added.
    EXPECT_EQ(t.IndexNames(),
              (std::vector<std::string>{"IDXA", "IDXNAME", "IDXE", "IDXINCL", "IDXCL", "IDXNEA", "IDXPHA"}));
    EXPECT_THROW(t.AddIndex("idxa", CatalogueIndexes[2].KeyFields()), ECatalogueError) << "names ignore case";
    EXPECT_THROW(t.AddIndex("IDXBAD", std::vector<std::string_view>{"NOSUCH"}), ECatalogueError);
}

TEST_F(CatalogueFolder, BuildingIndexesReportsProgressAndLeavesTheTableShared) {
    const TIndexDef some[] = {CatalogueIndexes[0], CatalogueIndexes[4]};
    CreateTable(Folder, "Few", FullCatalogueFields(), some);
    TCatalogueTable t;
    t.SetDatabase(Folder);
    t.SetTableName("Few");
    t.Open();
    Fill(t, {{"Ceres", 2.77, 0.08, 10.6}});
    EXPECT_FALSE(HasAllIndexes(t));
    // The first pass adds six indexes to the one that exists.
    for (int pass = 0; pass < 2; ++pass) {  // the second pass finds everything there
        std::vector<int> steps;
        BuildIndexes(t, [&](int percent) { steps.push_back(percent); });
        // The steps are the same in both passes, so progress does not depend on how many indexes
        // had to be built: seven steps from 0 to 90 by 15, then 100.
        EXPECT_EQ(steps, (std::vector<int>{0, 15, 30, 45, 60, 75, 90, 100}));
        EXPECT_TRUE(HasAllIndexes(t));
        EXPECT_EQ(t.IndexNames().size(), 7u);
        EXPECT_TRUE(t.Active());
        // The exclusive use needed for building must not outlast the call, or other users would
        // stay locked out.
        EXPECT_FALSE(t.IsExclusive());
        EXPECT_EQ(t.FieldText("NAME"), "Ceres");
    }
    // A table held by another user cannot be had exclusively.
    t.Close();
    // The table t is closed first, since its own shared use would stand in the way of this
    // exclusive Open.
    TCatalogueTable other;
    other.SetDatabase(Folder);
    other.SetTableName("Few");
    other.Open(TOpenMode::Exclusive);
    EXPECT_THROW(BuildIndexes(t), ECatalogueError);
}

TEST_F(CatalogueFolder, CreatingAnEmptyTableTrimsTheName) {
    EXPECT_EQ(CreateEmptyTable(Folder, "  Comets 2010 "), "Comets 2010.db");
    // A name of blanks alone gives an empty result instead of an exception, and the listing below
    // shows that no file was made.
    EXPECT_EQ(CreateEmptyTable(Folder, "   "), "");
    EXPECT_EQ(ListTables(Folder), std::vector<std::string>{"Comets 2010.db"});
    TCatalogueTable t;
    t.SetDatabase(Folder);
    t.SetTableName("Comets 2010.db");
    t.Open();
    // Twelve fields are the basic layout, without the two that the full layout adds.
    EXPECT_EQ(t.FieldNames().size(), 12u);
    EXPECT_TRUE(HasAllIndexes(t));
    EXPECT_THROW(CreateEmptyTable(Folder, "Comets 2010"), ECatalogueError);
}

TEST_F(CatalogueFolder, ExclusiveUseLocksOutOtherUsers) {
    CreateTable(Folder, "Locked", FullCatalogueFields(), CatalogueIndexes);
    TCatalogueTable owner;
    owner.SetDatabase(Folder);
    owner.SetTableName("Locked");
    owner.Open(TOpenMode::Exclusive);
    EXPECT_TRUE(owner.IsExclusive());
    TCatalogueTable other;
    other.SetDatabase(Folder);
    other.SetTableName("Locked");
    EXPECT_THROW(other.Open(TOpenMode::Shared), ECatalogueError);
    owner.Close();
    // The object whose Open failed can be used again once the owner has closed.
    other.Open(TOpenMode::Shared);
    EXPECT_TRUE(other.Active());
}

}  // namespace
}  // namespace kestrane
