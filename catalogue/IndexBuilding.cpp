/*
 * Makes new tables and adds secondary indexes to existing ones. CreateEmptyTable lays out the
 * file, then opens it once through a table object. BuildIndexes holds the table exclusively while
 * it tries each secondary index, and HasAllIndexes checks the same list against the names the
 * table reports.
 */
#include "catalogue/IndexBuilding.h"

#include "catalogue/CatalogueDatabase.h"
#include "catalogue/CatalogueLayout.h"

namespace kestrane {

namespace {

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Folds only the letters a to z, so "nw" equals "NW"; other bytes must match exactly.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

std::string CreateEmptyTable(const std::string& database, std::string_view name) {
    const std::string_view trimmed = TrimBlanks(name);
    if (trimmed.empty()) return {};
    const std::string fileName = std::string(trimmed) + std::string(TableExtension);
    CreateTable(database, fileName, BasicCatalogueFields(), CatalogueIndexes);
    TCatalogueTable table;
    table.SetDatabase(database);
    table.SetTableName(fileName);
    table.Open(TOpenMode::Exclusive);
    table.Close();
    return fileName;
}

void BuildIndexes(TCatalogueTable& table, const std::function<void(int)>& progress) {
    const auto report = [&](int percent) {
        if (progress) progress(percent);
    };
    // If the exclusive Open throws, the table stays closed and no progress is reported.
    table.Close();
    table.Open(TOpenMode::Exclusive);
    report(0);
    int percent = 0;
    for (const TIndexDef& index : SecondaryCatalogueIndexes()) {
        try {
            table.AddIndex(index.Name, index.KeyFields());
        } catch (const ECatalogueError&) {
            // Above all the index exists already; the next one follows.
        }
        percent += 15;
        // Steps of 15 give 90 after the sixth index and 105 after the seventh, cut to 100; the
        // name test makes a shorter list end at 100 too.
        report(percent > 100 || index.Name == SecondaryCatalogueIndexes().back().Name ? 100 : percent);
    }
    table.Close();
    table.Open(TOpenMode::Shared);
}

bool HasAllIndexes(const TCatalogueTable& table) {
    const std::vector<std::string> names = table.IndexNames();
    // Further indexes in the table do not matter; one missing name gives false.
    for (const TIndexDef& index : SecondaryCatalogueIndexes()) {
        bool found = false;
        for (const std::string& n : names) found = found || SameName(n, index.Name);
        if (!found) return false;
    }
    return true;
}

}  // namespace kestrane
