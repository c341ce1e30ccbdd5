#include "catalogue/CatalogueTable.h"

#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "catalogue/CatalogueTableState.h"
#include "catalogue/RowIdRange.h"

// Reading a table other than step by step: the keys and bookmarks that let a
// reader come back to a record, marks for reading by position, the
// whole-table passes, and interrupting a pass from another thread. Opening,
// browsing, fields and appending are in CatalogueTable.cpp.

namespace kestrane {

using namespace table_state;

std::vector<TKeyValue> TCatalogueTable::CurrentKey() const {
    const TState& s = Need(s_);
    if (!s.HasRow()) throw ECatalogueError("The table has no current record.");
    std::vector<TKeyValue> key;
    key.reserve(s.KeyParts.size());
    for (int part : s.KeyParts) key.push_back(s.Value(part == RowIdKey ? s.RowIdColumn : part).AsKey());
    return key;
}

std::int64_t TCatalogueTable::ScanIndexMarks(std::int64_t stride, std::span<const TKeyValue> from,
                                             std::span<const TKeyValue> to,
                                             const std::function<bool(std::vector<TKeyValue>&& key)>& mark) {
    TState& s = Need(s_);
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

std::vector<std::int64_t> TCatalogueTable::RowIdsInIndexOrder() {
    TState& s = Need(s_);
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
    TState& s = Need(s_);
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
    TState& s = Need(s_);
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
    const std::int64_t parts = range ? static_cast<std::int64_t>(std::min<std::uint64_t>(
                                           MostParts, RowIdDistance(range->first, range->second) / RecordsPerPart + 1))
                                     : 1;
    if (parts <= 1) {
        s.WithIdleCursor([&] {
            const TSinglePassReads reads(s.Db);
            TSqliteStatement st = s.Db.Prepare(select + " ORDER BY rowid");
            VisitRecords(st, n, visit);
        });
        return;
    }
    // Parts of the row-id range, each on a read-only connection of its own.
    const std::int64_t first = range->first;
    const std::uint64_t distance = RowIdDistance(range->first, range->second);
    const auto cut = [&](std::uint64_t k) { return RowIdShare(distance, 1, k, static_cast<std::uint64_t>(parts)); };
    parallel(static_cast<std::size_t>(parts), [&](std::size_t part) {
        const auto p = static_cast<std::uint64_t>(part);
        TSqliteConnection db(s.Path, TSqliteConnection::TAccess::ReadOnly);
        db.Execute("PRAGMA busy_timeout = 1000");
        db.Execute("PRAGMA mmap_size = 0");
        db.Execute("PRAGMA cache_size = -1024");
        TSqliteStatement st = db.Prepare(select + " WHERE rowid BETWEEN ? AND ? ORDER BY rowid");
        st.BindInt64(1, RowIdAfter(first, cut(p)));
        st.BindInt64(2, RowIdAfter(first, cut(p + 1) - 1));
        VisitRecords(st, n, visit);
    });
}

void TCatalogueTable::Interrupt() {
    if (s_) sqlite3_interrupt(s_->Db.Handle());
}

TBookmark TCatalogueTable::GetBookmark() const {
    const TState& s = Need(s_);
    if (!s.HasRow()) throw ECatalogueError("The table has no current record.");
    return s.RowId();
}

void TCatalogueTable::GotoBookmark(TBookmark bookmark) {
    TState& s = Need(s_);
    const bool hadRow = s.HasRow();
    const std::int64_t before = hadRow ? s.RowId() : 0;
    if (!s.Fetch(bookmark)) {
        if (hadRow) s.Fetch(before);  // the cursor stays where it was
        throw ECatalogueError("The bookmarked record " + std::to_string(bookmark) + " no longer exists.");
    }
    s.BofFlag = s.EofFlag = false;
}

}  // namespace kestrane
