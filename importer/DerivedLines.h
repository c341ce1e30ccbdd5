#pragma once
// Reads the input file and derives the record of every line on a helper
// thread, a chunk of lines ahead of the caller, who takes the lines in file
// order and writes the records. Reading and deriving thus overlap with the
// writing; the caller still sees one line after the other, and when it stops
// early at most a few chunks have been read ahead, none of them counted.

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "importer/ElementDerivation.h"
#include "importer/ImportDefinition.h"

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
    std::string Text;                // the bytes of the chunk's lines
    std::deque<std::string> Recoded;  // texts that were not UTF-8, made UTF-8 (a deque keeps them in place)
    std::vector<TDerivedLine> Lines;
};

class TDerivedLines {
public:
    // Starts reading `inputPath` (Exception when it cannot be opened).
    TDerivedLines(const std::string& inputPath, const TImportDefinition& def, Extended fixedEpoch);
    // Stops the helper thread, also when the caller did not read to the end.
    ~TDerivedLines();
    TDerivedLines(const TDerivedLines&) = delete;
    TDerivedLines& operator=(const TDerivedLines&) = delete;

    // The next chunk in file order; nullptr at the end of the file. Rethrows
    // a read error of the helper thread.
    std::unique_ptr<TDerivedChunk> Next();

private:
    void Produce(const std::string& inputPath);

    const TImportDefinition Def_;
    const Extended FixedEpoch_;
    std::mutex Mutex_;
    std::condition_variable Changed_;
    std::deque<std::unique_ptr<TDerivedChunk>> Ready_;
    bool Finished_ = false;  // the helper has handed over its last chunk
    bool Stop_ = false;      // the caller wants no more
    std::exception_ptr Error_;
    std::thread Helper_;
};

}  // namespace kestrane
