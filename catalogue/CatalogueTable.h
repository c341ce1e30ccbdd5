#pragma once
// One open catalogue table: a cursor that browses the records in the order of
// the chosen index, reads their fields, seeks the nearest key, keeps
// bookmarks, and appends records.
//
// Browsing never counts rows from the start: the cursor remembers the key of
// its current record (index key fields, then the row id as the tie-breaker)
// and moves with keyed seeks, stepping one live statement while it goes on in
// the same direction. So every move costs the same whether the record is the
// first or the millionth.
//
// Field names are matched without regard to case. Blank fields read as empty
// texts and zeros. A table object belongs to one thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "catalogue/CatalogueLayout.h"
#include "catalogue/Sqlite.h"

namespace kestrane {

// Build is exclusive use of a table file that no one else knows yet (a table
// being built under a temporary name): no journal and no syncing, so a crash
// leaves a broken file, which its builder throws away.
enum class TOpenMode { Shared, Exclusive, Build };

// One key value of a nearest-match seek: integer, real or text.
using TKeyValue = std::variant<std::int64_t, double, std::string>;

// A bookmark names a record by its row id (its record number NO).
using TBookmark = std::int64_t;

class TCatalogueTable {
public:
    TCatalogueTable();
    ~TCatalogueTable();
    TCatalogueTable(const TCatalogueTable&) = delete;
    TCatalogueTable& operator=(const TCatalogueTable&) = delete;

    // The database folder and the table name; both only while closed.
    void SetDatabase(std::string folder);
    const std::string& Database() const { return database_; }
    // Takes "MPC (10000)" or "MPC (10000).db"; TableName() gives the name with ".db".
    void SetTableName(std::string_view name);
    const std::string& TableName() const { return tableName_; }
    // No table at all (the state of a table that an older document named and
    // that could not be opened); only while closed.
    void ClearTableName();

    // The table file as a whole (see CatalogueDatabase.h); the table must be closed.
    static std::vector<std::string> TableNames(const std::string& database);
    bool Exists() const;
    void CreateTable(std::span<const TFieldDef> fields, std::span<const TIndexDef> indexes);
    void DeleteTable();

    // Opens the table; Exclusive locks the file against every other user
    // until Close. The cursor stands on the first record of the primary index.
    void Open(TOpenMode mode = TOpenMode::Shared);
    // Opens a table file by its path; `tableBaseName` is its table's name
    // inside the file (used for files under a temporary name).
    void OpenFile(const std::string& path, std::string_view tableBaseName, TOpenMode mode);
    // Saves pending records and closes.
    void Close();
    bool Active() const;
    bool IsExclusive() const;

    // The field names in table order.
    const std::vector<std::string>& FieldNames() const;
    // The position of a field, or -1 when the table has no such field.
    int FieldIndex(std::string_view name) const;
    bool HasField(std::string_view name) const { return FieldIndex(name) >= 0; }

    // The secondary index names of the table (the primary index has no name).
    std::vector<std::string> IndexNames() const;
    // Adds a maintained, non-unique secondary index; needs exclusive use.
    // ECatalogueError when the index exists already or cannot be built.
    void AddIndex(std::string_view name, std::span<const std::string_view> keyFields);
    // Chooses the index that browsing follows: "" the primary index, else a
    // secondary index by name (ECatalogueError when the table lacks it).
    // The cursor moves to the first record.
    void SetIndexName(std::string_view name);
    const std::string& IndexName() const;
    // The key fields of the current index.
    const std::vector<std::string>& IndexFields() const;

