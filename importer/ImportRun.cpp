#include "importer/ImportRun.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "catalogue/CatalogueDatabase.h"
#include "catalogue/CatalogueLayout.h"
#include "catalogue/CatalogueTable.h"
#include "foundation/Errors.h"
#include "foundation/FileBytes.h"
#include "importer/CsvSlots.h"
#include "importer/DerivedLines.h"
#include "importer/ElementDerivation.h"
#include "importer/LineReader.h"

namespace kestrane {

namespace fs = std::filesystem;

std::string CounterLines(const TImportCounters& c) {
    return std::to_string(c.Processed) + " lines processed\n" + std::to_string(c.Ignored) + " lines ignored\n" +
           std::to_string(c.Imported) + " records imported\n";
}

std::string RecordLimitNote(int limit) {
    return "stopped at the record limit of " + std::to_string(limit) + "; the rest of the file was not read";
}

TCsvFit FitCsvDefinition(const TImportDefinition& def, const std::string& inputPath) {
    TCsvFit fit;
    fit.Definition = def;
    TLineReader reader(inputPath);
    std::string_view header;
    if (!reader.Next(header)) header = {};
    fit.Indexes = CsvColumnIndexes(header, def.CsvColumns);
    TImportDefinition& d = fit.Definition;
    const auto present = [&](TImportField field) {
        const int slot = CsvSlotOf(d.Fields[field]);
        return slot < static_cast<int>(fit.Indexes.size()) && fit.Indexes[static_cast<std::size_t>(slot)] >= 0;
    };
    // Comets often have no semi-major axis or mean anomaly in such files, but
    // every elliptic orbit has a perihelion distance and time, which give the
    // same Kepler orbit.
    if (d.SemiMajorAxisSource == TSemiMajorAxisSource::Direct && present(FieldDistPerihelion))
        d.SemiMajorAxisSource = TSemiMajorAxisSource::FromPerihelionDistance;
    if (d.MeanAnomalySource == TMeanAnomalySource::Direct && present(FieldPerihelionPass))
        d.MeanAnomalySource = TMeanAnomalySource::FromPerihelionPassage;
    std::string missing;
    for (int f = 0; f < ImportFieldCount; ++f) {
        const auto field = static_cast<TImportField>(f);
        if (!FieldUsed(d, field) || present(field)) continue;
        if (field == FieldEpoch && d.DateFormat == TDateFormat::FixedJD) continue;
        const int slot = CsvSlotOf(d.Fields[field]);
        const std::string name = slot < static_cast<int>(d.CsvColumns.size())
                                     ? d.CsvColumns[static_cast<std::size_t>(slot)]
                                     : std::string(ImportFields[field].Label);
        missing += (missing.empty() ? "" : ", ") + name;
    }
    if (!missing.empty())
        fit.Message =
            "The header line of the CSV file lacks the columns " + missing + " (the first line must name the columns).";
    return fit;
}

namespace {

// Why no line of a file matched, when its first bytes tell: text in UTF-16
// or UTF-32, or binary data. Empty when the bytes look like 8-bit text.
std::string EncodingHint(const std::string& path) {
    std::vector<std::uint8_t> head(4096);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return {};
    head.resize(std::fread(head.data(), 1, head.size(), f));
    std::fclose(f);
    const auto startsWith = [&](std::initializer_list<std::uint8_t> bom) {
        return head.size() >= bom.size() && std::equal(bom.begin(), bom.end(), head.begin());
    };
    if (startsWith({0xFF, 0xFE}) || startsWith({0xFE, 0xFF}) || startsWith({0x00, 0x00, 0xFE, 0xFF}))
        return " The file is Unicode text in UTF-16 or UTF-32; save it as plain text (ASCII or UTF-8).";
    if (startsWith({0x1F, 0x8B})) return {};  // compressed: the unpacked text was read
    if (std::find(head.begin(), head.end(), std::uint8_t{0}) != head.end())
        return " The file holds zero bytes: it is not a text file (or it is UTF-16 text without a byte order mark).";
    return {};
}

std::string NothingMatchedMessage(const std::string& path, std::int64_t lines) {
    return "No line of the input file matched the definition (" + std::to_string(lines) +
           " lines read); nothing was imported." + EncodingHint(path);
}

// Field positions of the record in the table, looked up once per run.
struct TRecordFields {
    int Name, M, NW, OHM, I, E, A, Date, Class, IsNea, IsPha, Reference, Computer;

