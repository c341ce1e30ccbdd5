#pragma once
// The state behind the data files dialog: the database folder, its table
// names, the chosen table, and the commands on table files. Errors of the
// table engine are passed on to the caller's error box.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/Prompter.h"

namespace kestrane {

class TDataFiles {
public:
    // Remembers the folder, lists its tables and forgets the chosen table.
    void SetDatabase(std::string folder);
    // Chooses the listed table of that name (compared without regard to
    // case) and remembers its listed name; nothing when it is not listed.
    void SetTable(std::string_view name);
    // A click on list entry `entry` (-1: none).
    void Select(int entry);
    // Lists the tables again and chooses the current table, if it is listed.
    void Refresh();

    const std::string& Database() const { return database_; }
    const std::string& TableName() const { return tableName_; }
    const std::vector<std::string>& Names() const { return names_; }
    int Selected() const { return selected_; }
    // "OK", "Delete file" and "Rebuild indices" need a chosen entry.
    bool EntryChosen() const { return selected_ >= 0; }

    // "Create new file" with the name as typed: blanks around it are
    // removed; an empty name does nothing (false). The new table is listed
    // and chosen. A table of that name that exists already is an error.
    bool Create(std::string_view typedName);
    // "Delete file": asks first; on Yes the chosen table is deleted, the
    // list is filled again and nothing is chosen. True when deleted.
    bool DeleteChosen(TPrompter& prompter);

private:
    void List();

    std::string database_;
    std::string tableName_;
    std::vector<std::string> names_;
    int selected_ = -1;
};

}  // namespace kestrane
