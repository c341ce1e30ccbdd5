/*
 * Serves a file as a sequence of lines cut out of a one-mebibyte buffer. The constructor looks at
 * the first two bytes and settles whether Fill() refills the buffer through zlib or through plain
 * stdio. Next() searches the buffer for line ends, calls Fill() when it runs dry, and joins the
 * pieces of a line that crosses a block border in line_.
 */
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

TLineReader::TLineReader(const std::string& fileName) : fileName_(fileName), buffer_(BlockSize) {
    file_ = std::fopen(fileName.c_str(), "rb");
    if (file_ == nullptr) throw Exception("Cannot open the input file '" + fileName + "': " + std::strerror(errno));
    unsigned char magic[2] = {};
    const bool gzip = std::fread(magic, 1, 2, file_) == 2 && magic[0] == 0x1F && magic[1] == 0x8B;
    if (!gzip) {
        std::rewind(file_);
        return;
    }
    // zlib reads from its own descriptor of the same open file.
    const int fd = ::dup(::fileno(file_));
    // dup() shares the file offset with file_, so the seek goes back before the two magic bytes.
    // gzclose() later closes this descriptor and fclose() the other. When a step fails, both are
    // closed by hand, because the destructor does not run for a constructor that throws.
    if (fd >= 0 && ::lseek(fd, 0, SEEK_SET) == 0) gz_ = ::gzdopen(fd, "rb");
    if (gz_ == nullptr) {
        if (fd >= 0) ::close(fd);
        std::fclose(file_);
        throw Exception("Cannot open the compressed input file '" + fileName + "'.");
    }
    ::gzbuffer(gz_, 1 << 18);
}

TLineReader::~TLineReader() {
    if (gz_) ::gzclose(gz_);
    if (file_) std::fclose(file_);
}

bool TLineReader::Fill() {
    if (atEnd_) return false;
    pos_ = 0;
    if (gz_) {
        const int n = ::gzread(gz_, buffer_.data(), static_cast<unsigned>(buffer_.size()));
        if (n < 0) {
            int code = 0;
            const char* message = ::gzerror(gz_, &code);
            throw Exception("Cannot unpack the input file '" + fileName_ +
                            "': " + (message ? message : "damaged data"));
        }
        end_ = static_cast<std::size_t>(n);
        // gzread() gives fewer bytes than asked for only at the end of the data or on an error,
        // hence the second look at gzerror().
        if (end_ < buffer_.size()) {
            // A file cut short is an error, not an early end.
            int code = 0;
            ::gzerror(gz_, &code);
            if (code != Z_OK && code != Z_STREAM_END)
                throw Exception("Cannot unpack the input file '" + fileName_ + "': the data are damaged or cut short");
            atEnd_ = true;
        }
        return end_ > 0;
    }
    end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
    if (end_ < buffer_.size()) {
        if (std::ferror(file_))
            throw Exception("Cannot read the input file '" + fileName_ + "': " + std::strerror(errno));
        atEnd_ = true;
    }
    return end_ > 0;
}

bool TLineReader::Next(std::string_view& line) {
    line_.clear();
    bool any = false;  // something of this line was read, if only its end
    for (;;) {
        if (pos_ == end_ && !Fill()) {
            if (!any) return false;
            break;  // the last line has no line end
        }
        any = true;
        const char* start = buffer_.data() + pos_;
        const auto* eol = static_cast<const char*>(std::memchr(start, '\n', end_ - pos_));
        const std::size_t n = eol ? static_cast<std::size_t>(eol - start) : end_ - pos_;
        pos_ += eol ? n + 1 : n;
        if (eol && line_.empty()) {
            // The common case: the whole line lies in the block.
            line = std::string_view(start, n < MaxKept + 1 ? n : MaxKept + 1);
            // The view may hold one character more than MaxKept so that a "\r" there can still be
            // dropped: 4096 characters plus "\r" keep all 4096, while 5000 are cut to 4096.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (line.size() > MaxKept) line = line.substr(0, MaxKept);
            return true;
        }
        if (line_.size() <= MaxKept) line_.append(start, std::min(n, MaxKept + 1 - line_.size()));
        if (eol) break;
    }
    line = line_;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > MaxKept) line = line.substr(0, MaxKept);
    return true;
}

}  // namespace kestrane
