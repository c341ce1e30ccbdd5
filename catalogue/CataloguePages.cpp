#include "catalogue/CataloguePages.h"

#include <algorithm>

namespace kestrane {

namespace {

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
                                 std::function<void()> marksGrown)
    : MarksGrown_(std::move(marksGrown)), Database_(database), TableName_(tableName) {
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
        Dense_ = last - FirstId_ + 1 == Count_ && key.size() == 1 && std::holds_alternative<std::int64_t>(key[0]) &&
                 std::get<std::int64_t>(key[0]) == FirstId_;
    }
    ReaderAt_ = Count_ > 0 ? 0 : -1;
    if (Dense_ || Count_ == 0) {
        Complete_ = true;
        return;
    }
    Helper_ = std::thread([this] { BuildMarks(); });
}

TCataloguePages::~TCataloguePages() {
    Stop_ = true;
    if (Helper_.joinable()) Helper_.join();
}

void TCataloguePages::BuildMarks() {
    // Reports after every few thousand records, so a grid can show the rows
    // it may read long before the whole index is read.
    constexpr std::size_t MarksPerReport = 64;
    try {
        TCatalogueTable scanner;
        scanner.SetDatabase(Database_);
        scanner.SetTableName(TableName_);
        scanner.Open(TOpenMode::Shared);
        scanner.SetIndexName(IndexName_);
        std::size_t unreported = 0;
        scanner.ScanIndexMarks(MarkStride, [&](std::vector<TKeyValue>&& key) {
            {
                std::lock_guard<std::mutex> hold(Lock_);
                Marks_.push_back(std::move(key));
            }
            if (++unreported == MarksPerReport) {
                unreported = 0;
                if (MarksGrown_) MarksGrown_();
            }
            return !Stop_.load();
        });
    } catch (const std::exception&) {
        // The marks stay as far as they came: only those positions can be read.
    }
    {
        std::lock_guard<std::mutex> hold(Lock_);
        Complete_ = true;
    }
    MarksDone_.notify_all();
    if (MarksGrown_ && !Stop_) MarksGrown_();
}

std::int64_t TCataloguePages::Reachable() const {
    if (Dense_) return Count_;
    std::lock_guard<std::mutex> hold(Lock_);
    // Mark m opens the positions m * MarkStride ... (m + 1) * MarkStride - 1.
    return std::min(Count_, static_cast<std::int64_t>(Marks_.size()) * MarkStride);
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
    const std::int64_t m = position / MarkStride;
    std::vector<TKeyValue> mark;
    {
        std::lock_guard<std::mutex> hold(Lock_);
        mark = Marks_[static_cast<std::size_t>(m)];
    }
    Reader_.FindNearest(mark);
    for (ReaderAt_ = m * MarkStride; ReaderAt_ < position; ++ReaderAt_) Reader_.Next();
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
        WaitForMarks();
        // The last mark not after the record found, then step to the record.
        const auto after = std::upper_bound(Marks_.begin(), Marks_.end(), found,
                                            [](const auto& k, const auto& mark) { return CompareKeys(k, mark) < 0; });
        const std::int64_t m = std::max<std::int64_t>(0, (after - Marks_.begin()) - 1);
        Reader_.FindNearest(Marks_[static_cast<std::size_t>(m)]);
        for (position = m * MarkStride; CompareKeys(Reader_.CurrentKey(), found) < 0; ++position) Reader_.Next();
    }
    ReaderAt_ = position;
    return position;
}

}  // namespace kestrane
