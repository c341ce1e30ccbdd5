#include "catalogue/CatalogueTable.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

#include "catalogue/CatalogueDatabase.h"
#include "catalogue/CatalogueLayout.h"
#include "foundation/NumberText.h"
#include "foundation/Text.h"

namespace kestrane {

namespace {

using TColumnType = TSqliteStatement::TColumnType;

// The first `size` characters of UTF-8 text (a character is never split).
std::string_view CutToSize(std::string_view text, int size) {
    if (size <= 0) return text;
    int characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // continuation byte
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
            size = n;
        }
    } else {
        type = TFieldType::Real;
    }
}

// One field value: where it lives (a statement row or an appended record)
// does not matter to the readers below. Text points into that storage.
struct TValue {
    TColumnType Type = TColumnType::Null;
    std::int64_t Int = 0;
    double Real = 0;
    std::string_view Txt;

    static TValue From(const TSqliteStatement& st, int column) {
        TValue v;
        v.Type = st.ColumnType(column);
        switch (v.Type) {
            case TColumnType::Integer: v.Int = st.ColumnInt64(column); break;
            case TColumnType::Real: v.Real = st.ColumnDouble(column); break;
            case TColumnType::Text:
            case TColumnType::Blob: v.Txt = st.ColumnText(column); break;
            case TColumnType::Null: break;
        }
        return v;
    }
    void Bind(TSqliteStatement& st, int parameter) const {
        switch (Type) {
            case TColumnType::Integer: st.BindInt64(parameter, Int); break;
            case TColumnType::Real: st.BindDouble(parameter, Real); break;
            case TColumnType::Text:
            case TColumnType::Blob: st.BindText(parameter, Txt); break;
            case TColumnType::Null: st.BindNull(parameter); break;
        }
    }
    double AsNumber() const {
        switch (Type) {
            case TColumnType::Integer: return static_cast<double>(Int);
            case TColumnType::Real: return Real;
            case TColumnType::Null: return 0;
            default: break;
        }
        if (std::optional<Extended> x = ParseReal(Txt, '.')) return static_cast<double>(*x);
        if (Txt.find_first_not_of(' ') == std::string_view::npos) return 0;
        throw EConvertError("'" + std::string(Txt) + "' is not a valid floating point value");
    }
    TKeyValue AsKey() const {
        switch (Type) {
            case TColumnType::Integer: return Int;
            case TColumnType::Real: return Real;
            case TColumnType::Null: return std::int64_t{0};  // fields are NOT NULL; kept total
            default: return std::string(Txt);
        }
    }
    std::int64_t AsInteger() const {
        return Type == TColumnType::Integer ? Int : static_cast<std::int64_t>(AsNumber());
    }
    // The text; numbers are written into `scratch` in their shortest form.
    std::string_view AsText(std::string& scratch) const {
        switch (Type) {
            case TColumnType::Integer: scratch = std::to_string(Int); return scratch;
            case TColumnType::Real: scratch = FormatGeneral(Real, '.', 15); return scratch;
            case TColumnType::Null: return {};
            default: return Txt;
        }
    }
};

// A field value of a record being appended (or just posted).
struct TCell {
    TColumnType Type = TColumnType::Null;
    std::int64_t Int = 0;
    double Real = 0;
    std::string Txt;
    TValue View() const { return TValue{Type, Int, Real, Txt}; }
};

constexpr int RowIdKey = -1;  // a key part that is the row id itself

// Tables are read through the file mapping, with a page cache of 64 MiB.
constexpr const char* MappedReads = "PRAGMA mmap_size = 1073741824";
constexpr const char* UsualCache = "PRAGMA cache_size = -65536";

// A pass over a whole table or index reads every page once; through the
// file mapping or the page cache, each page would stay in the process's
// memory after the pass (hundreds of megabytes for a large catalogue).
// During such a pass the connection reads through the system's file cache
// alone, with a small page cache of its own.
class TSinglePassReads {
public:
    explicit TSinglePassReads(TSqliteConnection& db) : db_(db) {
        db_.Execute("PRAGMA mmap_size = 0");
        db_.Execute("PRAGMA cache_size = -1024");
    }
    ~TSinglePassReads() {
        try {
            db_.Execute(UsualCache);
            db_.Execute(MappedReads);
        } catch (...) {
            // The connection still reads, only slower or with more memory.
        }
    }
    TSinglePassReads(const TSinglePassReads&) = delete;
    TSinglePassReads& operator=(const TSinglePassReads&) = delete;

private:
    TSqliteConnection& db_;
};

