/*
 * Carries an import definition between memory and initialisation-file text, and tells which fields
 * a definition uses. Loading and saving go through the same section and key names, with
 * ImportFields linking the field numbers to their sections, so a change of a name or key must be
 * made on both sides. Loading brings numbers into their ranges, which lets later code use the
 * columns and enumerations without testing them again. The fixed epoch is kept as text and turned
 * into a number on demand.
 */
#include "importer/ImportDefinition.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/NumberText.h"

namespace kestrane {

// Indexed by TImportField, so the rows must stay in the order of that enumeration. The second text
// is looked up in stored files: after a change, old files would fall back to start 1 and length 8
// for that field.
const std::array<TImportFieldInfo, ImportFieldCount> ImportFields{{
    {"object name", "Name"},
    {"eccentricity (e)", "Eccentricity"},
    {"inclination (deg)", "Inclination"},
    {"semi major axis (AU)", "SemiMajorAxis"},
    {"distance of perihelion (AU)", "DistPerihelion"},
    {"daily motion [deg]", "DailyMotion"},
    {"lon. of asc. node (deg)", "LonAscNode"},
    {"argument of perihelion (deg)", "ArgPerihelion"},
    {"longitude of perihelion (deg)", "LonPerihelion"},
    {"perihel pass. (date format)", "PerihelionPass"},
    {"mean longitude (deg)", "MeanAnomaly"},
    {"epoch (date format)", "Epoch"},
    {"classification code (MPC)", "MPCClassification"},
    {"reference", "Reference"},
    {"computer", "Computer"},
}};

// The -1 is below the epochs DeriveRecord accepts, so with a fixed date format it would turn down
// every line. The negated comparison also catches a NaN.
Extended TImportDefinition::FixedEpoch() const {
    std::optional<Extended> x = ParseReal(FixedEpochText, '.');
    // Records store the epoch as a double: a value beyond its range would be
    // stored as an infinity, so it is as unreadable as no number at all.
    if (!x || !(std::fabs(*x) <= std::numeric_limits<double>::max())) return -1;
    return *x;
}

// The alternatives exclude one another: each source picks one of the three axis columns and one of
// the two perihelion columns. Mean anomaly and epoch share a case because they are used together,
// in place of the perihelion passage.
bool FieldUsed(const TImportDefinition& def, TImportField field) {
    switch (field) {
        case FieldSemiMajorAxis: return def.SemiMajorAxisSource == TSemiMajorAxisSource::Direct;
        case FieldDistPerihelion: return def.SemiMajorAxisSource == TSemiMajorAxisSource::FromPerihelionDistance;
        case FieldDailyMotion: return def.SemiMajorAxisSource == TSemiMajorAxisSource::FromDailyMotion;
        case FieldArgPerihelion: return def.PerihelionSource == TPerihelionSource::FromArgumentOfPerihelion;
        case FieldLonPerihelion: return def.PerihelionSource == TPerihelionSource::Direct;
        case FieldPerihelionPass: return def.MeanAnomalySource == TMeanAnomalySource::FromPerihelionPassage;
        case FieldMeanAnomaly:
        case FieldEpoch: return def.MeanAnomalySource == TMeanAnomalySource::Direct;
        case FieldMPCClassification: return def.MPCClassification;
        case FieldReference: return def.HasReference;
        case FieldComputer: return def.HasComputer;
        default: return true;  // name, e, i and the node are always read
    }
}

bool FixedEpochEnabled(const TImportDefinition& def) {
    return def.DateFormat == TDateFormat::FixedJD;
}

namespace {

constexpr std::string_view Options = "Options";

std::string Trimmed(std::string s) {
    // The byte is taken as unsigned: where char is signed, the bytes of a UTF-8 letter would be
    // negative and count as blanks.
    const auto blank = [](unsigned char c) { return c <= ' '; };
    while (!s.empty() && blank(static_cast<unsigned char>(s.back()))) s.pop_back();
    std::size_t first = 0;
    while (first < s.size() && blank(static_cast<unsigned char>(s[first]))) ++first;
    return s.substr(first);
}

// A source list index; one outside the list is taken as "direct".
template <typename TSource>
TSource ReadSource(const TIniFile& ini, std::string_view key, int count) {
    // A missing key gives 0, which is Direct in all three source enumerations. `count` must grow
    // with the enumeration, or a new entry would be read as Direct.
    int i = ini.ReadInteger(Options, key, 0);
    return static_cast<TSource>(i >= 0 && i < count ? i : 0);
}

}  // namespace

void LoadImportDefinition(const TIniFile& ini, TImportDefinition& def) {
    def.InputFile = Trimmed(ini.ReadString("InputFile", "FileName", ""));
    def.TableName = Trimmed(ini.ReadString("Table", "TableName", ""));
    for (int f = 0; f < ImportFieldCount; ++f) {
        const std::string_view section = ImportFields[static_cast<std::size_t>(f)].Section;
        TFieldColumns& c = def.Fields[static_cast<std::size_t>(f)];
        c.Start = std::clamp(ini.ReadInteger(section, "Start", 1), 1, MaxFieldStart);
        // A start of 0 becomes 1 and a length of 200 becomes 64.
        c.Length = std::clamp(ini.ReadInteger(section, "Length", 8), 1, MaxFieldLength);
    }
    def.SemiMajorAxisSource = ReadSource<TSemiMajorAxisSource>(ini, "SemiMajorAxisData", 3);
    def.PerihelionSource = ReadSource<TPerihelionSource>(ini, "LonPerihelionData", 2);
    def.MeanAnomalySource = ReadSource<TMeanAnomalySource>(ini, "MeanLongEpochData", 2);
    // This default for files differs from the 10000 of a fresh TImportDefinition, which holds
    // until a file is loaded.
    def.MaxRecordCount = std::clamp(ini.ReadInteger(Options, "MaxRecordCount", 100000), 1, MaxRecordLimit);
    // A missing key reads as 1 and so sets JulianDate; the previous format survives only a number
    // outside the range.
    const int format = ini.ReadInteger(Options, "EpochFormat", 1);
    if (format >= 1 && format <= 5) def.DateFormat = static_cast<TDateFormat>(format);
    def.FixedEpochText = ini.ReadString(Options, "FixedEpoch", "2451544.5");
    def.MPCClassification = ini.ReadBool(Options, "MPCClassification", def.MPCClassification);
    def.HasReference = ini.ReadBool(Options, "HasReference", def.HasReference);
    def.HasComputer = ini.ReadBool(Options, "HasComputer", def.HasComputer);
    // Cleared first, so that a fixed-column file loaded over a CSV definition does not keep its
    // column names.
    def.CsvColumns.clear();
    const std::string text = ini.ReadString(Options, "CsvColumns", "");
    // A view into `text`, which must therefore live as long as the loop.
    std::string_view columns = text;
    while (!columns.empty()) {
        const std::size_t comma = columns.find(',');
        // The position in the list is the slot, so an empty name between commas keeps its place:
        // "a, b,,c" gives "a", "b", "" and "c". A comma at the very end adds nothing. Without a
        // further comma, find returns npos and substr takes the rest.
        def.CsvColumns.push_back(Trimmed(std::string(columns.substr(0, comma))));
        columns = comma == std::string_view::npos ? std::string_view() : columns.substr(comma + 1);
    }
}

TImportDefinition LoadImportDefinition(const std::string& fileName) {
    // Starts from the defaults of the structure, so flags missing in the file are false here,
    // whereas the other overload keeps the caller's.
    TImportDefinition def;
    LoadImportDefinition(TIniFile(fileName), def);
    return def;
}

void SaveImportDefinition(TIniFile& ini, const TImportDefinition& def) {
    ini.WriteString("InputFile", "FileName", def.InputFile);
    ini.WriteString("Table", "TableName", def.TableName);
    // Columns of unused fields are written too, so they are still there when another source is
    // chosen later.
    for (int f = 0; f < ImportFieldCount; ++f) {
        const std::string_view section = ImportFields[static_cast<std::size_t>(f)].Section;
        ini.WriteInteger(section, "Start", def.Fields[static_cast<std::size_t>(f)].Start);
        ini.WriteInteger(section, "Length", def.Fields[static_cast<std::size_t>(f)].Length);
    }
    // The enumerators' numbers are the stored format; renumbering them would change the meaning of
    // existing files.
    ini.WriteInteger(Options, "SemiMajorAxisData", static_cast<int>(def.SemiMajorAxisSource));
    ini.WriteInteger(Options, "LonPerihelionData", static_cast<int>(def.PerihelionSource));
    ini.WriteInteger(Options, "MeanLongEpochData", static_cast<int>(def.MeanAnomalySource));
    ini.WriteInteger(Options, "MaxRecordCount", def.MaxRecordCount);
    ini.WriteInteger(Options, "EpochFormat", static_cast<int>(def.DateFormat));
    // Goes through the number, not the entered text: text that is no number is saved as -1 and
    // comes back as "-1" on the next load.
    ini.WriteString(Options, "FixedEpoch", FormatGeneral(def.FixedEpoch(), '.', 15));
    ini.WriteBool(Options, "MPCClassification", def.MPCClassification);
    ini.WriteBool(Options, "HasReference", def.HasReference);
    ini.WriteBool(Options, "HasComputer", def.HasComputer);
    std::string columns;
    for (const std::string& name : def.CsvColumns) columns += (columns.empty() ? "" : ",") + name;
    // Only CSV definitions carry the key (or clear one that a file holds).
    if (!columns.empty() || ini.ValueExists(Options, "CsvColumns")) ini.WriteString(Options, "CsvColumns", columns);
}

void SaveImportDefinition(const std::string& fileName, const TImportDefinition& def) {
    TIniFile ini(fileName);
    SaveImportDefinition(ini, def);
}

}  // namespace kestrane
