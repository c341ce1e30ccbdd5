#pragma once
// The import run: creates a new catalogue table and fills it from the input
// file, one record per usable line, counting lines processed, lines ignored
// and records imported.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "importer/ImportDefinition.h"

namespace kestrane {

struct TImportCounters {
    std::int64_t Processed = 0;
    std::int64_t Ignored = 0;
    std::int64_t Imported = 0;
};

// The three counter lines: n " lines processed", n " lines ignored", n " records imported".
std::string CounterLines(const TImportCounters& counters);

// NothingMatched: no line of the input gave a record (a file in another
// encoding, binary data, or a definition that does not fit the file); no
// table is written then.
// CsvColumnsMissing: a CSV definition's header line lacks columns that the
// definition reads.
enum class TImportOutcome {
    Imported,
    InputMissing,
    NoTableName,
    TableExists,
    InvalidEpoch,
    Stopped,
    NothingMatched,
    CsvColumnsMissing
};

struct TImportResult {
    TImportOutcome Outcome = TImportOutcome::Imported;
    // The text to show for anything but Imported; for Imported the record
    // limit note when the limit ended the run before the end of the file.
    std::string Message;
    TImportCounters Counters;
    bool LimitReached = false;  // the record limit left part of the file unread
};

// "stopped at the record limit of N; the rest of the file was not read"
std::string RecordLimitNote(int limit);

// A CSV definition fitted to the file's header line (its first line): the
// column of every slot, and the sources that the columns allow: where a
// definition reads the semi-major axis or the mean anomaly directly, the
// perihelion distance and the perihelion passage are taken instead when the
// file has columns for them (comets often lack the former). Message empty when every field the definition reads has a column,
// else the text naming the columns missing.
struct TCsvFit {
    TImportDefinition Definition;
    std::vector<int> Indexes;
    std::string Message;
};
TCsvFit FitCsvDefinition(const TImportDefinition& def, const std::string& inputPath);

struct TImportRequest {
    TImportDefinition Definition;
    std::string InputPath;  // the input file to read
    std::string Database;   // the folder that receives the table
    // Asked when the table exists, with "The table '<name>' already exists."
    // CR LF "Replace it?"; true replaces it. Without a handler the table is kept.
    std::function<bool(const std::string& question)> ConfirmReplace;
    // Called after every line and at the end.
    std::function<void(const TImportCounters&)> Progress;
    // Asked between chunks of lines and between index builds (from the
    // run's thread); true stops the run: nothing is written, an older table
    // of the name stays, and the outcome is Stopped.
    std::function<bool()> StopRequested;
};

// Runs the import. The table is built in a temporary file in the database
// folder, gets its secondary indexes after the records, and replaces an
// existing table only when it is complete: a failed run leaves the old table
// as it was. Errors of the table engine or of reading the input raise
// exceptions; the refusals of the run come back as outcomes with their message.
TImportResult RunImport(const TImportRequest& request);

}  // namespace kestrane
