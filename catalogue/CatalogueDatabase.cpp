/*
 * Keeps a catalogue database as a directory in which each table is an SQLite file of its own, so
 * that listing, finding and deleting tables are plain file operations. Creation turns field and
 * index definitions into SQL: CreateTable resolves a name to a path and hands over to
 * CreateTableFile, which checks the definitions before it touches the disk. No state is held
 * between calls; each one looks at the file system afresh.
 */
#include "catalogue/CatalogueDatabase.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "catalogue/Sqlite.h"

namespace kestrane {

namespace fs = std::filesystem;

namespace {

bool HasTableExtension(const std::string& fileName) {
    // A name that is nothing but the extension is no table; the test also keeps the subtraction
    // below from wrapping round.
    if (fileName.size() <= TableExtension.size()) return false;
    std::string tail = fileName.substr(fileName.size() - TableExtension.size());
    // Folds ASCII letters only, whatever the locale, so TableExtension must itself be in lower
    // case to match.
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    return tail == TableExtension;
}

std::string ColumnSql(const TFieldDef& field, bool primaryKey) {
    std::string sql = QuoteIdentifier(field.Name);
    switch (field.Type) {
        case TFieldType::Integer: sql += " INTEGER"; break;
        case TFieldType::Real: sql += " DOUBLE"; break;
        case TFieldType::Text: sql += " VARCHAR(" + std::to_string(field.Size) + ")"; break;
    }
    // SQLite makes an INTEGER PRIMARY KEY column the row id itself, so it needs no index of its
    // own.
    if (primaryKey) return sql + " PRIMARY KEY";
    // Blank values are stored as empty texts and zeros, never as NULL, so
    // that every row takes part in the keyed browsing of every index.
    return sql + (field.Type == TFieldType::Text ? " NOT NULL DEFAULT ''" : " NOT NULL DEFAULT 0");
}

}  // namespace

std::string TablePath(const std::string& database, std::string_view name) {
    return (fs::path(database) / TableFileName(name)).string();
}

std::vector<std::string> ListTables(const std::string& database) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(database, ec);
    if (ec) throw ECatalogueError("Cannot list the tables of '" + database + "': " + ec.message());
    for (const fs::directory_entry& entry : it) {
        // An entry whose type cannot be read is passed over instead of failing the whole listing.
        std::error_code typeError;
        if (!entry.is_regular_file(typeError)) continue;
        std::string file = entry.path().filename().string();
        if (HasTableExtension(file) && file.find('\0') == std::string::npos) names.push_back(file);
    }
    // Directory iteration has no defined order; sorting by bytes makes the result repeatable, with
    // capitals before small letters.
    std::sort(names.begin(), names.end());
    return names;
}

bool TableExists(const std::string& database, std::string_view name) {
    std::error_code ec;
    return fs::is_regular_file(TablePath(database, name), ec);
}

void DeleteTable(const std::string& database, std::string_view name) {
    const std::string path = TablePath(database, name);
    std::error_code ec;
    // Needed before the removal because fs::remove would also delete an empty directory of that
    // name.
    if (!fs::is_regular_file(path, ec))
        throw ECatalogueError("The table '" + std::string(name) + "' does not exist in '" + database + "'.");
    if (!fs::remove(path, ec) || ec) throw ECatalogueError("Cannot delete the table '" + path + "': " + ec.message());
    // SQLite's companion files go too, since a leftover journal could be taken for that of a later
    // table with the same name. They are often absent, so errors are ignored.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) fs::remove(path + suffix, ec);
}

// The order of keyFields is the sort order of the index: fields A and B give (A, B), sorted by A
// and then by B within equal A.
std::string CreateIndexSql(std::string_view tableBaseName, std::string_view indexName,
                           std::span<const std::string_view> keyFields) {
    std::string sql = "CREATE INDEX " + QuoteIdentifier(indexName) + " ON " + QuoteIdentifier(tableBaseName) + " (";
    for (std::size_t i = 0; i < keyFields.size(); ++i) sql += (i ? ", " : "") + QuoteIdentifier(keyFields[i]);
    return sql + ")";
}

void CreateTable(const std::string& database, std::string_view name, std::span<const TFieldDef> fields,
                 std::span<const TIndexDef> indexes) {
    const std::string path = TablePath(database, name);
    std::error_code ec;
    if (fs::exists(path, ec)) throw ECatalogueError("The table '" + std::string(name) + "' already exists.");
    CreateTableFile(path, TableBaseName(name), fields, indexes);
}

void CreateTableFile(const std::string& path, std::string_view base, std::span<const TFieldDef> fields,
                     std::span<const TIndexDef> indexes) {
    std::error_code ec;
    if (fs::exists(path, ec)) throw ECatalogueError("The table file '" + path + "' already exists.");

    std::string_view primaryField;
    for (const TIndexDef& index : indexes) {
        if (!index.Primary) continue;
        if (index.FieldCount != 1) throw ECatalogueError("A primary index must have exactly one field.");
        primaryField = index.Fields[0];
    }
    std::string sql = "CREATE TABLE " + QuoteIdentifier(base) + " (";
    // Starts out true when no primary index is asked for, so the check after the loop fails only
    // for a name that matches no field.
    bool primaryFound = primaryField.empty();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        bool primary = !primaryField.empty() && fields[i].Name == primaryField;
        if (primary && fields[i].Type != TFieldType::Integer)
            throw ECatalogueError("The primary index field '" + std::string(primaryField) + "' must be an integer.");
        primaryFound = primaryFound || primary;
        sql += (i ? ", " : "") + ColumnSql(fields[i], primary);
    }
    sql += ")";
    if (!primaryFound) throw ECatalogueError("The primary index names no field of the table.");

    // The connection lives inside the try block, so it is closed before the handler removes the
    // file.
    try {
        TSqliteConnection db(path, TSqliteConnection::TAccess::ReadWriteCreate);
        // Large pages make tables of a million bodies quicker to build and to scan.
        db.Execute("PRAGMA page_size = 16384");
        // The page size can't change once the file has content, so it is set before this
        // transaction, which makes the table and its indexes appear together.
        db.Execute("BEGIN");
        db.Execute(sql);
        for (const TIndexDef& index : indexes)
            if (!index.Primary) db.Execute(CreateIndexSql(base, index.Name, index.KeyFields()));
        db.Execute("COMMIT");
    } catch (...) {
        // The existence check at the top must stay ahead of this, or a failed creation would
        // delete an older table. The ec forms don't throw, so the original exception is the one
        // passed on.
        fs::remove(path, ec);
        fs::remove(path + "-journal", ec);
        throw;
    }
}

}  // namespace kestrane