    // Positions on the first record whose key in the current index is not
    // less than `key` (the first key.size() fields of the key are compared).
    // Without such a record the cursor goes to the last one and false comes back.
    bool FindNearest(std::span<const TKeyValue> key);
    // The full key of the current record in the current index: the key
    // fields, then the row id (a secondary index), or the record number
    // alone (the primary index). FindNearest with it comes back to the record.
    std::vector<TKeyValue> CurrentKey() const;
    // Marks for reading by position: in one pass over the current index alone,
    // the full keys of the records at positions 0, stride, 2 stride ... of the
    // records with keys from `from` (inclusive; empty: the first) up to `to`
    // (exclusive; empty: the end) go to `mark` one by one, in index order.
    // Returns the number of records in that range; the pass ends early when
    // `mark` returns false. The cursor does not move.
    std::int64_t ScanIndexMarks(std::int64_t stride, std::span<const TKeyValue> from, std::span<const TKeyValue> to,
                                const std::function<bool(std::vector<TKeyValue>&& key)>& mark);

    std::int64_t RecordCount();
    void First();
    void Next();
    void Prior();
    void Last();
    // Bof after First, or after Prior on the first record; Eof after Last,
    // or after Next on the last record; both on an empty table.
    bool Bof() const;
    bool Eof() const;
    bool HasRecord() const;

    // Fields of the current record by position (fast) or by name.
    // A text field read as a number must hold a number (EConvertError).
    double Number(int field) const;
    std::int64_t Integer(int field) const;
    // Numbers in their shortest form with "."; the text stays valid until the cursor moves.
    std::string_view Text(int field) const;
    double FieldNumber(std::string_view name) const;
    std::string FieldText(std::string_view name) const;

    // Appending: Append starts a new record with blank fields, SetField fills
    // it (texts are cut to the field size), Post stores it and makes it the
    // current record. Stored records are pending until FlushBuffers or Close.
    void Append();
    void SetField(int field, double value);
    void SetField(int field, std::int64_t value);
    void SetField(int field, std::string_view value);
    void SetField(std::string_view name, double value);
    void SetField(std::string_view name, std::int64_t value);
    void SetField(std::string_view name, std::string_view value);
    void Post();
    void Cancel();
    // Saves the pending records to the table file.
    void FlushBuffers();

    // Bulk reading for whole-table work; the cursor does not move.
    // The row ids of all records in the order of the current index (an
    // index-only scan for a secondary index).
    std::vector<std::int64_t> RowIdsInIndexOrder();
    // Runs task(0) .. task(count - 1), several at once on other threads,
    // and returns when all have ended (a worker pool's Run).
    using TParallelRun = std::function<void(std::size_t count, const std::function<void(std::size_t)>& task)>;
    // The lowest and highest row id; nothing for an empty table.
    std::optional<std::pair<std::int64_t, std::int64_t>> RowIdRange();
    // Every record in row-id order, in one sequential pass over the table:
    // visit(row id, values) with the given fields read as numbers, in the
    // order given; the values are valid during the call. With `parallel`, a
    // large table is read in parts of its row ids at once, each part in order
    // on a read-only connection of its own, and visit runs on several threads
    // at once; a table opened exclusively or with records not yet saved is
    // read in one part all the same.
    void ForEachRecord(std::span<const int> fields,
                       const std::function<void(std::int64_t, std::span<const double>)>& visit,
                       const TParallelRun& parallel = {});

    // Makes the statement running on the table's thread fail at once
    // (ECatalogueError there). The one call that may come from another
    // thread, while the table is open and stays open until it returns.
    void Interrupt();

    // The record a user means by a search text (blanks around it ignored):
    // the body numbered so ("4" or "(4)": the name "(4) ...", else the
    // record number), else the first name in name order that equals the
    // text, or the part after the number, then one that starts with it,
    // then one that holds it anywhere, ASCII letters in any case. Nothing
    // when no name matches. The number and the exact-case start are looked
    // up in the name index; only the rest scans the names once.
    std::optional<TBookmark> FindBody(std::string_view text);

    TBookmark GetBookmark() const;
    // ECatalogueError when the record is gone.
    void GotoBookmark(TBookmark bookmark);

    struct TState;  // the open connection and the cursor

private:
    std::unique_ptr<TState> s_;
    std::string database_;
    std::string tableName_;
};

}  // namespace kestrane
