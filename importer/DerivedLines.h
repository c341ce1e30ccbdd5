#pragma once
// Reads the input file and derives the record of every line on helper
// threads, a few chunks of lines ahead of the caller, who takes the chunks in
// file order and writes the records. Reading and deriving thus overlap with
// the writing, and several chunks are derived at once; the caller still sees
// one line after the other, and when it stops early at most a few chunks have
// been read ahead, none of them counted.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "importer/ElementDerivation.h"
#include "importer/ImportDefinition.h"
#include "importer/LineReader.h"

namespace kestrane {

// The values of a record as the table stores them: angles in degrees
// reduced into [0, 360), a in AU, the epoch a Julian Date, texts in UTF-8.
// They are made on the helper thread, so that the caller only writes them.
struct TStoredRecord {
    std::string_view Name, Class, Reference, Computer;
    double A = 0, E = 0, I = 0, NW = 0, OHM = 0, M = 0, Date = 0;
    bool IsNea = false, IsPha = false;
};

// One line: whether it gives a record, and the record (texts point into its chunk).
struct TDerivedLine {
    bool Usable = false;
    TStoredRecord Record;
};

struct TDerivedChunk {
    std::string Text;                 // the bytes of the chunk's lines
    std::deque<std::string> Recoded;  // texts that were not UTF-8, made UTF-8 (a deque keeps them in place)
    std::vector<TDerivedLine> Lines;
};

class TDerivedLines {
public:
    // Starts reading `inputPath` (Exception when it cannot be opened). With
    // csvIndexes, every line is a CSV row whose columns csvIndexes[k] fill
    // slot k (importer/CsvSlots.h) before the fields are cut.
    TDerivedLines(const std::string& inputPath, const TImportDefinition& def, Extended fixedEpoch,
                  std::vector<int> csvIndexes = {});
    // Stops the helper threads, also when the caller did not read to the end.
    ~TDerivedLines();
    TDerivedLines(const TDerivedLines&) = delete;
    TDerivedLines& operator=(const TDerivedLines&) = delete;

    // The next chunk in file order; nullptr at the end of the file. After the
    // chunks before it, rethrows an error that reading or deriving a chunk met.
    std::unique_ptr<TDerivedChunk> Next();

private:
    // A helper thread: takes the next chunk of lines from the file, derives
    // its records and hands it over, until the end of the file.
    void Derive();
    void StopHelpers();

    const TImportDefinition def_;
    const Extended fixedEpoch_;
    const std::vector<int> csvIndexes_;
    std::unique_ptr<TLineReader> reader_;  // read by one helper at a time, under mutex_
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::uint64_t, std::unique_ptr<TDerivedChunk>> ready_;  // derived chunks by their number
    std::uint64_t nextRead_ = 0;                                     // the number of the next chunk to read
    std::uint64_t nextTaken_ = 0;                                    // the number of the next chunk for the caller
    std::uint64_t end_ = UINT64_MAX;  // the number of chunks, once the end of the file or an error is met
    bool stop_ = false;               // the caller wants no more
    std::exception_ptr error_;        // met at chunk end_
    std::vector<std::thread> helpers_;
};

}  // namespace kestrane
