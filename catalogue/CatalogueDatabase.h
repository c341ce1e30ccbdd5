#pragma once
// A catalogue database is a folder of table files, one SQLite file per table,
// named by the table name with the extension ".db". These routines manage the
// files as a whole; TCatalogueTable reads and writes one of them.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/CatalogueLayout.h"

namespace kestrane {

// The path of table `name` in `database` (a folder); checks the name.
std::string TablePath(const std::string& database, std::string_view name);

// The table names of a database with their extension, sorted; files that are
// not ".db" files are no tables. ECatalogueError when the folder cannot be read.
std::vector<std::string> ListTables(const std::string& database);

bool TableExists(const std::string& database, std::string_view name);

// Removes the table file and any journal SQLite left beside it;
// ECatalogueError when there is no such table or it cannot be removed.
void DeleteTable(const std::string& database, std::string_view name);

// Creates table `name` with the fields and indexes given. The primary index
// must have one integer field. An existing table is not replaced:
// ECatalogueError "The table '<name>' already exists.".
void CreateTable(const std::string& database, std::string_view name, std::span<const TFieldDef> fields,
                 std::span<const TIndexDef> indexes);

// The same for a table file at `path` whose table is called `tableBaseName`
// inside (used to build a table under a temporary file name).
void CreateTableFile(const std::string& path, std::string_view tableBaseName, std::span<const TFieldDef> fields,
                     std::span<const TIndexDef> indexes);

// SQL text of the statement that adds a secondary index to the table named
// `tableBaseName` inside its file.
std::string CreateIndexSql(std::string_view tableBaseName, std::string_view indexName,
                           std::span<const std::string_view> keyFields);

}  // namespace kestrane
