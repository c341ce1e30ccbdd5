#include "importer/DerivedLines.h"

#include <utility>

#include "catalogue/CatalogueLayout.h"
#include "foundation/CodePage1252.h"
#include "foundation/Unicode.h"
#include "importer/CsvSlots.h"
#include "importer/LineReader.h"

namespace kestrane {

namespace {

constexpr std::size_t LinesPerChunk = 2048;
constexpr std::size_t ChunksAhead = 8;
// Deriving a record costs about as much as writing it; two helpers and a
// spare keep the writing thread from waiting.
constexpr int DerivingThreads = 3;

// Element files are ASCII as a rule. Other bytes are taken as UTF-8 when they
// form valid UTF-8, else as code page 1252, the text of the original platform.
std::string_view AsUtf8(std::string_view text, std::deque<std::string>& recoded) {
    if (IsAscii(text) || ValidUtf8(text) == text) return text;
    return recoded.emplace_back(Cp1252ToUtf8(text));
}

TStoredRecord Stored(const TImportRecord& r, std::deque<std::string>& recoded) {
    TStoredRecord s;
    s.Name = AsUtf8(r.Name, recoded);
    s.A = static_cast<double>(r.SemiMajorAxis);
    s.E = static_cast<double>(r.Eccentricity);
    s.I = static_cast<double>(r.Inclination);
    s.NW = static_cast<double>(NormalizeDegrees(r.Perihelion));
    s.OHM = static_cast<double>(NormalizeDegrees(r.Node));
    s.M = static_cast<double>(NormalizeDegrees(r.MeanAnomaly));
    s.Date = static_cast<double>(r.Epoch);
    s.Class = OrbitClassText(r.Class.Code);
    s.IsNea = r.Class.NearEarth;
    s.IsPha = r.Class.Hazardous;
    s.Reference = AsUtf8(r.Reference, recoded);
    s.Computer = AsUtf8(r.Computer, recoded);
    return s;
}

}  // namespace

TDerivedLines::TDerivedLines(const std::string& inputPath, const TImportDefinition& def, Extended fixedEpoch,
                             std::vector<int> csvIndexes)
    : def_(def),
      fixedEpoch_(fixedEpoch),
      csvIndexes_(std::move(csvIndexes)),
      reader_(std::make_unique<TLineReader>(inputPath)) {
    // The file is opened above, so that a file that cannot be opened fails at once.
    try {
        for (int k = 0; k < DerivingThreads; ++k) helpers_.emplace_back([this] { Derive(); });
    } catch (...) {
        StopHelpers();  // those already started
        throw;
    }
}

void TDerivedLines::Derive() {
    for (;;) {
        bool numbered = false;
        std::uint64_t number = 0;
        try {
            auto chunk = std::make_unique<TDerivedChunk>();
            std::vector<std::pair<std::size_t, std::size_t>> spans;
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return stop_ || nextRead_ >= end_ || nextRead_ < nextTaken_ + ChunksAhead; });
            if (stop_ || nextRead_ >= end_) return;
            // Chunks are read one after the other under the lock, so their
            // numbers follow the file; only the deriving runs side by side.
            number = nextRead_++;
            numbered = true;
            std::string_view line;
            bool more = true;
            while (spans.size() < LinesPerChunk && (more = reader_->Next(line))) {
                spans.emplace_back(chunk->Text.size(), line.size());
                chunk->Text.append(line);
            }
            if (!more) {
                end_ = spans.empty() ? number : number + 1;
                changed_.notify_all();
                if (spans.empty()) return;
            }
            lock.unlock();
            if (!csvIndexes_.empty()) {
                // The rows become slotted lines, which the records point into.
                std::string slotted;
                slotted.reserve(spans.size() * csvIndexes_.size() * CsvSlotWidth);
                for (auto& [start, size] : spans) {
                    const std::string row =
                        CsvRowToSlots(std::string_view(chunk->Text).substr(start, size), csvIndexes_);
                    start = slotted.size();
                    size = row.size();
                    slotted += row;
                }
                chunk->Text = std::move(slotted);
            }
            // The texts are complete now; the records may point into them.
            chunk->Lines.resize(spans.size());
            for (std::size_t i = 0; i < spans.size(); ++i) {
                const std::string_view text(chunk->Text.data() + spans[i].first, spans[i].second);
                TDerivedLine& d = chunk->Lines[i];
                TImportRecord record;
                d.Usable = DeriveRecord(text, def_, fixedEpoch_, record);
                if (d.Usable) d.Record = Stored(record, chunk->Recoded);
            }
            lock.lock();
            ready_.emplace(number, std::move(chunk));
            changed_.notify_all();
        } catch (...) {
            // The caller gets the chunks before this one, then the error.
            std::lock_guard lock(mutex_);
            const std::uint64_t at = numbered ? number : nextRead_;
            if (at < end_) {
                end_ = at;
                error_ = std::current_exception();
            }
            changed_.notify_all();
            return;
        }
    }
}

TDerivedLines::~TDerivedLines() {
    StopHelpers();
}

void TDerivedLines::StopHelpers() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        changed_.notify_all();
    }
    for (std::thread& helper : helpers_) helper.join();
    helpers_.clear();
}

std::unique_ptr<TDerivedChunk> TDerivedLines::Next() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return ready_.contains(nextTaken_) || nextTaken_ >= end_; });
    if (auto it = ready_.find(nextTaken_); it != ready_.end() && nextTaken_ < end_) {
        auto chunk = std::move(it->second);
        ready_.erase(it);
        ++nextTaken_;
        changed_.notify_all();
        return chunk;
    }
    if (error_) std::rethrow_exception(error_);
    return nullptr;
}

}  // namespace kestrane
