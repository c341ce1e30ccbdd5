/*
 * Answers questions about one open catalogue table: its caption, its missing indexes and the
 * elements of a record, with a plain fallback for each while no table is open.
 */
#include "catalogue/CatalogueSelection.h"

#include "catalogue/CatalogueLayout.h"
#include "catalogue/IndexBuilding.h"

namespace kestrane {

// An empty view stands for the primary index, nullopt for a column without an index.
std::optional<std::string_view> IndexOfColumn(int column) {
    if (column == 0) return std::string_view();
    // Entry 0 of CatalogueIndexes is the primary index, so column numbers fit the entries
    // directly: column 3 gives "IDXE".
    if (column >= 1 && column <= 7) return CatalogueIndexes[static_cast<std::size_t>(column)].Name;
    return std::nullopt;
}

void TCatalogueSelection::OpenTable(const std::string& database, std::string_view tableName) {
    table_.Close();
    table_.SetDatabase(database);
    table_.SetTableName(tableName);
    table_.Open(TOpenMode::Shared);
}

std::string TCatalogueSelection::Caption() {
    if (!IsOpen()) return "Objects in current data file";
    return std::to_string(table_.RecordCount()) + " objects in current data file (" + table_.TableName() + ")";
}

bool TCatalogueSelection::IndexesMissing() const {
    return IsOpen() && !HasAllIndexes(table_);
}

std::optional<TChosenBody> TCatalogueSelection::Body(TBookmark record) {
    if (!IsOpen()) return std::nullopt;
    table_.GotoBookmark(record);
    TChosenBody body;
    if (!RecordToElements(table_, body.Elements)) return std::nullopt;
    body.Name = table_.FieldText("NAME");
    return body;
}

}  // namespace kestrane
