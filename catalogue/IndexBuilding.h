#pragma once
// The table-file work of the data files dialog: making a new, empty table
// with the orrery's 12 fields, and adding the secondary indexes that a table
// lacks ("Rebuild indices", and the selection window before it sorts).

#include <functional>
#include <string>
#include <string_view>

#include "catalogue/CatalogueTable.h"

namespace kestrane {

// "Create new file": the table named by `name` with blanks around it removed,
// plus ".db", with fields NO to ISPHA and all eight indexes; opened
// exclusively once and closed. Returns the table's file name, or "" when the
// trimmed name is empty (nothing is made). ECatalogueError when it exists.
std::string CreateEmptyTable(const std::string& database, std::string_view name);

// Adds the seven secondary indexes to `table`, each one that is missing: the
// table is reopened for exclusive use, every addition that fails (above all
// because the index exists) is passed over, and the table is reopened for
// shared use on its primary index. `progress` gets 0, then 15, 30, 45, 60,
// 75, 90, 100 after each index. A table that cannot be had exclusively
// raises ECatalogueError (and is left closed).
void BuildIndexes(TCatalogueTable& table, const std::function<void(int percent)>& progress = {});

// True when the table has all seven secondary indexes (names without regard to case).
bool HasAllIndexes(const TCatalogueTable& table);

}  // namespace kestrane
