/*
 * Keeps a folder's table list, the chosen entry and the table name in step. List refills the names
 * and drops the selection but leaves the table name alone, so Refresh and Create follow it with
 * SetTable, which finds the entry again by name. DeleteChosen stops after List, so nothing is
 * chosen then.
 */
#include "catalogue/DataFiles.h"

#include "catalogue/CatalogueDatabase.h"
#include "catalogue/IndexBuilding.h"
#include "foundation/Text.h"

namespace kestrane {

void TDataFiles::List() {
    selected_ = -1;
    // Emptied first, so that no old names remain if ListTables throws.
    names_.clear();
    names_ = ListTables(database_);
}

void TDataFiles::SetDatabase(std::string folder) {
    database_ = std::move(folder);
    tableName_.clear();
    List();
}

void TDataFiles::SetTable(std::string_view name) {
    tableName_ = std::string(name);
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (SameText(names_[i], name)) Select(static_cast<int>(i));
}

void TDataFiles::Select(int entry) {
    if (entry < 0 || entry >= static_cast<int>(names_.size())) {
        selected_ = -1;
        return;
    }
    selected_ = entry;
    tableName_ = names_[static_cast<std::size_t>(entry)];
}

void TDataFiles::Refresh() {
    // A copy, because SetTable still reads its view while Select assigns tableName_.
    const std::string current = tableName_;
    List();
    SetTable(current);
}

bool TDataFiles::Create(std::string_view typedName) {
    const std::string fileName = CreateEmptyTable(database_, typedName);
    if (fileName.empty()) return false;
    List();
    SetTable(fileName);
    return true;
}

bool TDataFiles::DeleteChosen(TPrompter& prompter) {
    if (!EntryChosen()) return false;
    if (!prompter.Confirm("Are you sure you want to delete the table '" + tableName_ + "'?")) return false;
    DeleteTable(database_, tableName_);
    List();
    return true;
}

}  // namespace kestrane
