#include "catalogue/CatalogueTable.h"

#include <filesystem>
#include <map>
#include <optional>

#include "catalogue/CatalogueDatabase.h"
#include "catalogue/CatalogueLayout.h"
#include "foundation/NumberText.h"

namespace kestrane {

namespace {

using TColumnType = TSqliteStatement::TColumnType;

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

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

// One field value of a record, as stored.
struct TCell {
    TColumnType Type = TColumnType::Null;
    std::int64_t Int = 0;
    double Real = 0;
    std::string Txt;
    mutable std::string Shown;  // text form of a number, made when asked for

    void Load(const TSqliteStatement& st, int column) {
        Type = st.ColumnType(column);
        switch (Type) {
            case TColumnType::Integer: Int = st.ColumnInt64(column); break;
            case TColumnType::Real: Real = st.ColumnDouble(column); break;
            case TColumnType::Text:
            case TColumnType::Blob: Txt.assign(st.ColumnText(column)); break;
            case TColumnType::Null: break;
        }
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
        if (Txt.find_first_not_of(' ') == std::string::npos) return 0;
        throw EConvertError("'" + Txt + "' is not a valid floating point value");
    }
    std::string_view AsText() const {
        switch (Type) {
            case TColumnType::Integer: Shown = std::to_string(Int); return Shown;
            case TColumnType::Real: Shown = FormatGeneral(Real, '.', 15); return Shown;
            case TColumnType::Null: return {};
            default: return Txt;
        }
    }
};

constexpr int RowIdKey = -1;  // a key part that is the row id itself

}  // namespace

struct TCatalogueTable::TState {
    TSqliteConnection Db;
    bool Exclusive = false;
    std::string InnerName;  // the table's name inside its file
    std::vector<std::string> FieldNames;
    std::vector<TFieldType> FieldTypes;
    std::vector<int> FieldSizes;
    int PrimaryField = RowIdKey;  // the INTEGER PRIMARY KEY field, if the table has one
    std::string SelectList;       // all fields, then the row id

    // The current index and its statements.
    std::string IndexName;
    std::vector<std::string> IndexFields;
    std::vector<int> KeyParts;  // field positions of the key, RowIdKey for the row id
    std::string OrderAsc, OrderDesc, KeyTuple;
    TSqliteStatement FirstSt, LastSt, AfterSt, BeforeSt, ByRowIdSt, CountSt, InsertSt;
    std::map<std::size_t, TSqliteStatement> NearestSt;

    // The cursor.
    std::vector<TCell> Row;  // fields, then the row id
    bool HasRow = false, BofFlag = true, EofFlag = true;
    TSqliteStatement* Live = nullptr;  // stands on the current record, stepping in LiveForward direction
    bool LiveForward = true;

    // Appending.
    bool Appending = false;
    std::vector<TCell> NewRow;
    std::optional<std::int64_t> Count;

    std::string From() const { return " FROM " + QuoteIdentifier(InnerName); }

    void DropLive() {
        if (Live) Live->Reset();
        Live = nullptr;
    }

    void Load(TSqliteStatement& st) {
        for (std::size_t c = 0; c < Row.size(); ++c) Row[c].Load(st, static_cast<int>(c));
        HasRow = true;
    }

    const TCell& KeyCell(int part) const { return part == RowIdKey ? Row.back() : Row[static_cast<std::size_t>(part)]; }

    void BindKey(TSqliteStatement& st) {
        for (std::size_t i = 0; i < KeyParts.size(); ++i) KeyCell(KeyParts[i]).Bind(st, static_cast<int>(i) + 1);
    }

    std::string KeyExpr(int part) const {
        return part == RowIdKey ? std::string("rowid") : QuoteIdentifier(FieldNames[static_cast<std::size_t>(part)]);
    }