void BindKeyValue(TSqliteStatement& st, int parameter, const TKeyValue& v) {
    if (const auto* n = std::get_if<std::int64_t>(&v))
        st.BindInt64(parameter, *n);
    else if (const auto* x = std::get_if<double>(&v))
        st.BindDouble(parameter, *x);
    else
        st.BindText(parameter, std::get<std::string>(v));
}

}  // namespace

struct TCatalogueTable::TState {
    TSqliteConnection Db;
    std::string Path;  // the table file
    bool Exclusive = false;
    std::string InnerName;  // the table's name inside its file
    std::vector<std::string> FieldNames;
    std::vector<TFieldType> FieldTypes;
    std::vector<int> FieldSizes;
    int PrimaryField = RowIdKey;  // the INTEGER PRIMARY KEY field, if the table has one
    std::string SelectList;       // all fields, then the row id
    int RowIdColumn = 0;          // position of the row id in SelectList

    // The current index and its statements.
    std::string IndexName;
    std::vector<std::string> IndexFields;
    std::vector<int> KeyParts;  // field positions of the key, RowIdKey for the row id
    std::string OrderAsc, OrderDesc, KeyTuple;
    TSqliteStatement FirstSt, LastSt, AfterSt, BeforeSt, ByRowIdSt, CountSt, InsertSt;
    std::map<std::size_t, TSqliteStatement> NearestSt;

    // The cursor. The current record is read where it stands: in the row of
    // RowSt, or, right after Post, in Posted. Nothing is copied per step.
    TSqliteStatement* RowSt = nullptr;
    bool RowPosted = false;
    std::vector<TCell> Posted;  // fields, then the row id
    bool BofFlag = true, EofFlag = true;
    TSqliteStatement* Live = nullptr;  // a statement that steps on from the current record
    bool LiveForward = true;
    mutable std::vector<std::string> Scratch;  // text forms of numbers, one per field

    // Appending.
    bool Appending = false;
    std::vector<TCell> NewRow;
    std::optional<std::int64_t> Count;

    std::string From() const { return " FROM " + QuoteIdentifier(InnerName); }

    bool HasRow() const { return RowSt != nullptr || RowPosted; }

    // Field `column` of the current record; RowIdColumn gives the row id.
    TValue Value(int column) const {
        if (RowPosted) return Posted[static_cast<std::size_t>(column)].View();
        return TValue::From(*RowSt, column);
    }

    std::int64_t RowId() const { return Value(RowIdColumn).Int; }

    // Forgets the current record and leaves every statement idle.
    void Forget() {
        if (Live) Live->Reset();
        if (RowSt && RowSt != Live) RowSt->Reset();
        Live = RowSt = nullptr;
        RowPosted = false;
    }

    void BindKey(TSqliteStatement& st) const {
        for (std::size_t i = 0; i < KeyParts.size(); ++i) {
            const int part = KeyParts[i];
            Value(part == RowIdKey ? RowIdColumn : part).Bind(st, static_cast<int>(i) + 1);
        }
    }

    std::string KeyExpr(int part) const {
        return part == RowIdKey ? std::string("rowid") : QuoteIdentifier(FieldNames[static_cast<std::size_t>(part)]);
    }

    // Prepares the browsing statements of the key in KeyParts.
    void PrepareIndex() {
        Forget();
        OrderAsc = OrderDesc = KeyTuple = "";
        std::string params;
        for (std::size_t i = 0; i < KeyParts.size(); ++i) {
            std::string e = KeyExpr(KeyParts[i]);
            OrderAsc += (i ? ", " : "") + e;
            OrderDesc += (i ? ", " : "") + e + " DESC";
            KeyTuple += (i ? ", " : "") + e;
            params += i ? ", ?" : "?";
        }
        const std::string select = "SELECT " + SelectList + From();
        FirstSt = Db.Prepare(select + " ORDER BY " + OrderAsc);
        LastSt = Db.Prepare(select + " ORDER BY " + OrderDesc);
        AfterSt = Db.Prepare(select + " WHERE (" + KeyTuple + ") > (" + params + ") ORDER BY " + OrderAsc);
        BeforeSt = Db.Prepare(select + " WHERE (" + KeyTuple + ") < (" + params + ") ORDER BY " + OrderDesc);
        NearestSt.clear();
    }

