#pragma once
// Reading the records of a catalogue table by position in the order of one
// of its indexes, for a grid that shows a few rows of a table of millions.
//
// Nothing counts rows from the start of the index: helper threads read the
// index once (keys only, each thread a range of keys cut at sampled keys) and
// keep the position and full key of every MarkStride-th record; a read at
// position p seeks the last mark before p by its key and steps at most
// MarkStride - 1 records on. Until the marks reach a position, that position
// cannot be read yet (Reachable); the listener hears when the marks grow. A
// table whose record numbers run 1, 2, 3 ... without gaps needs no marks in
// its primary order: the position gives the record number.
//
// The object owns two connections of its own to the table (one for reads on
// the caller's thread, one for the helper), so it is made and used on one
// thread. Only the marks are kept in memory (a few thousand keys for a
// million records), never the records.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "catalogue/CatalogueTable.h"

namespace kestrane {

// One record read by position: its bookmark and the texts of the asked fields.
struct TPageRow {
    TBookmark Id = 0;
    std::vector<std::string> Texts;
};

class TCataloguePages {
public:
    static constexpr std::int64_t MarkStride = 256;
    // A helper thread reads at least this many records of the index.
    static constexpr std::int64_t DefaultRecordsPerRange = 100000;

    // Follows index `indexName` ("" the primary index) of the table and reads
    // `fields` (names; a field the table lacks reads as an empty text).
    // `marksGrown` is called on the helper thread whenever more positions
    // become reachable, last when all are. ECatalogueError when the table
    // cannot be opened or lacks the index. The marks are read by up to
    // `threads` helper threads (0: one per idle core, at most 8), each
    // taking at least `recordsPerRange` records.
    TCataloguePages(const std::string& database, const std::string& tableName, const std::string& indexName,
                    std::vector<std::string> fields, std::function<void()> marksGrown = {},
                    std::int64_t recordsPerRange = DefaultRecordsPerRange, int threads = 0);
    ~TCataloguePages();
    TCataloguePages(const TCataloguePages&) = delete;
    TCataloguePages& operator=(const TCataloguePages&) = delete;

    const std::string& IndexName() const { return indexName_; }
    std::int64_t Count() const { return count_; }
    // Positions 0 .. Reachable() - 1 can be read now.
    std::int64_t Reachable() const;
    // Blocks until every position is reachable.
    void WaitForMarks();

    // The records at positions first, first + 1 ... (at most `count`),
    // stopping at the end of the table or of the reachable positions.
    std::vector<TPageRow> Read(std::int64_t first, std::int64_t count);
    // The position of the first record whose key is not less than `key`
    // (compared on key.size() leading key fields): the nearest match of a
    // search. Count() when every key is less. Waits for the marks.
    std::int64_t NearestPosition(std::span<const TKeyValue> key);

private:
    // A range of the index that one helper thread reads: its keys from
    // `From` up to `To` (empty: the start, the end), the marks found so far.
    struct TRange {
        std::vector<TKeyValue> From, To;
        std::vector<std::vector<TKeyValue>> Marks;
        std::int64_t Count = 0;
        bool Done = false;
    };
    void BuildMarks();
    // Full keys that cut the index into about `parts` ranges of equal size,
    // from the keys of records sampled evenly over the table.
    std::vector<std::vector<TKeyValue>> SplitKeys(int parts);
    void ScanRange(TRange& range);
    // Puts the reader on the record at `position` (reachable, < Count()).
    void Seek(std::int64_t position);

    std::string indexName_;
    TCatalogueTable reader_;
    std::vector<int> fields_;  // positions in the table, -1 for missing fields
    std::int64_t count_ = 0;
    std::int64_t firstId_ = 0;  // with dense_: the record number at position 0
    bool dense_ = false;
    std::int64_t readerAt_ = -1;  // position of the reader's current record, -1 unknown

    std::function<void()> marksGrown_;
    std::int64_t recordsPerRange_;
    int threads_;
    mutable std::mutex lock_;
    std::condition_variable marksDone_;
    std::vector<std::int64_t> markPositions_;  // ascending
    std::vector<std::vector<TKeyValue>> marks_;
    std::int64_t reachable_ = 0;
    bool complete_ = false;
    std::atomic<bool> stop_ = false;
    std::string database_, tableName_;
    std::thread helper_;
    std::vector<TRange> ranges_;
    std::vector<TCatalogueTable*> scanning_;  // interrupted when the pages go
    std::size_t published_ = 0;               // ranges whose marks are in marks_
};

// The order of two keys as the table engine sorts them: numbers before texts,
// numbers by value, texts byte by byte; the first key.size() parts compared.
int CompareKeys(std::span<const TKeyValue> a, std::span<const TKeyValue> b);

}  // namespace kestrane
