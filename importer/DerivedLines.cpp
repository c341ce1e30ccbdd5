#include "importer/DerivedLines.h"

#include <utility>

#include "importer/LineReader.h"

namespace kestrane {

namespace {

constexpr std::size_t LinesPerChunk = 2048;
constexpr std::size_t ChunksAhead = 8;

}  // namespace

TDerivedLines::TDerivedLines(const std::string& inputPath, const TImportDefinition& def, Extended fixedEpoch)
    : Def_(def), FixedEpoch_(fixedEpoch) {
    // Opened here, so that a file that cannot be opened fails at once.
    auto reader = std::make_shared<TLineReader>(inputPath);
    Helper_ = std::thread([this, reader] {
        try {
            std::string_view line;
            bool more = true;
            while (more) {
                auto chunk = std::make_unique<TDerivedChunk>();
                std::vector<std::pair<std::size_t, std::size_t>> spans;
                while (spans.size() < LinesPerChunk && (more = reader->Next(line))) {
                    spans.emplace_back(chunk->Text.size(), line.size());
                    chunk->Text.append(line);
                }
                // The texts are complete now; the records may point into them.
                chunk->Lines.resize(spans.size());
                for (std::size_t i = 0; i < spans.size(); ++i) {
                    const std::string_view text(chunk->Text.data() + spans[i].first, spans[i].second);
                    TDerivedLine& d = chunk->Lines[i];
                    d.Usable = DeriveRecord(text, Def_, FixedEpoch_, d.Record);
                }
                std::unique_lock lock(Mutex_);
                Changed_.wait(lock, [this] { return Stop_ || Ready_.size() < ChunksAhead; });
                if (Stop_) return;
                if (!chunk->Lines.empty()) Ready_.push_back(std::move(chunk));
                Changed_.notify_all();
            }
        } catch (...) {
            std::lock_guard lock(Mutex_);
            Error_ = std::current_exception();
        }
        std::lock_guard lock(Mutex_);
        Finished_ = true;
        Changed_.notify_all();
    });
}

TDerivedLines::~TDerivedLines() {
    {
        std::lock_guard lock(Mutex_);
        Stop_ = true;
        Changed_.notify_all();
    }
    Helper_.join();
}

std::unique_ptr<TDerivedChunk> TDerivedLines::Next() {
    std::unique_lock lock(Mutex_);
    Changed_.wait(lock, [this] { return !Ready_.empty() || Finished_; });
    if (!Ready_.empty()) {
        auto chunk = std::move(Ready_.front());
        Ready_.pop_front();
        Changed_.notify_all();
        return chunk;
    }
    if (Error_) std::rethrow_exception(Error_);
    return nullptr;
}

}  // namespace kestrane
