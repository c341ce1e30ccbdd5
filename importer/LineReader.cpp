#include "importer/LineReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "foundation/Errors.h"

namespace kestrane {

namespace {

constexpr std::size_t BlockSize = 1 << 20;

}  // namespace

TLineReader::TLineReader(const std::string& fileName) : FileName_(fileName), Buffer_(BlockSize) {
    File_ = std::fopen(fileName.c_str(), "rb");
    if (File_ == nullptr) throw Exception("Cannot open the input file '" + fileName + "': " + std::strerror(errno));
}

TLineReader::~TLineReader() {
    if (File_) std::fclose(File_);
}

bool TLineReader::Fill() {
    if (AtEnd_) return false;
    End_ = std::fread(Buffer_.data(), 1, Buffer_.size(), File_);
    Pos_ = 0;
    if (End_ < Buffer_.size()) {
        if (std::ferror(File_))
            throw Exception("Cannot read the input file '" + FileName_ + "': " + std::strerror(errno));
        AtEnd_ = true;
    }
    return End_ > 0;
}

bool TLineReader::Next(std::string_view& line) {
    Line_.clear();
    bool any = false;  // something of this line was read, if only its end
    for (;;) {
        if (Pos_ == End_ && !Fill()) {
            if (!any) return false;
            break;  // the last line has no line end
        }
        any = true;
        const char* start = Buffer_.data() + Pos_;
        const auto* eol = static_cast<const char*>(std::memchr(start, '\n', End_ - Pos_));
        const std::size_t n = eol ? static_cast<std::size_t>(eol - start) : End_ - Pos_;
        Pos_ += eol ? n + 1 : n;
        if (eol && Line_.empty()) {
            // The common case: the whole line lies in the block.
            line = std::string_view(start, n < MaxKept + 1 ? n : MaxKept + 1);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (line.size() > MaxKept) line = line.substr(0, MaxKept);
            return true;
        }
        if (Line_.size() <= MaxKept) Line_.append(start, std::min(n, MaxKept + 1 - Line_.size()));
        if (eol) break;
    }
    line = Line_;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > MaxKept) line = line.substr(0, MaxKept);
    return true;
}

}  // namespace kestrane
