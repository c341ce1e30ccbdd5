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
    return std::max<std::int64_t>(1, cores - static_cast<std::int64_t>(std::ceil(load)));
}

int CompareValue(const TKeyValue& a, const TKeyValue& b) {
    const bool aText = std::holds_alternative<std::string>(a), bText = std::holds_alternative<std::string>(b);
    if (aText != bText) return aText ? 1 : -1;  // numbers sort before texts
    if (aText) {
        const int c = std::get<std::string>(a).compare(std::get<std::string>(b));
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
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

int CompareKeys(std::span<const TKeyValue> a, std::span<const TKeyValue> b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        if (const int c = CompareValue(a[i], b[i])) return c;
    return 0;
}

TCataloguePages::TCataloguePages(const std::string& database, const std::string& tableName,
                                 const std::string& indexName, std::vector<std::string> fields,
                                 std::function<void()> marksGrown, std::int64_t recordsPerRange, int threads)
    : MarksGrown_(std::move(marksGrown)),
      RecordsPerRange_(std::max<std::int64_t>(1, recordsPerRange)),
      Threads_(threads),
      Database_(database),
      TableName_(tableName) {
    Reader_.SetDatabase(database);
    Reader_.SetTableName(tableName);
    Reader_.Open(TOpenMode::Shared);
    Reader_.SetIndexName(indexName);
    IndexName_ = Reader_.IndexName();
    for (const std::string& f : fields) Fields_.push_back(Reader_.FieldIndex(f));
    Count_ = Reader_.RecordCount();
    if (Count_ > 0 && IndexName_.empty()) {
        // Record numbers 1, 2, 3 ... (or any run without gaps) give the position at once.
        Reader_.Last();
        const TBookmark last = Reader_.GetBookmark();
        Reader_.First();
        FirstId_ = Reader_.GetBookmark();
        const std::vector<TKeyValue> key = Reader_.CurrentKey();
        Dense_ = RowIdDistance(FirstId_, last) == static_cast<std::uint64_t>(Count_ - 1) && key.size() == 1 &&
                 std::holds_alternative<std::int64_t>(key[0]) && std::get<std::int64_t>(key[0]) == FirstId_;
    }
    ReaderAt_ = Count_ > 0 ? 0 : -1;
    if (Dense_ || Count_ == 0) {
        Complete_ = true;
        return;
    }
    Helper_ = std::thread([this] { BuildMarks(); });
}

TCataloguePages::~TCataloguePages() {
    {
        // Scans in progress stop at once instead of at their next mark.
        std::lock_guard<std::mutex> hold(Lock_);
        Stop_ = true;
        for (TCatalogueTable* t : Scanning_) t->Interrupt();
    }
    if (Helper_.joinable()) Helper_.join();
}

std::vector<std::vector<TKeyValue>> TCataloguePages::SplitKeys(int parts) {
    TCatalogueTable byNumber, byIndex;
    for (TCatalogueTable* t : {&byNumber, &byIndex}) {
        t->SetDatabase(Database_);
        t->SetTableName(TableName_);
        t->Open(TOpenMode::Shared);
    }
    byIndex.SetIndexName(IndexName_);
    byNumber.Last();
    const TBookmark last = byNumber.GetBookmark();
    byNumber.First();
    const TBookmark first = byNumber.GetBookmark();
    // Several samples per range, so that the cuts fall near the quantiles.
    const int samples = parts * 16;
    std::vector<std::vector<TKeyValue>> keys;
    for (int k = 0; k < samples && !Stop_; ++k) {
        const TKeyValue number[] = {
            RowIdAfter(first, RowIdShare(RowIdDistance(first, last), 0, static_cast<std::uint64_t>(k),
                                         static_cast<std::uint64_t>(samples)))};
        if (!byNumber.FindNearest(number)) break;
        byIndex.GotoBookmark(byNumber.GetBookmark());
        keys.push_back(byIndex.CurrentKey());
    }
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return CompareKeys(a, b) < 0; });
    std::vector<std::vector<TKeyValue>> cuts;
    for (int p = 1; p < parts; ++p) {
        const std::size_t at = keys.size() * static_cast<std::size_t>(p) / static_cast<std::size_t>(parts);
        if (at == 0 || at >= keys.size()) continue;
        if (cuts.empty() || CompareKeys(cuts.back(), keys[at]) < 0) cuts.push_back(keys[at]);
    }
    return cuts;
}

void TCataloguePages::ScanRange(TRange& range) {
    try {
        TCatalogueTable scanner;
        scanner.SetDatabase(Database_);
        scanner.SetTableName(TableName_);
        scanner.Open(TOpenMode::Shared);
        scanner.SetIndexName(IndexName_);
        {
            std::lock_guard<std::mutex> hold(Lock_);
            if (Stop_) throw ECatalogueError("Stopped.");
            Scanning_.push_back(&scanner);
        }
        // Leaves the list before the table closes, also on an error.
        struct TUnlist {
            TCataloguePages& Pages;
            TCatalogueTable* Table;
            ~TUnlist() {
                std::lock_guard<std::mutex> hold(Pages.Lock_);
                std::erase(Pages.Scanning_, Table);
            }
        } unlist{*this, &scanner};
        range.Count = scanner.ScanIndexMarks(MarkStride, range.From, range.To, [&](std::vector<TKeyValue>&& key) {
            range.Marks.push_back(std::move(key));
            return !Stop_.load();
        });
    } catch (const std::exception&) {
        // The range stays without marks: its positions and those after it cannot be read.
        range.Count = -1;
    }
    bool grown = false;
    {
        // The ranges are published in index order: a range's positions
        // follow from the counts of all ranges before it.
        std::lock_guard<std::mutex> hold(Lock_);
        range.Done = true;
        while (Published_ < Ranges_.size() && Ranges_[Published_].Done && Ranges_[Published_].Count >= 0) {
            TRange& r = Ranges_[Published_++];
            for (std::size_t m = 0; m < r.Marks.size(); ++m) {
                MarkPositions_.push_back(Reachable_ + static_cast<std::int64_t>(m) * MarkStride);
                Marks_.push_back(std::move(r.Marks[m]));
            }
            Reachable_ = std::min(Count_, Reachable_ + r.Count);
            r.Marks.clear();
            grown = true;
        }
    }
    if (grown) MarksDone_.notify_all();
    if (grown && MarksGrown_ && !Stop_) MarksGrown_();
}