    explicit TRecordFields(const TCatalogueTable& t)
        : Name(t.FieldIndex("NAME")),
          M(t.FieldIndex("M")),
          NW(t.FieldIndex("NW")),
          OHM(t.FieldIndex("OHM")),
          I(t.FieldIndex("I")),
          E(t.FieldIndex("E")),
          A(t.FieldIndex("A")),
          Date(t.FieldIndex("DATE")),
          Class(t.FieldIndex("CLASS")),
          IsNea(t.FieldIndex("ISNEA")),
          IsPha(t.FieldIndex("ISPHA")),
          Reference(t.FieldIndex("Reference")),
          Computer(t.FieldIndex("Computer")) {}
};

void WriteRecord(TCatalogueTable& t, const TRecordFields& f, const TStoredRecord& r, std::int64_t number) {
    t.Append();
    t.SetField(f.Name, r.Name);
    // NO is left to the table: in a new table the next record number is the
    // running number, and the table need not check a given number for
    // uniqueness first (a third of the cost of an insert).
    t.SetField(f.A, r.A);
    t.SetField(f.E, r.E);
    t.SetField(f.I, r.I);
    t.SetField(f.NW, r.NW);
    t.SetField(f.OHM, r.OHM);
    t.SetField(f.M, r.M);
    t.SetField(f.Date, r.Date);
    t.SetField(f.Class, r.Class);
    t.SetField(f.IsNea, std::string_view(r.IsNea ? "X" : ""));
    t.SetField(f.IsPha, std::string_view(r.IsPha ? "X" : ""));
    t.SetField(f.Reference, r.Reference);
    t.SetField(f.Computer, r.Computer);
    t.Post();
    if (t.GetBookmark() != number)
        throw ECatalogueError("The table gave record number " + std::to_string(t.GetBookmark()) + " instead of " +
                              std::to_string(number) + ".");
}

// A temporary table file beside the target, named so that a later import
// can tell a leftover of a killed run from one still being built
// (foundation/FileBytes.h); removed unless it is kept. While the run builds
// it, an exclusive flock on it says that it is in use.
class TPartFile {
public:
    TPartFile(const std::string& database, const std::string& fileName)
        : path_(TemporaryFileName(fs::path(database) / fileName, PartSuffix).string()) {
        RemoveStaleTemporaryFiles(database, "", PartSuffix);
        Remove();
    }
    ~TPartFile() {
        if (lockFd_ >= 0) ::close(lockFd_);
        if (!kept_) Remove();
    }
    TPartFile(const TPartFile&) = delete;
    TPartFile& operator=(const TPartFile&) = delete;
    const std::string& Path() const { return path_; }
    // Marks the file, once created, as in use. The descriptor stays open
    // until the end of the run: closing it would drop the table engine's
    // own locks on the file.
    void Lock() {
        lockFd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (lockFd_ >= 0) ::flock(lockFd_, LOCK_EX | LOCK_NB);
    }
    void Keep() { kept_ = true; }

private:
    static constexpr std::string_view PartSuffix = ".part";
    void Remove() {
        std::error_code ec;
        fs::remove(path_, ec);
        fs::remove(path_ + "-journal", ec);
    }
    std::string path_;
    int lockFd_ = -1;
    bool kept_ = false;
};

// Writes the new table file out to the disk while the import goes on: each
// Start hands what has been written so far to the disk on a helper thread,
// so that the final sync before the rename has little left to wait for.
//
// The file stays open here until the table's own connection is closed:
// closing any descriptor of a file drops the process's locks on it, the
// table engine's among them. A failed early write-out is remembered, as a
// later sync need not report it again.
class TTableWriteback {
public:
    explicit TTableWriteback(std::string path) : path_(std::move(path)), fd_(::open(path_.c_str(), O_RDONLY)) {
        if (fd_ < 0) Fail();
    }
    ~TTableWriteback() {
        Wait();
        ::close(fd_);
    }
    TTableWriteback(const TTableWriteback&) = delete;
    TTableWriteback& operator=(const TTableWriteback&) = delete;

    // Starts writing out the file as it is now (after the previous write-out).
    void Start() {
        Wait();
        helper_ = std::thread([this] {
            if (::fdatasync(fd_) != 0) failed_ = true;
        });
    }
    // The whole file on the disk; Exception when any write-out failed.
    void Finish() {
        Wait();
        if (failed_ || ::fsync(fd_) != 0) Fail();
    }

private:
    void Wait() {
        if (helper_.joinable()) helper_.join();
    }
    [[noreturn]] void Fail() const { throw Exception("Cannot save the table file '" + path_ + "'."); }

