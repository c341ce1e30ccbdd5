#pragma once
// The state behind the selection window: the orrery's one catalogue table
// connection, the order the grid shows (the current index), the caption, and
// the bodies made from chosen records. The settings file and documents set
// and read the table through it.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/CatalogueTable.h"
#include "catalogue/RecordElements.h"

namespace kestrane {

// A column of the selection grid: its field, title and width in pixels (0 the default).
struct TSelectionColumn {
    std::string_view Field;
    std::string_view Title;
    int Width;
};
inline constexpr std::array<TSelectionColumn, 11> SelectionColumns{{
    {"NO", "ID", 41},
    {"NAME", "NAME", 159},
    {"A", "Semi major axis", 0},
    {"E", "Eccentricity", 0},
    {"I", "Inclination", 0},
    {"CLASS", "Classification", 66},
    {"ISNEA", "is NEA", 38},
    {"ISPHA", "is PHA", 38},
    {"Reference", "Reference", 72},
    {"Computer", "Computer", 66},
    {"DATE", "Epoch (age in days)", 150},  // the grid shows the date and the age (model/ElementsAge.h)
}};
// The column of the elements' epoch.
inline constexpr int EpochColumn = 10;

// The index a click on the title of `column` chooses: "" (the primary
// index) for column 0, IDXNAME ... IDXPHA for 1 to 7; none for the others.
std::optional<std::string_view> IndexOfColumn(int column);

class TCatalogueSelection {
public:
    TCatalogueTable& Table() { return table_; }
    const std::string& Database() const { return table_.Database(); }
    const std::string& TableName() const { return table_.TableName(); }
    bool IsOpen() const { return table_.Active(); }

    // Closes the table, takes the database and table name, returns to the
    // primary index and opens the table for shared use. An error of the
    // table engine is passed on and leaves the table closed.
    void OpenTable(const std::string& database, std::string_view tableName);
    void Close() { table_.Close(); }

    // n + " objects in current data file (" + table name + ")", or
    // "Objects in current data file" while the table is closed.
    std::string Caption();

    // The current index ("" the primary one); choosing one moves to the first record.
    std::string IndexName() const { return IsOpen() ? table_.IndexName() : std::string(); }
    void SetIndexName(std::string_view name) { table_.SetIndexName(name); }
    // True when one of the seven secondary indexes is missing, so sorting
    // and searching must build them first.
    bool IndexesMissing() const;

    // The body of the record with that bookmark: its NAME and element set;
    // none when the table is closed or the record yields no body (A <= 0).
    // The cursor moves to that record.
    std::optional<TChosenBody> Body(TBookmark record);

private:
    TCatalogueTable table_;
};

}  // namespace kestrane
