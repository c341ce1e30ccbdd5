#include "catalogue/DataFiles.h"

#include "catalogue/CatalogueDatabase.h"
#include "catalogue/IndexBuilding.h"
#include "foundation/Text.h"

namespace kestrane {

void TDataFiles::List() {
    Selected_ = -1;
    Names_.clear();
    Names_ = ListTables(Database_);
}

void TDataFiles::SetDatabase(std::string folder) {
    Database_ = std::move(folder);
    TableName_.clear();
    List();
}

void TDataFiles::SetTable(std::string_view name) {
    TableName_ = std::string(name);
    for (std::size_t i = 0; i < Names_.size(); ++i)
        if (SameText(Names_[i], name)) Select(static_cast<int>(i));
}

void TDataFiles::Select(int entry) {
    if (entry < 0 || entry >= static_cast<int>(Names_.size())) {
        Selected_ = -1;
        return;
    }
    Selected_ = entry;
    TableName_ = Names_[static_cast<std::size_t>(entry)];
}

void TDataFiles::Refresh() {
    const std::string current = TableName_;
    List();
    SetTable(current);
}

bool TDataFiles::Create(std::string_view typedName) {
    const std::string fileName = CreateEmptyTable(Database_, typedName);
    if (fileName.empty()) return false;
    List();
    SetTable(fileName);
    return true;
}

bool TDataFiles::DeleteChosen(TPrompter& prompter) {
    if (!EntryChosen()) return false;
    if (!prompter.Confirm("Are you sure you want to delete the table '" + TableName_ + "'?")) return false;
    DeleteTable(Database_, TableName_);
    List();
    return true;
}

}  // namespace kestrane
