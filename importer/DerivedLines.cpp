#include "importer/DerivedLines.h"

#include <utility>

#include "catalogue/CatalogueLayout.h"
#include "foundation/CodePage1252.h"
#include "foundation/Unicode.h"
#include "importer/LineReader.h"

namespace kestrane {

namespace {

constexpr std::size_t LinesPerChunk = 2048;
constexpr std::size_t ChunksAhead = 8;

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
                    TImportRecord record;
                    d.Usable = DeriveRecord(text, Def_, FixedEpoch_, record);
                    if (d.Usable) d.Record = Stored(record, chunk->Recoded);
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