    // Runs `st` (reset and bound by the caller) to its first row, which becomes current.
    bool Start(TSqliteStatement& st, bool forward) {
        if (!st.Step()) {
            st.Reset();
            return false;
        }
        RowSt = Live = &st;
        RowPosted = false;
        LiveForward = forward;
        return true;
    }

    void First() {
        Forget();
        FirstSt.Reset();
        const bool any = Start(FirstSt, true);
        BofFlag = true;
        EofFlag = !any;
    }

    void Last() {
        Forget();
        LastSt.Reset();
        const bool any = Start(LastSt, false);
        EofFlag = true;
        BofFlag = !any;
    }

    // Makes the record with row id `id` current; false when it is gone.
    bool Fetch(std::int64_t id) {
        Forget();
        ByRowIdSt.Reset();
        ByRowIdSt.BindInt64(1, id);
        if (!ByRowIdSt.Step()) {
            ByRowIdSt.Reset();
            return false;
        }
        RowSt = &ByRowIdSt;
        return true;
    }

    // Runs `pass` with the cursor's statements idle (a statement that stands
    // on a record holds pages of the file), then stands on the same record
    // again. Whole-table passes need this to read without the file mapping.
    template <typename Pass>
    void WithIdleCursor(Pass pass) {
        if (RowSt == nullptr) {  // no record, or the posted one, which lives in memory
            pass();
            return;
        }
        const std::int64_t id = RowId();
        Forget();
        try {
            pass();
        } catch (...) {
            Fetch(id);
            throw;
        }
        Fetch(id);
    }

    // One record on in the given direction; false at the end (the record stays).
    bool Move(bool forward) {
        if (!HasRow()) return false;
        const std::int64_t id = RowId();
        if (Live == nullptr || LiveForward != forward) {
            // Seek past the current key in the new direction.
            TSqliteStatement& st = forward ? AfterSt : BeforeSt;
            st.Reset();
            BindKey(st);
            Forget();
            if (Start(st, forward)) return true;
            Fetch(id);
            return false;
        }
        if (Live->Step()) return true;
        Fetch(id);  // the statement is done: stand on the record again
        return false;
    }
};

TCatalogueTable::TCatalogueTable() = default;

TCatalogueTable::~TCatalogueTable() {
    try {
        Close();
    } catch (...) {
        // A destructor cannot report; an unsaved transaction is rolled back by SQLite.
    }
}

void TCatalogueTable::SetDatabase(std::string folder) {
    if (Active()) throw ECatalogueError("Cannot change the database of an open table.");
    Database_ = std::move(folder);
}

void TCatalogueTable::SetTableName(std::string_view name) {
    if (Active()) throw ECatalogueError("Cannot change the name of an open table.");
    TableName_ = TableFileName(name);
}

void TCatalogueTable::ClearTableName() {
    if (Active()) throw ECatalogueError("Cannot change the name of an open table.");
    TableName_.clear();
}

std::vector<std::string> TCatalogueTable::TableNames(const std::string& database) {
    return ListTables(database);
}

bool TCatalogueTable::Exists() const {
    return !TableName_.empty() && TableExists(Database_, TableName_);
}

void TCatalogueTable::CreateTable(std::span<const TFieldDef> fields, std::span<const TIndexDef> indexes) {
    if (Active()) throw ECatalogueError("Cannot create a table that is open.");
    kestrane::CreateTable(Database_, TableName_, fields, indexes);
}

void TCatalogueTable::DeleteTable() {
    if (Active()) throw ECatalogueError("Cannot delete a table that is open.");
    kestrane::DeleteTable(Database_, TableName_);
}

bool TCatalogueTable::Active() const {
    return S_ != nullptr;
}

bool TCatalogueTable::IsExclusive() const {
    return S_ && S_->Exclusive;
}

static TCatalogueTable::TState& Need(const std::unique_ptr<TCatalogueTable::TState>& s) {
    if (!s) throw ECatalogueError("The table is not open.");
    return *s;
}

void TCatalogueTable::Open(TOpenMode mode) {
    if (TableName_.empty()) throw ECatalogueError("No table name is set.");
    const std::string path = TablePath(Database_, TableName_);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw ECatalogueError("The table '" + TableName_ + "' does not exist in '" + Database_ + "'.");
    OpenFile(path, TableBaseName(TableName_), mode);
}