void TCataloguePages::BuildMarks() {
    // One range per idle core (at most 8) on large tables; a small table is read at once.
    const std::int64_t cores = Threads_ > 0 ? Threads_ : std::min<std::int64_t>(8, IdleCores());
    const auto parts = static_cast<int>(std::clamp<std::int64_t>(Count_ / RecordsPerRange_, 1, cores));
    std::vector<std::vector<TKeyValue>> cuts;
    try {
        if (parts > 1) cuts = SplitKeys(parts);
    } catch (const std::exception&) {
        cuts.clear();  // read in one range
    }
    {
        std::lock_guard<std::mutex> hold(Lock_);
        Ranges_.resize(cuts.size() + 1);
        for (std::size_t r = 0; r < cuts.size(); ++r) {
            Ranges_[r].To = cuts[r];
            Ranges_[r + 1].From = cuts[r];
        }
    }
    std::vector<std::thread> helpers;
    for (std::size_t r = 1; r < Ranges_.size(); ++r) helpers.emplace_back([this, r] { ScanRange(Ranges_[r]); });
    ScanRange(Ranges_[0]);
    for (std::thread& h : helpers) h.join();
    {
        std::lock_guard<std::mutex> hold(Lock_);
        Complete_ = true;
    }
    MarksDone_.notify_all();
}

std::int64_t TCataloguePages::Reachable() const {
    if (Dense_) return Count_;
    std::lock_guard<std::mutex> hold(Lock_);
    return Reachable_;
}

void TCataloguePages::WaitForMarks() {
    std::unique_lock<std::mutex> hold(Lock_);
    MarksDone_.wait(hold, [this] { return Complete_; });
}

void TCataloguePages::Seek(std::int64_t position) {
    if (position == ReaderAt_) return;
    if (Dense_) {
        const TKeyValue key[] = {FirstId_ + position};
        Reader_.FindNearest(key);
        ReaderAt_ = position;
        return;
    }
    // Close ahead: step on from where the reader stands.
    if (ReaderAt_ >= 0 && position > ReaderAt_ && position - ReaderAt_ < MarkStride) {
        for (; ReaderAt_ < position; ++ReaderAt_) Reader_.Next();
        return;
    }
    std::vector<TKeyValue> mark;
    {
        std::lock_guard<std::mutex> hold(Lock_);
        const auto after = std::upper_bound(MarkPositions_.begin(), MarkPositions_.end(), position);
        const auto m = static_cast<std::size_t>(after - MarkPositions_.begin()) - 1;
        mark = Marks_[m];
        ReaderAt_ = MarkPositions_[m];
    }
    Reader_.FindNearest(mark);
    for (; ReaderAt_ < position; ++ReaderAt_) Reader_.Next();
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
            Reader_.Next();
            ++ReaderAt_;
            if (Reader_.Eof()) break;  // records deleted meanwhile by another program
        }
        TPageRow row;
        row.Id = Reader_.GetBookmark();
        row.Texts.reserve(Fields_.size());
        for (int f : Fields_) row.Texts.emplace_back(f < 0 ? std::string_view() : Reader_.Text(f));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::int64_t TCataloguePages::NearestPosition(std::span<const TKeyValue> key) {
    if (Count_ == 0) return 0;
    if (!Reader_.FindNearest(key)) return Count_;
    const std::vector<TKeyValue> found = Reader_.CurrentKey();
    std::int64_t position = 0;
    if (Dense_) {
        position = std::get<std::int64_t>(found[0]) - FirstId_;
    } else {
        // Only the marks up to the record found are needed.
        std::unique_lock<std::mutex> hold(Lock_);
        MarksDone_.wait(hold, [&] {
            return Complete_ || (Published_ > 0 && !Ranges_[Published_ - 1].To.empty() &&
                                 CompareKeys(found, Ranges_[Published_ - 1].To) < 0);
        });
        if (Marks_.empty()) return 0;
        // The last mark not after the record found, then step to the record.
        const auto after = std::upper_bound(Marks_.begin(), Marks_.end(), found,
                                            [](const auto& k, const auto& mark) { return CompareKeys(k, mark) < 0; });
        const auto m = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, (after - Marks_.begin()) - 1));
        Reader_.FindNearest(Marks_[m]);
        for (position = MarkPositions_[m]; CompareKeys(Reader_.CurrentKey(), found) < 0; ++position) Reader_.Next();
    }
    ReaderAt_ = position;
    return position;
}

}  // namespace kestrane