    // Prepares the browsing statements of the key in KeyParts.
    void PrepareIndex() {
        DropLive();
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

    // Steps `st` from its start and makes it the live statement.
    bool Start(TSqliteStatement& st, bool forward) {
        DropLive();
        if (!st.Step()) {
            st.Reset();
            return false;
        }
        Load(st);
        Live = &st;
        LiveForward = forward;
        return true;
    }

    void First() {
        FirstSt.Reset();
        if (Start(FirstSt, true)) {
            BofFlag = true;
            EofFlag = false;
        } else {
            HasRow = false;
            BofFlag = EofFlag = true;
        }
    }

    void Last() {
        LastSt.Reset();
        if (Start(LastSt, false)) {
            EofFlag = true;
            BofFlag = false;
        } else {
            HasRow = false;
            BofFlag = EofFlag = true;
        }
    }

    // One record on in the given direction; false at the end (the record stays).
    bool Move(bool forward) {
        if (!HasRow) return false;
        TSqliteStatement* st = Live;
        if (st == nullptr || LiveForward != forward) {
            st = forward ? &AfterSt : &BeforeSt;
            DropLive();
            st->Reset();
            BindKey(*st);
            Live = st;
            LiveForward = forward;
        }
        if (st->Step()) {
            Load(*st);
            return true;
        }
        DropLive();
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

bool TCatalogueTable::Active() const { return S_ != nullptr; }

bool TCatalogueTable::IsExclusive() const { return S_ && S_->Exclusive; }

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
    s->Db.Execute("PRAGMA busy_timeout = 1000");
    s->Db.Execute("PRAGMA cache_size = -65536");
    s->Db.Execute("PRAGMA mmap_size = 268435456");
    s->Db.Execute("PRAGMA temp_store = MEMORY");
    if (mode == TOpenMode::Exclusive) {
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
            if (SameName(t, tableBaseName)) s->InnerName = t;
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
    s->Row.resize(s->FieldNames.size() + 1);
    s->ByRowIdSt = s->Db.Prepare("SELECT " + s->SelectList + s->From() + " WHERE rowid = ?");
    s->CountSt = s->Db.Prepare("SELECT count(*)" + s->From());
    S_ = std::move(s);
    SetIndexName("");
}

void TCatalogueTable::Close() {
    if (!S_) return;
    S_->DropLive();
    if (S_->Db.InTransaction()) S_->Db.Execute("COMMIT");
    S_.reset();
}

const std::vector<std::string>& TCatalogueTable::FieldNames() const { return Need(S_).FieldNames; }

int TCatalogueTable::FieldIndex(std::string_view name) const {
    const TState& s = Need(S_);
    for (std::size_t i = 0; i < s.FieldNames.size(); ++i)
        if (SameName(s.FieldNames[i], name)) return static_cast<int>(i);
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
        if (SameName(existing, name)) throw ECatalogueError("The index '" + std::string(name) + "' already exists.");
    std::vector<std::string_view> fields;
    for (std::string_view f : keyFields) {
        int i = FieldIndex(f);
        if (i < 0) throw ECatalogueError("Field '" + std::string(f) + "' not found.");
        fields.push_back(s.FieldNames[static_cast<std::size_t>(i)]);
    }
    s.DropLive();
    FlushBuffers();
    s.Db.Execute(CreateIndexSql(s.InnerName, name, fields));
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
            if (SameName(existing, name)) canonical = existing;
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

const std::string& TCatalogueTable::IndexName() const { return Need(S_).IndexName; }

const std::vector<std::string>& TCatalogueTable::IndexFields() const { return Need(S_).IndexFields; }

bool TCatalogueTable::FindNearest(std::span<const TKeyValue> key) {
    TState& s = Need(S_);
    if (key.empty()) {
        s.First();
        return s.HasRow;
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
                 .emplace(key.size(), s.Db.Prepare("SELECT " + s.SelectList + s.From() + " WHERE (" + tuple +
                                                   ") >= (" + params + ") ORDER BY " + s.OrderAsc))
                 .first;
    }
    TSqliteStatement& st = it->second;
    s.DropLive();
    st.Reset();
    for (std::size_t i = 0; i < key.size(); ++i) {
        const int p = static_cast<int>(i) + 1;
        if (const auto* n = std::get_if<std::int64_t>(&key[i])) st.BindInt64(p, *n);
        else if (const auto* x = std::get_if<double>(&key[i])) st.BindDouble(p, *x);
        else st.BindText(p, std::get<std::string>(key[i]));
    }
    if (s.Start(st, true)) {
        s.BofFlag = s.EofFlag = false;
        return true;
    }
    s.Last();
    return false;
}

std::int64_t TCatalogueTable::RecordCount() {
    TState& s = Need(S_);
    if (!s.Count) {
        s.CountSt.Reset();
        s.CountSt.Step();
        s.Count = s.CountSt.ColumnInt64(0);
        s.CountSt.Reset();
    }
    return *s.Count;
}

void TCatalogueTable::First() { Need(S_).First(); }

void TCatalogueTable::Last() { Need(S_).Last(); }

void TCatalogueTable::Next() {
    TState& s = Need(S_);
    if (s.EofFlag && s.HasRow) return;
    if (s.Move(true)) s.BofFlag = false;
    else s.EofFlag = true;
}

void TCatalogueTable::Prior() {
    TState& s = Need(S_);
    if (s.BofFlag && s.HasRow) return;
    if (s.Move(false)) s.EofFlag = false;
    else s.BofFlag = true;
}

bool TCatalogueTable::Bof() const { return Need(S_).BofFlag; }

bool TCatalogueTable::Eof() const { return Need(S_).EofFlag; }

bool TCatalogueTable::HasRecord() const { return S_ && S_->HasRow; }

static const TCell& CurrentCell(const std::unique_ptr<TCatalogueTable::TState>& p, int field) {
    const TCatalogueTable::TState& s = Need(p);
    if (!s.HasRow) throw ECatalogueError("The table has no current record.");
    if (field < 0 || static_cast<std::size_t>(field) >= s.FieldNames.size())
        throw ECatalogueError("Field number " + std::to_string(field) + " not found.");
    return s.Row[static_cast<std::size_t>(field)];
}

double TCatalogueTable::Number(int field) const { return CurrentCell(S_, field).AsNumber(); }

std::int64_t TCatalogueTable::Integer(int field) const {
    const TCell& c = CurrentCell(S_, field);
    return c.Type == TColumnType::Integer ? c.Int : static_cast<std::int64_t>(c.AsNumber());
}

std::string_view TCatalogueTable::Text(int field) const { return CurrentCell(S_, field).AsText(); }

static int RequireField(const TCatalogueTable& t, std::string_view name) {
    int i = t.FieldIndex(name);
    if (i < 0) throw ECatalogueError("Field '" + std::string(name) + "' not found.");
    return i;
}

double TCatalogueTable::FieldNumber(std::string_view name) const { return Number(RequireField(*this, name)); }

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
        if (static_cast<int>(i) == s.PrimaryField) c.Type = TColumnType::Null;  // a new row id unless set
        else c.Type = s.FieldTypes[i] == TFieldType::Text ? TColumnType::Text : TColumnType::Real;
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

void TCatalogueTable::SetField(std::string_view name, double value) { SetField(RequireField(*this, name), value); }

void TCatalogueTable::SetField(std::string_view name, std::int64_t value) {
    SetField(RequireField(*this, name), value);
}

void TCatalogueTable::SetField(std::string_view name, std::string_view value) {
    SetField(RequireField(*this, name), value);
}

void TCatalogueTable::Post() {
    TState& s = Need(S_);
    if (!s.Appending) throw ECatalogueError("The table is not in append mode.");
    s.DropLive();
    if (!s.InsertSt.IsPrepared()) {
        std::string columns, params;
        for (std::size_t i = 0; i < s.FieldNames.size(); ++i) {
            columns += (i ? ", " : "") + QuoteIdentifier(s.FieldNames[i]);
            params += i ? ", ?" : "?";
        }
        s.InsertSt = s.Db.Prepare("INSERT INTO " + QuoteIdentifier(s.InnerName) + " (" + columns + ") VALUES (" +
                                  params + ")");
    }
    // Records are collected in one transaction until they are saved.
    if (!s.Db.InTransaction()) s.Db.Execute("BEGIN IMMEDIATE");
    for (std::size_t i = 0; i < s.NewRow.size(); ++i) s.NewRow[i].Bind(s.InsertSt, static_cast<int>(i) + 1);
    s.InsertSt.Step();
    s.InsertSt.Reset();
    // The new record becomes the current one.
    std::swap(s.Row, s.NewRow);
    s.Row.resize(s.FieldNames.size() + 1);
    s.Row.back().Type = TColumnType::Integer;
    s.Row.back().Int = s.Db.LastInsertRowId();
    if (s.PrimaryField != RowIdKey) s.Row[static_cast<std::size_t>(s.PrimaryField)] = s.Row.back();
    s.HasRow = true;
    s.BofFlag = s.EofFlag = false;
    s.Appending = false;
    if (s.Count) ++*s.Count;
}

void TCatalogueTable::Cancel() { Need(S_).Appending = false; }

void TCatalogueTable::FlushBuffers() {
    TState& s = Need(S_);
    if (s.Db.InTransaction()) {
        s.DropLive();
        s.Db.Execute("COMMIT");
    }
}

TBookmark TCatalogueTable::GetBookmark() const {
    const TState& s = Need(S_);
    if (!s.HasRow) throw ECatalogueError("The table has no current record.");
    return s.Row.back().Int;
}

void TCatalogueTable::GotoBookmark(TBookmark bookmark) {
    TState& s = Need(S_);
    s.DropLive();
    s.ByRowIdSt.Reset();
    s.ByRowIdSt.BindInt64(1, bookmark);
    if (!s.ByRowIdSt.Step()) {
        s.ByRowIdSt.Reset();
        throw ECatalogueError("The bookmarked record " + std::to_string(bookmark) + " no longer exists.");
    }
    s.Load(s.ByRowIdSt);
    s.ByRowIdSt.Reset();
    s.BofFlag = s.EofFlag = false;
}

}  // namespace kestrane
