/*
 * Maps positions in an index to records by noting every 256th key in the background and stepping
 * on from the nearest one before. The constructor opens the table and, unless it is empty or its
 * record numbers follow from the positions, starts BuildMarks on a thread, which cuts the index
 * with SplitKeys and runs ScanRange for each range. Each scan fills its own TRange without
 * locking, then publishes finished ranges in index order under lock_, which guards the marks,
 * reachable_, complete_ and scanning_. Read and NearestPosition run on the caller's thread and
 * share reader_, whose place readerAt_ records.
 */
#include "catalogue/CataloguePages.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "catalogue/RowIdRange.h"

namespace kestrane {

namespace {

// The cores no other program keeps busy (at least one): on a busy machine
// more threads only add work, as the scheduler shares the cores per program.
std::int64_t IdleCores() {
    const auto cores = static_cast<std::int64_t>(std::max(1u, std::thread::hardware_concurrency()));
    double load = 0;
    if (::getloadavg(&load, 1) != 1) return 1;
    // A load of 2.3 on 8 cores counts as 3 busy ones and leaves 5.
    return std::max<std::int64_t>(1, cores - static_cast<std::int64_t>(std::ceil(load)));
}

int CompareValue(const TKeyValue& a, const TKeyValue& b) {
    const bool aText = std::holds_alternative<std::string>(a), bText = std::holds_alternative<std::string>(b);
    if (aText != bText) return aText ? 1 : -1;  // numbers sort before texts
    if (aText) {
        const int c = std::get<std::string>(a).compare(std::get<std::string>(b));
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    // Two integers are compared as integers, because a double cannot tell all neighbouring values
    // above 2^53 apart.
    if (std::holds_alternative<std::int64_t>(a) && std::holds_alternative<std::int64_t>(b)) {
        const std::int64_t x = std::get<std::int64_t>(a), y = std::get<std::int64_t>(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const auto number = [](const TKeyValue& v) {
        if (const auto* n = std::get_if<std::int64_t>(&v)) return static_cast<double>(*n);
        return std::get<double>(v);
    };
    const double x = number(a), y = number(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace

// Only the parts both keys have are compared, so a one-part search key equals every full key that
// begins with it.
int CompareKeys(std::span<const TKeyValue> a, std::span<const TKeyValue> b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        if (const int c = CompareValue(a[i], b[i])) return c;
    return 0;
}

TCataloguePages::TCataloguePages(const std::string& database, const std::string& tableName,
                                 const std::string& indexName, std::vector<std::string> fields,
                                 std::function<void()> marksGrown, std::int64_t recordsPerRange, int threads)
    : marksGrown_(std::move(marksGrown)),
      recordsPerRange_(std::max<std::int64_t>(1, recordsPerRange)),
      threads_(threads),
      database_(database),
      tableName_(tableName) {
    reader_.SetDatabase(database);
    reader_.SetTableName(tableName);
    reader_.Open(TOpenMode::Shared);
    reader_.SetIndexName(indexName);
    indexName_ = reader_.IndexName();
    for (const std::string& f : fields) fields_.push_back(reader_.FieldIndex(f));
    count_ = reader_.RecordCount();
    if (count_ > 0 && indexName_.empty()) {
        // Record numbers 1, 2, 3 ... (or any run without gaps) give the position at once.
        reader_.Last();
        const TBookmark last = reader_.GetBookmark();
        reader_.First();
        firstId_ = reader_.GetBookmark();
        const std::vector<TKeyValue> key = reader_.CurrentKey();
        // Numbers 5 to 9 are 5 records with a distance of 4, so there is no gap and position 3 is
        // record 8. The key must also be that same number, since Seek finds records by key.
        dense_ = RowIdDistance(firstId_, last) == static_cast<std::uint64_t>(count_ - 1) && key.size() == 1 &&
                 std::holds_alternative<std::int64_t>(key[0]) && std::get<std::int64_t>(key[0]) == firstId_;
    }
    readerAt_ = count_ > 0 ? 0 : -1;
    if (dense_ || count_ == 0) {
        complete_ = true;
        return;
    }
    // Started last, because the thread reads count_, indexName_ and other members set above
    // without a lock.
    helper_ = std::thread([this] { BuildMarks(); });
}

TCataloguePages::~TCataloguePages() {
    {
        // Scans in progress stop at once instead of at their next mark.
        std::lock_guard<std::mutex> hold(lock_);
        // Set under the lock together with the interrupts: a scan that registers later sees stop_
        // in ScanRange and gives up, so the join below does not wait for a full scan.
        stop_ = true;
        for (TCatalogueTable* t : scanning_) t->Interrupt();
    }
    if (helper_.joinable()) helper_.join();
}

// byNumber picks records at even steps through the record numbers, and byIndex goes to the same
// record to give its full key in the followed index.
std::vector<std::vector<TKeyValue>> TCataloguePages::SplitKeys(int parts) {
    TCatalogueTable byNumber, byIndex;
    for (TCatalogueTable* t : {&byNumber, &byIndex}) {
        t->SetDatabase(database_);
        t->SetTableName(tableName_);
        t->Open(TOpenMode::Shared);
    }
    byIndex.SetIndexName(indexName_);
    byNumber.Last();
    const TBookmark last = byNumber.GetBookmark();
    byNumber.First();
    const TBookmark first = byNumber.GetBookmark();
    // Several samples per range, so that the cuts fall near the quantiles.
    const int samples = parts * 16;
    std::vector<std::vector<TKeyValue>> keys;
    for (int k = 0; k < samples && !stop_; ++k) {
        const TKeyValue number[] = {
            RowIdAfter(first, RowIdShare(RowIdDistance(first, last), 0, static_cast<std::uint64_t>(k),
                                         static_cast<std::uint64_t>(samples)))};
        if (!byNumber.FindNearest(number)) break;
        byIndex.GotoBookmark(byNumber.GetBookmark());
        keys.push_back(byIndex.CurrentKey());
    }
    // Samples arrive in record number order; once sorted, 64 keys for 4 parts are cut at places
    // 16, 32 and 48.
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return CompareKeys(a, b) < 0; });
    std::vector<std::vector<TKeyValue>> cuts;
    for (int p = 1; p < parts; ++p) {
        const std::size_t at = keys.size() * static_cast<std::size_t>(p) / static_cast<std::size_t>(parts);
        if (at == 0 || at >= keys.size()) continue;
        // Gaps in the numbers can lead several samples to one record; an equal cut is dropped so
        // that the cuts strictly ascend.
        if (cuts.empty() || CompareKeys(cuts.back(), keys[at]) < 0) cuts.push_back(keys[at]);
    }
    return cuts;
}

void TCataloguePages::ScanRange(TRange& range) {
    try {
        TCatalogueTable scanner;
        scanner.SetDatabase(database_);
        scanner.SetTableName(tableName_);
        scanner.Open(TOpenMode::Shared);
        scanner.SetIndexName(indexName_);
        {
            std::lock_guard<std::mutex> hold(lock_);
            if (stop_) throw ECatalogueError("Stopped.");
            scanning_.push_back(&scanner);
        }
        // Leaves the list before the table closes, also on an error.
        struct TUnlist {
            TCataloguePages& Pages;
            TCatalogueTable* Table;
            ~TUnlist() {
                std::lock_guard<std::mutex> hold(Pages.lock_);
                std::erase(Pages.scanning_, Table);
            }
        } unlist{*this, &scanner};
        range.Count = scanner.ScanIndexMarks(MarkStride, range.From, range.To, [&](std::vector<TKeyValue>&& key) {
            range.Marks.push_back(std::move(key));
            return !stop_.load();
        });
    } catch (const std::exception&) {
        // The range stays without marks: its positions and those after it cannot be read.
        range.Count = -1;
    }
    bool grown = false;
    {
        // The ranges are published in index order: a range's positions
        // follow from the counts of all ranges before it.
        std::lock_guard<std::mutex> hold(lock_);
        range.Done = true;
        // If range 1 ends before range 0, its marks wait, and the thread that ends range 0
        // publishes both.
        while (published_ < ranges_.size() && ranges_[published_].Done && ranges_[published_].Count >= 0) {
            TRange& r = ranges_[published_++];
            for (std::size_t m = 0; m < r.Marks.size(); ++m) {
                // With 1000 records before this range its marks stand at 1000, 1256, 1512, so the
                // distance across a range border can be shorter than MarkStride.
                markPositions_.push_back(reachable_ + static_cast<std::int64_t>(m) * MarkStride);
                marks_.push_back(std::move(r.Marks[m]));
            }
            // Records added since the count was taken must not make positions beyond count_
            // reachable.
            reachable_ = std::min(count_, reachable_ + r.Count);
            r.Marks.clear();
            grown = true;
        }
    }
    if (grown) marksDone_.notify_all();
    // Called with lock_ released, so the listener may call Reachable; it runs on whichever scan
    // thread published.
    if (grown && marksGrown_ && !stop_) marksGrown_();
}

void TCataloguePages::BuildMarks() {
    // One range per idle core (at most 8) on large tables; a small table is read at once.
    const std::int64_t cores = threads_ > 0 ? threads_ : std::min<std::int64_t>(8, IdleCores());
    // 450000 records at 100000 per range give 4 ranges if the cores allow it; 50000 give 0, raised
    // to 1.
    const auto parts = static_cast<int>(std::clamp<std::int64_t>(count_ / recordsPerRange_, 1, cores));
    std::vector<std::vector<TKeyValue>> cuts;
    try {
        if (parts > 1) cuts = SplitKeys(parts);
    } catch (const std::exception&) {
        cuts.clear();  // read in one range
    }
    {
        std::lock_guard<std::mutex> hold(lock_);
        // Sized once, before any scan starts, because the threads hold references to the elements.
        ranges_.resize(cuts.size() + 1);
        for (std::size_t r = 0; r < cuts.size(); ++r) {
            ranges_[r].To = cuts[r];
            ranges_[r + 1].From = cuts[r];
        }
    }
    std::vector<std::thread> helpers;
    for (std::size_t r = 1; r < ranges_.size(); ++r) helpers.emplace_back([this, r] { ScanRange(ranges_[r]); });
    ScanRange(ranges_[0]);
    for (std::thread& h : helpers) h.join();
    {
        std::lock_guard<std::mutex> hold(lock_);
        // Set even when a range failed, or waiting callers would never wake; reachable_ may then
        // stay below count_.
        complete_ = true;
    }
    marksDone_.notify_all();
}

std::int64_t TCataloguePages::Reachable() const {
    if (dense_) return count_;
    std::lock_guard<std::mutex> hold(lock_);
    return reachable_;
}

void TCataloguePages::WaitForMarks() {
    std::unique_lock<std::mutex> hold(lock_);
    marksDone_.wait(hold, [this] { return complete_; });
}

void TCataloguePages::Seek(std::int64_t position) {
    if (position == readerAt_) return;
    if (dense_) {
        const TKeyValue key[] = {firstId_ + position};
        reader_.FindNearest(key);
        readerAt_ = position;
        return;
    }
    // Close ahead: step on from where the reader stands.
    if (readerAt_ >= 0 && position > readerAt_ && position - readerAt_ < MarkStride) {
        for (; readerAt_ < position; ++readerAt_) reader_.Next();
        return;
    }
    std::vector<TKeyValue> mark;
    {
        std::lock_guard<std::mutex> hold(lock_);
        // With marks at 0, 256 and 512, position 300 finds 512 as the first mark beyond, takes 256
        // and steps 44 records. A reachable position has the mark at 0 at or before it, so the
        // subtraction cannot go below zero.
        const auto after = std::upper_bound(markPositions_.begin(), markPositions_.end(), position);
        const auto m = static_cast<std::size_t>(after - markPositions_.begin()) - 1;
        // Copied under the lock, as a scan thread may grow marks_ and move its elements.
        mark = marks_[m];
        readerAt_ = markPositions_[m];
    }
    reader_.FindNearest(mark);
    for (; readerAt_ < position; ++readerAt_) reader_.Next();
}

std::vector<TPageRow> TCataloguePages::Read(std::int64_t first, std::int64_t count) {
    std::vector<TPageRow> rows;
    if (first < 0) first = 0;
    const std::int64_t end = std::min(first + std::max<std::int64_t>(count, 0), Reachable());
    if (first >= end) return rows;
    Seek(first);
    rows.reserve(static_cast<std::size_t>(end - first));
    for (std::int64_t p = first; p < end; ++p) {
        if (p > first) {
            reader_.Next();
            ++readerAt_;
            if (reader_.Eof()) break;  // records deleted meanwhile by another program
        }
        TPageRow row;
        row.Id = reader_.GetBookmark();
        row.Texts.reserve(fields_.size());
        for (int f : fields_) row.Texts.emplace_back(f < 0 ? std::string_view() : reader_.Text(f));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::int64_t TCataloguePages::NearestPosition(std::span<const TKeyValue> key) {
    if (count_ == 0) return 0;
    if (!reader_.FindNearest(key)) return count_;
    // The search key may hold only leading fields; the full key of the record found fixes its
    // place among the marks.
    const std::vector<TKeyValue> found = reader_.CurrentKey();
    std::int64_t position = 0;
    if (dense_) {
        position = std::get<std::int64_t>(found[0]) - firstId_;
    } else {
        // Only the marks up to the record found are needed.
        std::unique_lock<std::mutex> hold(lock_);
        // Waiting can end early: once the record lies below the upper end of the last published
        // range, the marks before it are known. The last range has an empty To, so a record there
        // waits for complete_.
        marksDone_.wait(hold, [&] {
            return complete_ || (published_ > 0 && !ranges_[published_ - 1].To.empty() &&
                                 CompareKeys(found, ranges_[published_ - 1].To) < 0);
        });
        if (marks_.empty()) return 0;
        // The last mark not after the record found, then step to the record.
        const auto after = std::upper_bound(marks_.begin(), marks_.end(), found,
                                            [](const auto& k, const auto& mark) { return CompareKeys(k, mark) < 0; });
        const auto m = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, (after - marks_.begin()) - 1));
        reader_.FindNearest(marks_[m]);
        for (position = markPositions_[m]; CompareKeys(reader_.CurrentKey(), found) < 0; ++position) reader_.Next();
    }
    // The reader now stands on the record found, so a Read from this position needs no new seek.
    readerAt_ = position;
    return position;
}

}  // namespace kestrane
