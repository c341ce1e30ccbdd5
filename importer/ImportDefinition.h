#pragma once
// The import definition of the element importer: which columns of an input
// line hold which quantity, how missing quantities are derived, how dates are
// written, how many records to take, and where input and output go. Kept in
// ".imd" files (initialisation-file text) and in "last.imd".

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/IniFile.h"
#include "foundation/Types.h"

namespace kestrane {

// The fifteen fields, in their fixed order.
enum TImportField {
    FieldName,            // object name
    FieldEccentricity,    // e
    FieldInclination,     // degrees
    FieldSemiMajorAxis,   // AU
    FieldDistPerihelion,  // q, AU
    FieldDailyMotion,     // degrees per day
    FieldLonAscNode,      // degrees
    FieldArgPerihelion,   // degrees
    FieldLonPerihelion,   // degrees
    FieldPerihelionPass,  // date in the date format
    FieldMeanAnomaly,     // degrees; feeds M unchanged
    FieldEpoch,           // date in the date format
    FieldMPCClassification,
    FieldReference,
    FieldComputer,
    ImportFieldCount
};

struct TImportFieldInfo {
    std::string_view Label;    // text of the field's row in the window
    std::string_view Section;  // section name in ".imd" files
};
extern const std::array<TImportFieldInfo, ImportFieldCount> ImportFields;

enum class TSemiMajorAxisSource { Direct = 0, FromPerihelionDistance = 1, FromDailyMotion = 2 };
enum class TPerihelionSource { Direct = 0, FromArgumentOfPerihelion = 1 };
enum class TMeanAnomalySource { Direct = 0, FromPerihelionPassage = 1 };
enum class TDateFormat { JulianDate = 1, YearMonthDay = 2, YearMonthDecimalDay = 3, PackedMPC = 4, FixedJD = 5 };

// Column ranges of a field: start 1..1024 (1 = first character), length 1..64.
struct TFieldColumns {
    int Start = 1;
    int Length = 8;
};
inline constexpr int MaxFieldStart = 1024;
inline constexpr int MaxFieldLength = 64;
// The record limit once stopped at 500000, a limit of the old table engine;
// the Minor Planet Center's full file has about 1.5 million records today.
inline constexpr int MaxRecordLimit = 10000000;

struct TImportDefinition {
    std::string InputFile;  // trimmed
    std::string TableName;  // trimmed, without ".db"
    std::array<TFieldColumns, ImportFieldCount> Fields{};
    TSemiMajorAxisSource SemiMajorAxisSource = TSemiMajorAxisSource::Direct;
    TPerihelionSource PerihelionSource = TPerihelionSource::Direct;
    TMeanAnomalySource MeanAnomalySource = TMeanAnomalySource::Direct;
    TDateFormat DateFormat = TDateFormat::JulianDate;
    std::string FixedEpochText = "2451544.5";  // as entered
    int MaxRecordCount = 10000;                // the window's start value
    bool MPCClassification = false;
    bool HasReference = false;
    bool HasComputer = false;
    // Comma-separated input (importer/CsvSlots.h): the names of the columns
    // put into the slots that the field columns address, in slot order ("a|b"
    // lists alternatives); empty for fixed-column input.
    std::vector<std::string> CsvColumns;

    // The fixed epoch as a Julian Date; -1 when its text is not a number or
    // not one that a double holds (records store the epoch as a double).
    Extended FixedEpoch() const;
};

// Enabling rules: a field is read (and its row enabled) exactly when the
// sources and flags use it; the fixed-epoch edit only with "fixed (JD)".
bool FieldUsed(const TImportDefinition& def, TImportField field);
bool FixedEpochEnabled(const TImportDefinition& def);

// Loads a definition the way the window takes it from a file: texts as
// stored, numbers clipped to their ranges, a missing key gives its default
// (MaxRecordCount 100000), flags missing keep their state in `def`, an
// EpochFormat outside 1..5 leaves the format as it was, and a source index
// outside its list falls back to "direct".
void LoadImportDefinition(const TIniFile& ini, TImportDefinition& def);
TImportDefinition LoadImportDefinition(const std::string& fileName);
// Writes every key; existing keys are overwritten in place, new ones appended
// in the order of the ".imd" format. The fixed epoch is written as a number
// in its shortest form with "." (-1 when the text is no number).
void SaveImportDefinition(TIniFile& ini, const TImportDefinition& def);
void SaveImportDefinition(const std::string& fileName, const TImportDefinition& def);

}  // namespace kestrane
