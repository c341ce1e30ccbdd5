#pragma once
// Reads a text file line by line in large blocks. Only the first MaxKept
// characters of a line are kept (no field reaches further), so a file without
// line ends cannot make memory grow without bound. "\n" and "\r\n" end lines.
// A file compressed with gzip (it starts with the gzip magic bytes, whatever
// its name) is unpacked while it is read, block by block, with no copy on disk.

#include <zlib.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace kestrane {

class TLineReader {
public:
    static constexpr std::size_t MaxKept = 4096;

    // Exception naming the file when it cannot be opened.
    explicit TLineReader(const std::string& fileName);
    ~TLineReader();
    TLineReader(const TLineReader&) = delete;
    TLineReader& operator=(const TLineReader&) = delete;

    // The next line without its end, valid until the next call; false at the
    // end of the file. Exception on a read error.
    bool Next(std::string_view& line);
    // The file is gzip-compressed and read through zlib.
    bool Compressed() const { return gz_ != nullptr; }

private:
    bool Fill();

    std::string fileName_;
    std::FILE* file_ = nullptr;
    gzFile gz_ = nullptr;
    std::vector<char> buffer_;
    std::size_t pos_ = 0, end_ = 0;
    bool atEnd_ = false;
    std::string line_;  // a line that spans two blocks
};

}  // namespace kestrane
