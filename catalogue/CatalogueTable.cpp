/*
 * Runs one catalogue table kept as an SQLite file. OpenFile builds a TState with the connection,
 * the field list and the prepared statements, and s_ holds it until Close; moving, reading and
 * appending work on that state, while the database and table name can change only when there is
 * none. SetIndexName turns the chosen index into KeyParts, the columns FindNearest compares its
 * key with. A new record is started by Append, filled in NewRow by SetField, and inserted by Post,
 * which also makes it current; it stays in an open transaction until FlushBuffers or Close commits
 * it.
 */
#include "catalogue/CatalogueTable.h"

#include <filesystem>
#include <memory>
#include <utility>

#include "catalogue/CatalogueDatabase.h"
#include "catalogue/CatalogueLayout.h"
#include "catalogue/CatalogueTableState.h"
#include "foundation/NumberText.h"
#include "foundation/Text.h"

// Opening and closing a table, its schema and indexes, the cursor's moves,
// reading fields, and appending. Whole-table passes and random access are in
// CatalogueTableAccess.cpp; the state both share is in CatalogueTableState.h.

namespace kestrane {

using namespace table_state;

namespace {

// The first `size` characters of UTF-8 text (a character is never split).
std::string_view CutToSize(std::string_view text, int size) {
    // Size 0 means that no length was declared, so the text passes uncut.
    if (size <= 0) return text;
    int characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // continuation byte
        // The cut falls where the first character too many begins. With size 2, "aéb" (four bytes)
        // stops at byte 3, the "b", and gives "aé" with both bytes of the é.
        if (characters == size) return text.substr(0, i);
        ++characters;
    }
    return text;
}

// Field type and text size from a declared column type such as "VARCHAR(32)".
void DeclaredType(std::string_view declared, TFieldType& type, int& size) {
    std::string upper;
    for (char c : declared) upper += static_cast<char>((c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c);
    size = 0;
    // INT is looked for before the text types, the same order as in SQLite's affinity rules, and
    // whatever matches neither counts as Real.
    if (upper.find("INT") != std::string::npos) {
        type = TFieldType::Integer;
    } else if (upper.find("CHAR") != std::string::npos || upper.find("TEXT") != std::string::npos ||
               upper.find("CLOB") != std::string::npos) {
        type = TFieldType::Text;
        std::size_t open = upper.find('(');
        if (open != std::string::npos) {
            int n = 0;
            for (std::size_t i = open + 1; i < upper.size() && upper[i] >= '0' && upper[i] <= '9'; ++i)
                n = n * 10 + (upper[i] - '0');
            // "VARCHAR(32)" gives 32. A text type without a number in parentheses keeps 0, which
            // CutToSize takes as no limit.
            size = n;
        }
    } else {
        type = TFieldType::Real;
    }
}

}  // namespace

TCatalogueTable::TCatalogueTable() = default;

// Close commits the pending records, so a table that merely goes out of scope saves them too.
TCatalogueTable::~TCatalogueTable() {
    try {
        Close();
    } catch (...) {
        // A destructor cannot report; an unsaved transaction is rolled back by SQLite.
    }
}

void TCatalogueTable::SetDatabase(std::string folder) {
    // The folder and the name must go on describing the file that the connection has open, so both
    // are fixed until Close.
    if (Active()) throw ECatalogueError("Cannot change the database of an open table.");
    database_ = std::move(folder);
}

void TCatalogueTable::SetTableName(std::string_view name) {
    if (Active()) throw ECatalogueError("Cannot change the name of an open table.");
    tableName_ = TableFileName(name);
}

void TCatalogueTable::ClearTableName() {
    if (Active()) throw ECatalogueError("Cannot change the name of an open table.");
    tableName_.clear();
}

std::vector<std::string> TCatalogueTable::TableNames(const std::string& database) {
    return ListTables(database);
}

bool TCatalogueTable::Exists() const {
    return !tableName_.empty() && TableExists(database_, tableName_);
}

void TCatalogueTable::CreateTable(std::span<const TFieldDef> fields, std::span<const TIndexDef> indexes) {
    if (Active()) throw ECatalogueError("Cannot create a table that is open.");
    // The namespace is needed: the plain name would find this member function instead of the free
    // one.
    kestrane::CreateTable(database_, tableName_, fields, indexes);
}

void TCatalogueTable::DeleteTable() {
    if (Active()) throw ECatalogueError("Cannot delete a table that is open.");
    kestrane::DeleteTable(database_, tableName_);
}

bool TCatalogueTable::Active() const {
    // The state exists exactly while the table is open, so no separate flag has to be kept in step
    // with it.
    return s_ != nullptr;
}

bool TCatalogueTable::IsExclusive() const {
    // True for Build as well as Exclusive, since OpenFile takes the lock for both.
    return s_ && s_->Exclusive;
}

void TCatalogueTable::Open(TOpenMode mode) {
    if (tableName_.empty()) throw ECatalogueError("No table name is set.");
    const std::string path = TablePath(database_, tableName_);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw ECatalogueError("The table '" + tableName_ + "' does not exist in '" + database_ + "'.");
    OpenFile(path, TableBaseName(tableName_), mode);
}

void TCatalogueTable::OpenFile(const std::string& path, std::string_view tableBaseName, TOpenMode mode) {
    // Reopening in another mode needs no Close by the caller; the records pending in the old
    // connection are committed here.
    if (Active()) Close();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw ECatalogueError("The table file '" + path + "' does not exist.");
    // A name set earlier stays, even when the path points to a file under a temporary name.
    if (tableName_.empty()) tableName_ = std::string(tableBaseName) + std::string(TableExtension);

    auto s = std::make_unique<TState>();
    s->Db = TSqliteConnection(path, TSqliteConnection::TAccess::ReadWrite);
    s->Path = path;
    // The unit is milliseconds: a lock held by another connection is waited for up to a second
    // before a statement fails. It is set early so that BEGIN EXCLUSIVE below waits too.
    s->Db.Execute("PRAGMA busy_timeout = 1000");
    s->Db.Execute(MappedReads);
    // Sorting (above all building an index) may use helper threads. SQLite
    // uses them only with its sorted runs in temporary files, so temp_store
    // stays at its default (files).
    s->Db.Execute("PRAGMA threads = 8");
    s->Db.Execute(UsualCache);
    if (mode == TOpenMode::Build) {
        s->Db.Execute("PRAGMA journal_mode = OFF");
        s->Db.Execute("PRAGMA synchronous = OFF");
    }
    if (mode != TOpenMode::Shared) {
        // Take the write lock once and keep it until the connection closes.
        s->Db.Execute("PRAGMA locking_mode = EXCLUSIVE");
        s->Db.Execute("BEGIN EXCLUSIVE");
        s->Db.Execute("COMMIT");
        s->Exclusive = true;
    }

    // The one table of the file: by its expected name, else the only one there.
    {
        // In LIKE an underscore matches any character, so it is escaped to leave out only the
        // names that begin with "sqlite_", which SQLite reserves for itself.
        TSqliteStatement st = s->Db.Prepare(
            "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
            "ORDER BY rowid");
        std::vector<std::string> tables;
        while (st.Step()) tables.emplace_back(st.ColumnText(0));
        for (const std::string& t : tables)
            if (SameText(t, tableBaseName)) s->InnerName = t;
        // The fallback needs exactly one table. With two tables and no matching name the choice
        // would be a guess, so opening fails.
        if (s->InnerName.empty() && tables.size() == 1) s->InnerName = tables.front();
        if (s->InnerName.empty()) throw ECatalogueError("The file '" + path + "' holds no catalogue table.");
    }
    {
        TSqliteStatement st = s->Db.Prepare("SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid");
        st.BindText(1, s->InnerName);
        int primaryCount = 0, primaryField = RowIdKey;
        while (st.Step()) {
            TFieldType type;
            int size;
            DeclaredType(st.ColumnText(1), type, size);
            if (st.ColumnInt64(2) > 0) {
                ++primaryCount;
                // The field is added to the list only below, so the present size is its position:
                // 0 for the first column.
                if (type == TFieldType::Integer) primaryField = static_cast<int>(s->FieldNames.size());
            }
            s->FieldNames.emplace_back(st.ColumnText(0));
            s->FieldTypes.push_back(type);
            s->FieldSizes.push_back(size);
        }
        // Only a single INTEGER PRIMARY KEY is the row id itself.
        s->PrimaryField = primaryCount == 1 ? primaryField : RowIdKey;
    }
    for (std::size_t i = 0; i < s->FieldNames.size(); ++i) s->SelectList += QuoteIdentifier(s->FieldNames[i]) + ", ";
    s->SelectList += "rowid";
    // The row id follows the fields in each selected row. With 11 fields they are columns 0 to 10
    // and the row id is column 11, which is also the bound that CurrentValue checks field numbers
    // against.
    s->RowIdColumn = static_cast<int>(s->FieldNames.size());
    // One buffer for each field, so turning one field into text does not overwrite the text made
    // from another.
    s->Scratch.resize(s->FieldNames.size());
    s->ByRowIdSt = s->Db.Prepare("SELECT " + s->SelectList + s->From() + " WHERE rowid = ?");
    s->CountSt = s->Db.Prepare("SELECT count(*)" + s->From());
    // Up to here the state is local, so an exception drops it with its connection and the table
    // stays closed. SetIndexName works through s_ and therefore has to come after this line.
    s_ = std::move(s);
    SetIndexName("");
}

void TCatalogueTable::Close() {
    if (!s_) return;
    s_->Forget();
    // The commit comes before the state is released; closing a connection with an open transaction
    // would roll the pending records back.
    if (s_->Db.InTransaction()) s_->Db.Execute("COMMIT");
    s_.reset();
}

const std::vector<std::string>& TCatalogueTable::FieldNames() const {
    return Need(s_).FieldNames;
}

int TCatalogueTable::FieldIndex(std::string_view name) const {
    const TState& s = Need(s_);
    // A linear search on every call. Loops over many records should look the position up once and
    // then read by number.
    for (std::size_t i = 0; i < s.FieldNames.size(); ++i)
        if (SameText(s.FieldNames[i], name)) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> TCatalogueTable::IndexNames() const {
    TState& s = Need(s_);
    // Indexes that SQLite makes itself for UNIQUE or PRIMARY KEY constraints have no SQL text, so
    // the test for NULL leaves them out.
    TSqliteStatement st = s.Db.Prepare(
        "SELECT name FROM sqlite_schema WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL ORDER BY rowid");
    st.BindText(1, s.InnerName);
    std::vector<std::string> names;
    while (st.Step()) names.emplace_back(st.ColumnText(0));
    return names;
}

void TCatalogueTable::AddIndex(std::string_view name, std::span<const std::string_view> keyFields) {
    TState& s = Need(s_);
    if (!s.Exclusive)
        throw ECatalogueError("Adding the index '" + std::string(name) + "' needs exclusive use of the table.");
    if (name.empty() || keyFields.empty()) throw ECatalogueError("A secondary index needs a name and key fields.");
    for (const std::string& existing : IndexNames())
        if (SameText(existing, name)) throw ECatalogueError("The index '" + std::string(name) + "' already exists.");
    std::vector<std::string_view> fields;
    for (std::string_view f : keyFields) {
        int i = FieldIndex(f);
        if (i < 0) throw ECatalogueError("Field '" + std::string(f) + "' not found.");
        // The table's own spelling is used, not the caller's. These views point into FieldNames,
        // which lives as long as the state.
        fields.push_back(s.FieldNames[static_cast<std::size_t>(i)]);
    }
    // The cursor stays on its record.
    const bool hadRow = s.HasRow();
    const std::int64_t id = hadRow ? s.RowId() : 0;
    s.Forget();
    // Records still pending are committed first, so they are saved whether or not the index can be
    // built.
    FlushBuffers();
    // The sorter cuts its input into runs of the page cache's size and sorts
    // them on its helper threads: a small cache while the index is built
    // makes many runs and so keeps the threads busy (about twice as fast on
    // a million records).
    const std::string sql = CreateIndexSql(s.InnerName, name, fields);
    // A negative cache size counts KiB, so this is about 8 MB. The usual size is put back on
    // success and before the second try.
    s.Db.Execute("PRAGMA cache_size = -8000");
    try {
        s.Db.Execute(sql);
    } catch (const ECatalogueError&) {
        // Perhaps no temporary file could be made: sort in memory instead.
        s.Db.Execute(UsualCache);
        s.Db.Execute("PRAGMA temp_store = MEMORY");
        try {
            s.Db.Execute(sql);
        } catch (...) {
            // The setting belongs to the connection, so it is put back on both ways out; otherwise
            // later sorts would stay in memory and lose the helper threads.
            s.Db.Execute("PRAGMA temp_store = DEFAULT");
            throw;
        }
        s.Db.Execute("PRAGMA temp_store = DEFAULT");
    }
    s.Db.Execute(UsualCache);
    if (hadRow) s.Fetch(id);
}

void TCatalogueTable::SetIndexName(std::string_view name) {
    TState& s = Need(s_);
    std::vector<int> parts;
    std::vector<std::string> fields;
    std::string canonical;
    if (name.empty()) {
        // The primary index has a single key part: the integer primary key if there is one, else
        // the bare row id.
        parts.push_back(s.PrimaryField);
        if (s.PrimaryField != RowIdKey) fields.push_back(s.FieldNames[static_cast<std::size_t>(s.PrimaryField)]);
    } else {
        for (const std::string& existing : IndexNames())
            if (SameText(existing, name)) canonical = existing;
        if (canonical.empty()) throw ECatalogueError("Index does not exist. Index: " + std::string(name));
        TSqliteStatement st = s.Db.Prepare("SELECT name FROM pragma_index_info(?) ORDER BY seqno");
        st.BindText(1, canonical);
        while (st.Step()) {
            if (st.ColumnIsNull(0)) throw ECatalogueError("The index '" + canonical + "' is not on plain fields.");
            int f = FieldIndex(st.ColumnText(0));
            fields.emplace_back(st.ColumnText(0));
            // The primary key field is the row id under another name, so it is stored as such.
            // With NAME as field 1 and NO as the primary key, an index on NAME gives the parts 1
            // and RowIdKey, and one on NAME and NO gives the same two without a second row id.
            parts.push_back(f == s.PrimaryField ? RowIdKey : f);
        }
        // Equal keys are told apart by the row id, which every index holds last.
        if (parts.empty() || parts.back() != RowIdKey) parts.push_back(RowIdKey);
    }
    // Everything that can be refused has been checked on local values by now, so an unknown index
    // or one on expressions leaves the present index in use.
    s.IndexName = canonical;
    s.IndexFields = std::move(fields);
    s.KeyParts = std::move(parts);
    s.PrepareIndex();
    s.First();
}

const std::string& TCatalogueTable::IndexName() const {
    return Need(s_).IndexName;
}

const std::vector<std::string>& TCatalogueTable::IndexFields() const {
    return Need(s_).IndexFields;
}

bool TCatalogueTable::FindNearest(std::span<const TKeyValue> key) {
    TState& s = Need(s_);
    if (key.empty()) {
        s.First();
        return s.HasRow();
    }
    // A secondary index on one field allows two values, the field and the row id; the primary
    // index allows only the record number.
    if (key.size() > s.KeyParts.size()) throw ECatalogueError("The search key has more fields than the index.");
    auto it = s.NearestSt.find(key.size());
    if (it == s.NearestSt.end()) {
        std::string tuple, params;
        for (std::size_t i = 0; i < key.size(); ++i) {
            // Row values compare from left to right, as the index sorts. The key "Ceres" finds the
            // first record of that name, while "Ceres" with row id 7 passes over those of the same
            // name with lower ids. The statement depends on the current KeyParts and order, so a
            // cached one is good only for that index.
            tuple += (i ? ", " : "") + s.KeyExpr(s.KeyParts[i]);
            params += i ? ", ?" : "?";
        }
        it = s.NearestSt
                 .emplace(key.size(), s.Db.Prepare("SELECT " + s.SelectList + s.From() + " WHERE (" + tuple + ") >= (" +
                                                   params + ") ORDER BY " + s.OrderAsc))
                 .first;
    }
    TSqliteStatement& st = it->second;
    s.Forget();
    st.Reset();
    // SQLite takes new values only on a statement that has been reset, and it numbers parameters
    // from 1.
    for (std::size_t i = 0; i < key.size(); ++i) BindKeyValue(st, static_cast<int>(i) + 1, key[i]);
    if (s.Start(st, true)) {
        // Both flags are cleared even if the seek lands on the first or last record; they are set
        // only once a further Prior or Next finds nothing.
        s.BofFlag = s.EofFlag = false;
        return true;
    }
    // Reached when every key is lower than the one sought, and also on an empty table.
    s.Last();
    return false;
}

std::int64_t TCatalogueTable::RecordCount() {
    TState& s = Need(s_);
    // The count is kept after the first call, and Post adds to it, so appending does not force a
    // new count.
    if (!s.Count) {
        // Counting reads a whole index.
        s.WithIdleCursor([&] {
            const TSinglePassReads reads(s.Db);
            s.CountSt.Reset();
            s.CountSt.Step();
            s.Count = s.CountSt.ColumnInt64(0);
            s.CountSt.Reset();
        });
    }
    return *s.Count;
}

void TCatalogueTable::First() {
    Need(s_).First();
}

void TCatalogueTable::Last() {
    Need(s_).Last();
}

void TCatalogueTable::Next() {
    TState& s = Need(s_);
    // Already past the last record. With three records, First and two calls of Next reach the
    // third, and one more Next sets Eof, so a loop that runs until Eof still handles the last
    // record.
    if (s.EofFlag && s.HasRow()) return;
    if (s.Move(true))
        s.BofFlag = false;
    else
        s.EofFlag = true;
}

void TCatalogueTable::Prior() {
    TState& s = Need(s_);
    // The mirror of Next: a successful step back clears Eof, so after Last and Prior a call of
    // Next can move forward again.
    if (s.BofFlag && s.HasRow()) return;
    if (s.Move(false))
        s.EofFlag = false;
    else
        s.BofFlag = true;
}

bool TCatalogueTable::Bof() const {
    return Need(s_).BofFlag;
}

bool TCatalogueTable::Eof() const {
    return Need(s_).EofFlag;
}

bool TCatalogueTable::HasRecord() const {
    // Unlike the other cursor queries this one may be asked of a closed table, and then gives
    // false.
    return s_ && s_->HasRow();
}

static TValue CurrentValue(const std::unique_ptr<TCatalogueTable::TState>& p, int field) {
    const TCatalogueTable::TState& s = Need(p);
    if (!s.HasRow()) throw ECatalogueError("The table has no current record.");
    // The row id column is selected too but is not a field, so its position is refused like any
    // other number out of range.
    if (field < 0 || field >= s.RowIdColumn)
        throw ECatalogueError("Field number " + std::to_string(field) + " not found.");
    return s.Value(field);
}

double TCatalogueTable::Number(int field) const {
    return CurrentValue(s_, field).AsNumber();
}

std::int64_t TCatalogueTable::Integer(int field) const {
    return CurrentValue(s_, field).AsInteger();
}

std::string_view TCatalogueTable::Text(int field) const {
    // The called object is evaluated before the argument, so CurrentValue has checked the table
    // and the field number before Scratch is indexed.
    return CurrentValue(s_, field).AsText(s_->Scratch[static_cast<std::size_t>(field)]);
}

static int RequireField(const TCatalogueTable& t, std::string_view name) {
    int i = t.FieldIndex(name);
    if (i < 0) throw ECatalogueError("Field '" + std::string(name) + "' not found.");
    return i;
}

double TCatalogueTable::FieldNumber(std::string_view name) const {
    return Number(RequireField(*this, name));
}

std::string TCatalogueTable::FieldText(std::string_view name) const {
    // Returns a copy that outlives the next move, unlike the view from Text.
    return std::string(Text(RequireField(*this, name)));
}

void TCatalogueTable::Append() {
    TState& s = Need(s_);
    // Post swaps its buffers, so NewRow may come back one cell longer, with the old row id at its
    // end; this cuts it to the fields again. Every cell is then cleared, so a second Append
    // discards a record that was not posted.
    s.NewRow.resize(s.FieldNames.size());
    for (std::size_t i = 0; i < s.NewRow.size(); ++i) {
        TCell& c = s.NewRow[i];
        c.Txt.clear();
        c.Int = 0;
        c.Real = 0;
        // SQLite picks a row id by itself when an integer primary key is NULL, whereas 0 would be
        // stored as a real record number.
        if (static_cast<int>(i) == s.PrimaryField)
            c.Type = TColumnType::Null;  // a new row id unless set
        else
            c.Type = s.FieldTypes[i] == TFieldType::Text ? TColumnType::Text : TColumnType::Real;
    }
    s.Appending = true;
}

static TCell& NewCell(const std::unique_ptr<TCatalogueTable::TState>& p, int field) {
    TCatalogueTable::TState& s = Need(p);
    // SetField works only between Append and Post or Cancel; the current record cannot be edited
    // through it.
    if (!s.Appending) throw ECatalogueError("The table is not in append mode.");
    if (field < 0 || static_cast<std::size_t>(field) >= s.NewRow.size())
        throw ECatalogueError("Field number " + std::to_string(field) + " not found.");
    return s.NewRow[static_cast<std::size_t>(field)];
}

void TCatalogueTable::SetField(int field, double value) {
    TCell& c = NewCell(s_, field);
    // A number for a text field is written out and passed to the text overload, so the size limit
    // applies to it as well.
    if (s_->FieldTypes[static_cast<std::size_t>(field)] == TFieldType::Text) {
        SetField(field, std::string_view(FormatGeneral(value, '.', 15)));
        return;
    }
    c.Type = TColumnType::Real;
    c.Real = value;
}

void TCatalogueTable::SetField(int field, std::int64_t value) {
    TCell& c = NewCell(s_, field);
    if (s_->FieldTypes[static_cast<std::size_t>(field)] == TFieldType::Text) {
        SetField(field, std::string_view(std::to_string(value)));
        return;
    }
    c.Type = TColumnType::Integer;
    c.Int = value;
}

void TCatalogueTable::SetField(int field, std::string_view value) {
    TCell& c = NewCell(s_, field);
    c.Type = TColumnType::Text;
    // The value is copied, so the caller's text need not outlive the call. Number fields have size
    // 0 and take the text uncut.
    c.Txt.assign(CutToSize(value, s_->FieldSizes[static_cast<std::size_t>(field)]));
}

void TCatalogueTable::SetField(std::string_view name, double value) {
    SetField(RequireField(*this, name), value);
}

void TCatalogueTable::SetField(std::string_view name, std::int64_t value) {
    SetField(RequireField(*this, name), value);
}

void TCatalogueTable::SetField(std::string_view name, std::string_view value) {
    SetField(RequireField(*this, name), value);
}

void TCatalogueTable::Post() {
    TState& s = Need(s_);
    if (!s.Appending) throw ECatalogueError("The table is not in append mode.");
    s.Forget();
    // The insert names every field and is the same for each record, so it is prepared once per
    // connection. For fields NO and NAME it ends in VALUES (?, ?).
    if (!s.InsertSt.IsPrepared()) {
        std::string columns, params;
        for (std::size_t i = 0; i < s.FieldNames.size(); ++i) {
            columns += (i ? ", " : "") + QuoteIdentifier(s.FieldNames[i]);
            params += i ? ", ?" : "?";
        }
        s.InsertSt =
            s.Db.Prepare("INSERT INTO " + QuoteIdentifier(s.InnerName) + " (" + columns + ") VALUES (" + params + ")");
    }
    // Records are collected in one transaction until they are saved.
    if (!s.Db.InTransaction()) s.Db.Execute("BEGIN IMMEDIATE");
    // The texts stay in NewRow until the insert is done, so they need no copy.
    for (std::size_t i = 0; i < s.NewRow.size(); ++i) {
        const TCell& c = s.NewRow[i];
        const int parameter = static_cast<int>(i) + 1;
        if (c.Type == TColumnType::Text)
            s.InsertSt.BindTextUnowned(parameter, c.Txt);
        else
            c.View().Bind(s.InsertSt, parameter);
    }
    // A record number that is already taken makes the insert fail. NewRow is swapped away only
    // after this step.
    s.InsertSt.Step();
    s.InsertSt.Reset();
    // The new record becomes the current one.
    std::swap(s.Posted, s.NewRow);
    // The extra cell gives the posted row the layout of a selected one, with the row id after the
    // last field. The resize must come before the reference to that cell is taken, as it may move
    // the cells.
    s.Posted.resize(s.FieldNames.size() + 1);
    TCell& id = s.Posted.back();
    id.Type = TColumnType::Integer;
    id.Int = s.Db.LastInsertRowId();
    // The primary key cell may still be NULL from Append, so it receives the number SQLite really
    // assigned; reading NO right after Post then gives the stored value.
    if (s.PrimaryField != RowIdKey) s.Posted[static_cast<std::size_t>(s.PrimaryField)] = id;
    s.RowPosted = true;
    s.BofFlag = s.EofFlag = false;
    s.Appending = false;
    if (s.Count) ++*s.Count;
}

void TCatalogueTable::Cancel() {
    // Only the flag is cleared: the cursor stays where it is, records already posted are kept, and
    // the next Append wipes the leftover values.
    Need(s_).Appending = false;
}

void TCatalogueTable::FlushBuffers() {
    TState& s = Need(s_);
    // Reading statements may stay where they are: a commit does not disturb them.
    if (s.Db.InTransaction()) s.Db.Execute("COMMIT");
}

}  // namespace kestrane
