#include "catalogue/CatalogueSelection.h"

#include "catalogue/CatalogueLayout.h"
#include "catalogue/IndexBuilding.h"

namespace kestrane {

std::optional<std::string_view> IndexOfColumn(int column) {
    if (column == 0) return std::string_view();
    if (column >= 1 && column <= 7) return CatalogueIndexes[static_cast<std::size_t>(column)].Name;
    return std::nullopt;
}

void TCatalogueSelection::OpenTable(const std::string& database, std::string_view tableName) {
    Table_.Close();
    Table_.SetDatabase(database);
    Table_.SetTableName(tableName);
    Table_.Open(TOpenMode::Shared);
}

std::string TCatalogueSelection::Caption() {
    if (!IsOpen()) return "Objects in current data file";
    return std::to_string(Table_.RecordCount()) + " objects in current data file (" + Table_.TableName() + ")";
}

bool TCatalogueSelection::IndexesMissing() const {
    return IsOpen() && !HasAllIndexes(Table_);
}

std::optional<TChosenBody> TCatalogueSelection::Body(TBookmark record) {
    if (!IsOpen()) return std::nullopt;
    Table_.GotoBookmark(record);
    TChosenBody body;
    if (!RecordToElements(Table_, body.Elements)) return std::nullopt;
    body.Name = Table_.FieldText("NAME");
    return body;
}

}  // namespace kestrane
