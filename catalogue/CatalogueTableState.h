#pragma once
// The inside of an open TCatalogueTable: its connection, its schema, the
// statements of the current index and the cursor, with the value helpers
// they share. Included only by the files that implement the table
// (catalogue/CatalogueTable*.cpp).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "catalogue/CatalogueLayout.h"
#include "catalogue/CatalogueTable.h"
#include "catalogue/Sqlite.h"
#include "foundation/Errors.h"
#include "foundation/NumberText.h"

namespace kestrane {

// Helpers of the table's implementation alone, kept out of the library's
// namespace proper.
namespace table_state {

using TColumnType = TSqliteStatement::TColumnType;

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

inline constexpr int RowIdKey = -1;  // a key part that is the row id itself

// Tables are read through the file mapping, with a page cache of 64 MiB.
inline constexpr const char* MappedReads = "PRAGMA mmap_size = 1073741824";
inline constexpr const char* UsualCache = "PRAGMA cache_size = -65536";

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

inline void BindKeyValue(TSqliteStatement& st, int parameter, const TKeyValue& v) {
    if (const auto* n = std::get_if<std::int64_t>(&v))
        st.BindInt64(parameter, *n);
    else if (const auto* x = std::get_if<double>(&v))
        st.BindDouble(parameter, *x);
    else
        st.BindText(parameter, std::get<std::string>(v));
}

}  // namespace table_state

struct TCatalogueTable::TState {
    TSqliteConnection Db;
    std::string Path;  // the table file
    bool Exclusive = false;
    std::string InnerName;  // the table's name inside its file
    std::vector<std::string> FieldNames;
    std::vector<TFieldType> FieldTypes;
    std::vector<int> FieldSizes;
    int PrimaryField = table_state::RowIdKey;  // the INTEGER PRIMARY KEY field, if the table has one
    std::string SelectList;                    // all fields, then the row id
    int RowIdColumn = 0;                       // position of the row id in SelectList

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
    std::vector<table_state::TCell> Posted;  // fields, then the row id
    bool BofFlag = true, EofFlag = true;
    TSqliteStatement* Live = nullptr;  // a statement that steps on from the current record
    bool LiveForward = true;
    mutable std::vector<std::string> Scratch;  // text forms of numbers, one per field

    // Appending.
    bool Appending = false;
    std::vector<table_state::TCell> NewRow;
    std::optional<std::int64_t> Count;

    std::string From() const { return " FROM " + QuoteIdentifier(InnerName); }

    bool HasRow() const { return RowSt != nullptr || RowPosted; }

    // Field `column` of the current record; RowIdColumn gives the row id.
    table_state::TValue Value(int column) const {
        if (RowPosted) return Posted[static_cast<std::size_t>(column)].View();
        return table_state::TValue::From(*RowSt, column);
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
            Value(part == table_state::RowIdKey ? RowIdColumn : part).Bind(st, static_cast<int>(i) + 1);
        }
    }

    std::string KeyExpr(int part) const {
        return part == table_state::RowIdKey ? std::string("rowid")
                                             : QuoteIdentifier(FieldNames[static_cast<std::size_t>(part)]);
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

namespace table_state {

// The state of an open table; ECatalogueError when the table is closed.
inline TCatalogueTable::TState& Need(const std::unique_ptr<TCatalogueTable::TState>& s) {
    if (!s) throw ECatalogueError("The table is not open.");
    return *s;
}

}  // namespace table_state

}  // namespace kestrane
