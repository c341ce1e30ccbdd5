#include "importer/LineReader.h"

#include <unistd.h>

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
    unsigned char magic[2] = {};
    const bool gzip = std::fread(magic, 1, 2, File_) == 2 && magic[0] == 0x1F && magic[1] == 0x8B;
    if (!gzip) {
        std::rewind(File_);
        return;
    }
    // zlib reads from its own descriptor of the same open file.
    const int fd = ::dup(::fileno(File_));
    if (fd >= 0 && ::lseek(fd, 0, SEEK_SET) == 0) Gz_ = ::gzdopen(fd, "rb");
    if (Gz_ == nullptr) {
        if (fd >= 0) ::close(fd);
        std::fclose(File_);
        throw Exception("Cannot open the compressed input file '" + fileName + "'.");
    }
    ::gzbuffer(Gz_, 1 << 18);
}

TLineReader::~TLineReader() {
    if (Gz_) ::gzclose(Gz_);
    if (File_) std::fclose(File_);
}

bool TLineReader::Fill() {
    if (AtEnd_) return false;
    Pos_ = 0;
    if (Gz_) {
        const int n = ::gzread(Gz_, Buffer_.data(), static_cast<unsigned>(Buffer_.size()));
        if (n < 0) {
            int code = 0;
            const char* message = ::gzerror(Gz_, &code);
            throw Exception("Cannot unpack the input file '" + FileName_ +
                            "': " + (message ? message : "damaged data"));
        }
        End_ = static_cast<std::size_t>(n);
        if (End_ < Buffer_.size()) {
            // A file cut short is an error, not an early end.
            int code = 0;
            ::gzerror(Gz_, &code);
            if (code != Z_OK && code != Z_STREAM_END)
                throw Exception("Cannot unpack the input file '" + FileName_ + "': the data are damaged or cut short");
            AtEnd_ = true;
        }
        return End_ > 0;
    }
    End_ = std::fread(Buffer_.data(), 1, Buffer_.size(), File_);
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