void TCatalogueTable::OpenFile(const std::string& path, std::string_view tableBaseName, TOpenMode mode) {
    if (Active()) Close();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw ECatalogueError("The table file '" + path + "' does not exist.");
    if (TableName_.empty()) TableName_ = std::string(tableBaseName) + std::string(TableExtension);

    auto s = std::make_unique<TState>();
    s->Db = TSqliteConnection(path, TSqliteConnection::TAccess::ReadWrite);
    s->Path = path;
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
        TSqliteStatement st = s->Db.Prepare(
            "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
            "ORDER BY rowid");
        std::vector<std::string> tables;
        while (st.Step()) tables.emplace_back(st.ColumnText(0));
        for (const std::string& t : tables)
            if (SameText(t, tableBaseName)) s->InnerName = t;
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
    s->RowIdColumn = static_cast<int>(s->FieldNames.size());
    s->Scratch.resize(s->FieldNames.size());
    s->ByRowIdSt = s->Db.Prepare("SELECT " + s->SelectList + s->From() + " WHERE rowid = ?");
    s->CountSt = s->Db.Prepare("SELECT count(*)" + s->From());
    S_ = std::move(s);
    SetIndexName("");
}

void TCatalogueTable::Close() {
    if (!S_) return;
    S_->Forget();
    if (S_->Db.InTransaction()) S_->Db.Execute("COMMIT");
    S_.reset();
}

const std::vector<std::string>& TCatalogueTable::FieldNames() const {
    return Need(S_).FieldNames;
}

int TCatalogueTable::FieldIndex(std::string_view name) const {
    const TState& s = Need(S_);
    for (std::size_t i = 0; i < s.FieldNames.size(); ++i)
        if (SameText(s.FieldNames[i], name)) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> TCatalogueTable::IndexNames() const {
    TState& s = Need(S_);
    TSqliteStatement st = s.Db.Prepare(
        "SELECT name FROM sqlite_schema WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL ORDER BY rowid");
    st.BindText(1, s.InnerName);
    std::vector<std::string> names;
    while (st.Step()) names.emplace_back(st.ColumnText(0));
    return names;
}

void TCatalogueTable::AddIndex(std::string_view name, std::span<const std::string_view> keyFields) {
    TState& s = Need(S_);
    if (!s.Exclusive)
        throw ECatalogueError("Adding the index '" + std::string(name) + "' needs exclusive use of the table.");
    if (name.empty() || keyFields.empty()) throw ECatalogueError("A secondary index needs a name and key fields.");
    for (const std::string& existing : IndexNames())
        if (SameText(existing, name)) throw ECatalogueError("The index '" + std::string(name) + "' already exists.");
    std::vector<std::string_view> fields;
    for (std::string_view f : keyFields) {
        int i = FieldIndex(f);
        if (i < 0) throw ECatalogueError("Field '" + std::string(f) + "' not found.");
        fields.push_back(s.FieldNames[static_cast<std::size_t>(i)]);
    }
    // The cursor stays on its record.
    const bool hadRow = s.HasRow();
    const std::int64_t id = hadRow ? s.RowId() : 0;
    s.Forget();
    FlushBuffers();
    // The sorter cuts its input into runs of the page cache's size and sorts
    // them on its helper threads: a small cache while the index is built
    // makes many runs and so keeps the threads busy (about twice as fast on
    // a million records).
    const std::string sql = CreateIndexSql(s.InnerName, name, fields);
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
            s.Db.Execute("PRAGMA temp_store = DEFAULT");
            throw;
        }
        s.Db.Execute("PRAGMA temp_store = DEFAULT");
    }
    s.Db.Execute(UsualCache);
    if (hadRow) s.Fetch(id);
}

void TCatalogueTable::SetIndexName(std::string_view name) {
    TState& s = Need(S_);
    std::vector<int> parts;
    std::vector<std::string> fields;
    std::string canonical;
    if (name.empty()) {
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
            parts.push_back(f == s.PrimaryField ? RowIdKey : f);
        }
        // Equal keys are told apart by the row id, which every index holds last.
        if (parts.empty() || parts.back() != RowIdKey) parts.push_back(RowIdKey);
    }
    s.IndexName = canonical;
    s.IndexFields = std::move(fields);
    s.KeyParts = std::move(parts);
    s.PrepareIndex();
    s.First();
}