    const std::string path_;
    const int fd_;
    std::atomic<bool> failed_ = false;
    std::thread helper_;
};

}  // namespace

TImportResult RunImport(const TImportRequest& request) {
    const TImportDefinition& def = request.Definition;
    TImportResult result;
    const auto refuse = [&](TImportOutcome outcome, std::string message) {
        result.Outcome = outcome;
        result.Message = std::move(message);
        return result;
    };

    std::error_code ec;
    if (!fs::is_regular_file(request.InputPath, ec))
        return refuse(TImportOutcome::InputMissing, "The input file does not exist.");
    if (def.TableName.empty()) return refuse(TImportOutcome::NoTableName, "You must specify a table name.");
    const std::string fileName = TableFileName(def.TableName);
    const std::string target = TablePath(request.Database, fileName);
    bool replaceAgreed = false;
    if (TableExists(request.Database, fileName)) {
        const std::string exists = "The table '" + fileName + "' already exists.";
        if (!request.ConfirmReplace || !request.ConfirmReplace(exists + "\r\nReplace it?"))
            return refuse(TImportOutcome::TableExists, exists);
        replaceAgreed = true;
    }
    // Checked before anything is built, so that a refused run never costs the
    // existing table.
    const Extended fixedEpoch = def.FixedEpoch();
    if (def.DateFormat == TDateFormat::FixedJD && fixedEpoch < 0)
        return refuse(TImportOutcome::InvalidEpoch, "The epoch value is not valid.");

    // A CSV definition takes its columns from the file's header line.
    TImportDefinition fitted = def;
    std::vector<int> csvIndexes;
    if (!def.CsvColumns.empty()) {
        TCsvFit fit = FitCsvDefinition(def, request.InputPath);
        if (!fit.Message.empty()) return refuse(TImportOutcome::CsvColumnsMissing, fit.Message);
        fitted = std::move(fit.Definition);
        csvIndexes = std::move(fit.Indexes);
    }

    const auto stopRequested = [&] { return request.StopRequested && request.StopRequested(); };
    const auto stopped = [&] { return refuse(TImportOutcome::Stopped, "The import was stopped."); };

    // What the new table replaces or becomes: through a symbolic link the
    // file it points to. A table file that may not be written, or anything
    // but a regular file, is refused before anything is built.
    const TReplaceTarget replaced = CheckReplaceTarget(target);
    const fs::path folder = replaced.File.parent_path();
    TPartFile part(folder.empty() ? "." : folder.string(), fileName);
    const TIndexDef primaryOnly[] = {CatalogueIndexes[0]};
    CreateTableFile(part.Path(), TableBaseName(fileName), FullCatalogueFields(), primaryOnly);
    part.Lock();
    // The new table gets the old one's permissions before any record is in it.
    if (replaced.Exists) ::chmod(part.Path().c_str(), static_cast<mode_t>(replaced.Mode));
    TTableWriteback writeback(part.Path());
    {
        TCatalogueTable table;
        table.OpenFile(part.Path(), TableBaseName(fileName), TOpenMode::Build);
        const TRecordFields fields(table);

        TImportCounters& n = result.Counters;
        const auto progress = [&] {
            if (request.Progress) request.Progress(n);
        };
        progress();
        TDerivedLines input(request.InputPath, fitted, fixedEpoch, std::move(csvIndexes));
        bool limitReached = false;
        while (!limitReached) {
            if (stopRequested()) return stopped();
            std::unique_ptr<TDerivedChunk> chunk = input.Next();
            if (!chunk) break;
            for (const TDerivedLine& line : chunk->Lines) {
                ++n.Processed;
                if (line.Usable) {
                    WriteRecord(table, fields, line.Record, n.Imported + 1);
                    ++n.Imported;
                } else {
                    ++n.Ignored;
                }
                progress();
                // The rest of the file is not taken.
                if (n.Imported == def.MaxRecordCount) {
                    limitReached = true;
                    // Said only when something of the file is left unread.
                    result.LimitReached = &line != &chunk->Lines.back() || input.Next() != nullptr;
                    if (result.LimitReached) result.Message = RecordLimitNote(def.MaxRecordCount);
                    break;
                }
            }
        }
        // An empty table is no result: the user is told, and an older
        // table of the name stays.
        if (n.Imported == 0)
            return refuse(TImportOutcome::NothingMatched, NothingMatchedMessage(request.InputPath, n.Processed));
        table.FlushBuffers();
        writeback.Start();
        // The secondary indexes are built once over all records, which is far
        // quicker than keeping them up to date record by record.
        for (const TIndexDef& index : SecondaryCatalogueIndexes()) {
            if (stopRequested()) return stopped();
            table.AddIndex(index.Name, index.KeyFields());
            writeback.Start();
        }
        table.Close();
        progress();
    }
    // The table was written without syncing; it must be on the disk before
    // it takes the place of the old one.
    writeback.Finish();
    // The new table takes the place of an existing one only when the user
    // agreed to replace it. Another import may have made the table since it
    // was checked: the exclusive rename keeps that table, and this run fails
    // as if the table had existed from the start (unless replacing it is
    // agreed now).
    const fs::path& destination = replaced.File;
    if (!replaceAgreed) {
        // A journal left by a deleted table must not be replayed into the new one.
        if (!fs::exists(fs::symlink_status(destination, ec))) fs::remove(destination.string() + "-journal", ec);
        if (RenameWithoutReplacing(part.Path(), destination)) {
            part.Keep();
            return result;
        }
        const std::string exists = "The table '" + fileName + "' already exists.";
        if (!request.ConfirmReplace || !request.ConfirmReplace(exists + "\r\nReplace it?")) {
            TImportResult refused;
            refused.Outcome = TImportOutcome::TableExists;
            refused.Message = exists;
            refused.Counters = result.Counters;
            return refused;
        }
    }
    // A stale journal of the old table must not be replayed into the new one.
    fs::remove(destination.string() + "-journal", ec);
    fs::rename(part.Path(), destination);
    part.Keep();
    return result;
}

}  // namespace kestrane