const std::string& TCatalogueTable::IndexName() const {
    return Need(S_).IndexName;
}

const std::vector<std::string>& TCatalogueTable::IndexFields() const {
    return Need(S_).IndexFields;
}

bool TCatalogueTable::FindNearest(std::span<const TKeyValue> key) {
    TState& s = Need(S_);
    if (key.empty()) {
        s.First();
        return s.HasRow();
    }
    if (key.size() > s.KeyParts.size()) throw ECatalogueError("The search key has more fields than the index.");
    auto it = s.NearestSt.find(key.size());
    if (it == s.NearestSt.end()) {
        std::string tuple, params;
        for (std::size_t i = 0; i < key.size(); ++i) {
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
    for (std::size_t i = 0; i < key.size(); ++i) BindKeyValue(st, static_cast<int>(i) + 1, key[i]);
    if (s.Start(st, true)) {
        s.BofFlag = s.EofFlag = false;
        return true;
    }
    s.Last();
    return false;
}

std::vector<TKeyValue> TCatalogueTable::CurrentKey() const {
    const TState& s = Need(S_);
    if (!s.HasRow()) throw ECatalogueError("The table has no current record.");
    std::vector<TKeyValue> key;
    key.reserve(s.KeyParts.size());
    for (int part : s.KeyParts) key.push_back(s.Value(part == RowIdKey ? s.RowIdColumn : part).AsKey());
    return key;
}

std::int64_t TCatalogueTable::ScanIndexMarks(std::int64_t stride, std::span<const TKeyValue> from,
                                             std::span<const TKeyValue> to,
                                             const std::function<bool(std::vector<TKeyValue>&& key)>& mark) {
    TState& s = Need(S_);
    if (stride < 1) throw ECatalogueError("The mark stride must be positive.");
    const std::size_t parts = s.KeyParts.size();
    if ((!from.empty() && from.size() != parts) || (!to.empty() && to.size() != parts))
        throw ECatalogueError("A range of marks needs full keys of the index.");
    std::string params;
    for (std::size_t i = 0; i < parts; ++i) params += i ? ", ?" : "?";
    std::string where;
    if (!from.empty()) where += " WHERE (" + s.KeyTuple + ") >= (" + params + ")";
    if (!to.empty()) where += (from.empty() ? " WHERE (" : " AND (") + s.KeyTuple + ") < (" + params + ")";
    // Only the key is selected, so SQLite reads the index and not the table.
    TSqliteStatement st = s.Db.Prepare("SELECT " + s.KeyTuple + s.From() + where + " ORDER BY " + s.OrderAsc);
    int parameter = 1;
    for (std::span<const TKeyValue> bound : {from, to})
        for (const TKeyValue& v : bound) BindKeyValue(st, parameter++, v);
    std::int64_t position = 0;
    for (; st.Step(); ++position) {
        if (position % stride != 0) continue;
        std::vector<TKeyValue> key;
        key.reserve(parts);
        for (std::size_t c = 0; c < parts; ++c) key.push_back(TValue::From(st, static_cast<int>(c)).AsKey());
        if (!mark(std::move(key))) break;
    }
    return position;
}

std::int64_t TCatalogueTable::RecordCount() {
    TState& s = Need(S_);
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
    Need(S_).First();
}

void TCatalogueTable::Last() {
    Need(S_).Last();
}

void TCatalogueTable::Next() {
    TState& s = Need(S_);
    if (s.EofFlag && s.HasRow()) return;
    if (s.Move(true))
        s.BofFlag = false;
    else
        s.EofFlag = true;
}

void TCatalogueTable::Prior() {
    TState& s = Need(S_);
    if (s.BofFlag && s.HasRow()) return;
    if (s.Move(false))
        s.EofFlag = false;
    else
        s.BofFlag = true;
}

bool TCatalogueTable::Bof() const {
    return Need(S_).BofFlag;
}

bool TCatalogueTable::Eof() const {
    return Need(S_).EofFlag;
}

bool TCatalogueTable::HasRecord() const {
    return S_ && S_->HasRow();
}

static TValue CurrentValue(const std::unique_ptr<TCatalogueTable::TState>& p, int field) {
    const TCatalogueTable::TState& s = Need(p);
    if (!s.HasRow()) throw ECatalogueError("The table has no current record.");
    if (field < 0 || field >= s.RowIdColumn)
        throw ECatalogueError("Field number " + std::to_string(field) + " not found.");
    return s.Value(field);
}

double TCatalogueTable::Number(int field) const {
    return CurrentValue(S_, field).AsNumber();
}

std::int64_t TCatalogueTable::Integer(int field) const {
    return CurrentValue(S_, field).AsInteger();
}

std::string_view TCatalogueTable::Text(int field) const {
    return CurrentValue(S_, field).AsText(S_->Scratch[static_cast<std::size_t>(field)]);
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
    return std::string(Text(RequireField(*this, name)));
}

void TCatalogueTable::Append() {
    TState& s = Need(S_);
    s.NewRow.resize(s.FieldNames.size());
    for (std::size_t i = 0; i < s.NewRow.size(); ++i) {
        TCell& c = s.NewRow[i];
        c.Txt.clear();
        c.Int = 0;
        c.Real = 0;
        if (static_cast<int>(i) == s.PrimaryField)
            c.Type = TColumnType::Null;  // a new row id unless set
        else
            c.Type = s.FieldTypes[i] == TFieldType::Text ? TColumnType::Text : TColumnType::Real;
    }
    s.Appending = true;
}

static TCell& NewCell(const std::unique_ptr<TCatalogueTable::TState>& p, int field) {
    TCatalogueTable::TState& s = Need(p);
    if (!s.Appending) throw ECatalogueError("The table is not in append mode.");
    if (field < 0 || static_cast<std::size_t>(field) >= s.NewRow.size())
        throw ECatalogueError("Field number " + std::to_string(field) + " not found.");
    return s.NewRow[static_cast<std::size_t>(field)];
}

void TCatalogueTable::SetField(int field, double value) {
    TCell& c = NewCell(S_, field);
    if (S_->FieldTypes[static_cast<std::size_t>(field)] == TFieldType::Text) {
        SetField(field, std::string_view(FormatGeneral(value, '.', 15)));
        return;
    }
    c.Type = TColumnType::Real;
    c.Real = value;
}

void TCatalogueTable::SetField(int field, std::int64_t value) {
    TCell& c = NewCell(S_, field);
    if (S_->FieldTypes[static_cast<std::size_t>(field)] == TFieldType::Text) {
        SetField(field, std::string_view(std::to_string(value)));
        return;
    }
    c.Type = TColumnType::Integer;
    c.Int = value;
}

void TCatalogueTable::SetField(int field, std::string_view value) {
    TCell& c = NewCell(S_, field);
    c.Type = TColumnType::Text;
    c.Txt.assign(CutToSize(value, S_->FieldSizes[static_cast<std::size_t>(field)]));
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
    TState& s = Need(S_);
    if (!s.Appending) throw ECatalogueError("The table is not in append mode.");
    s.Forget();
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
    s.InsertSt.Step();
    s.InsertSt.Reset();
    // The new record becomes the current one.
    std::swap(s.Posted, s.NewRow);
    s.Posted.resize(s.FieldNames.size() + 1);
    TCell& id = s.Posted.back();
    id.Type = TColumnType::Integer;
    id.Int = s.Db.LastInsertRowId();
    if (s.PrimaryField != RowIdKey) s.Posted[static_cast<std::size_t>(s.PrimaryField)] = id;
    s.RowPosted = true;
    s.BofFlag = s.EofFlag = false;
    s.Appending = false;
    if (s.Count) ++*s.Count;
}

void TCatalogueTable::Cancel() {
    Need(S_).Appending = false;
}

void TCatalogueTable::FlushBuffers() {
    TState& s = Need(S_);
    // Reading statements may stay where they are: a commit does not disturb them.
    if (s.Db.InTransaction()) s.Db.Execute("COMMIT");
}

std::vector<std::int64_t> TCatalogueTable::RowIdsInIndexOrder() {
    TState& s = Need(S_);
    std::vector<std::int64_t> ids;
    if (s.Count) ids.reserve(static_cast<std::size_t>(*s.Count));
    s.WithIdleCursor([&] {
        const TSinglePassReads reads(s.Db);
        TSqliteStatement st = s.Db.Prepare("SELECT rowid" + s.From() + " ORDER BY " + s.OrderAsc);
        while (st.Step()) ids.push_back(st.ColumnInt64(0));
    });
    return ids;
}

std::optional<std::pair<std::int64_t, std::int64_t>> TCatalogueTable::RowIdRange() {
    TState& s = Need(S_);
    // Two queries: each reads one end of the table, where min and max
    // together would scan a whole index.
    std::int64_t ends[2];
    const char* queries[] = {"SELECT min(rowid)", "SELECT max(rowid)"};
    for (int k = 0; k < 2; ++k) {
        TSqliteStatement st = s.Db.Prepare(queries[k] + s.From());
        if (!st.Step() || st.ColumnIsNull(0)) return std::nullopt;
        ends[k] = st.ColumnInt64(0);
    }
    return std::pair(ends[0], ends[1]);
}

namespace {

// Every record of a statement that selects the row id and then numbers.
void VisitRecords(TSqliteStatement& st, int fields,
                  const std::function<void(std::int64_t, std::span<const double>)>& visit) {
    std::vector<double> values(static_cast<std::size_t>(fields));
    while (st.Step()) {
        for (int c = 1; c <= fields; ++c) {
            // Stored numbers are read directly; anything else goes the careful way.
            const TColumnType type = st.ColumnType(c);
            values[static_cast<std::size_t>(c - 1)] = type == TColumnType::Real || type == TColumnType::Integer
                                                          ? st.ColumnDouble(c)
                                                          : TValue::From(st, c).AsNumber();
        }
        visit(st.ColumnInt64(0), values);
    }
}

// Below this many records a part is not worth a connection of its own.
constexpr std::int64_t RecordsPerPart = 4096;
constexpr std::int64_t MostParts = 16;

}  // namespace

void TCatalogueTable::ForEachRecord(std::span<const int> fields,
                                    const std::function<void(std::int64_t, std::span<const double>)>& visit,
                                    const TParallelRun& parallel) {
    TState& s = Need(S_);
    std::string columns = "rowid";
    for (int f : fields) {
        if (f < 0 || f >= s.RowIdColumn) throw ECatalogueError("Field number " + std::to_string(f) + " not found.");
        columns += ", " + QuoteIdentifier(s.FieldNames[static_cast<std::size_t>(f)]);
    }
    const int n = static_cast<int>(fields.size());
    const std::string select = "SELECT " + columns + s.From();
    // Other connections see neither a table held exclusively nor records
    // not yet saved: those are read on the table's own connection.
    const auto range = parallel && !s.Exclusive && !s.Db.InTransaction() ? RowIdRange() : std::nullopt;
    const std::int64_t parts = range ? std::min(MostParts, (range->second - range->first) / RecordsPerPart + 1) : 1;
    if (parts <= 1) {
        s.WithIdleCursor([&] {
            const TSinglePassReads reads(s.Db);
            TSqliteStatement st = s.Db.Prepare(select + " ORDER BY rowid");
            VisitRecords(st, n, visit);
        });
        return;
    }
    // Parts of the row-id range, each on a read-only connection of its own.
    const std::int64_t first = range->first, span = range->second - range->first + 1;
    parallel(static_cast<std::size_t>(parts), [&](std::size_t part) {
        const auto p = static_cast<std::int64_t>(part);
        TSqliteConnection db(s.Path, TSqliteConnection::TAccess::ReadOnly);
        db.Execute("PRAGMA busy_timeout = 1000");
        db.Execute("PRAGMA mmap_size = 0");
        db.Execute("PRAGMA cache_size = -1024");
        TSqliteStatement st = db.Prepare(select + " WHERE rowid BETWEEN ? AND ? ORDER BY rowid");
        st.BindInt64(1, first + span * p / parts);
        st.BindInt64(2, first + span * (p + 1) / parts - 1);
        VisitRecords(st, n, visit);
    });
}

void TCatalogueTable::Interrupt() {
    if (S_) sqlite3_interrupt(S_->Db.Handle());
}

TBookmark TCatalogueTable::GetBookmark() const {
    const TState& s = Need(S_);
    if (!s.HasRow()) throw ECatalogueError("The table has no current record.");
    return s.RowId();
}

void TCatalogueTable::GotoBookmark(TBookmark bookmark) {
    TState& s = Need(S_);
    const bool hadRow = s.HasRow();
    const std::int64_t before = hadRow ? s.RowId() : 0;
    if (!s.Fetch(bookmark)) {
        if (hadRow) s.Fetch(before);  // the cursor stays where it was
        throw ECatalogueError("The bookmarked record " + std::to_string(bookmark) + " no longer exists.");
    }
    s.BofFlag = s.EofFlag = false;
}

}  // namespace kestrane
