#pragma once
// The layout of a minor-body catalogue table, shared by the orrery and the
// element importer: its fields, its index set, the orbit-class texts and the
// naming of table files.

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace kestrane {

enum class TFieldType { Integer, Real, Text };

struct TFieldDef {
    std::string_view Name;
    TFieldType Type;
    int Size;  // characters for text fields, 0 otherwise
};

struct TIndexDef {
    std::string_view Name;  // empty for the primary index
    std::array<std::string_view, 2> Fields;
    int FieldCount;
    bool Primary;
    std::span<const std::string_view> KeyFields() const {
        return {Fields.data(), static_cast<std::size_t>(FieldCount)};
    }
};

// The 14 fields in their order; a table made by the orrery's "Create new
// file" has only the first BasicFieldCount of them (no Reference, no Computer).
inline constexpr std::array<TFieldDef, 14> CatalogueFields{{
    {"NO", TFieldType::Integer, 0},       // record number, primary key
    {"NAME", TFieldType::Text, 32},       // designation or name
    {"M", TFieldType::Real, 0},           // mean anomaly at the epoch, degrees
    {"NW", TFieldType::Real, 0},          // longitude of perihelion, degrees
    {"OHM", TFieldType::Real, 0},         // longitude of the ascending node, degrees
    {"I", TFieldType::Real, 0},           // inclination to the ecliptic, degrees
    {"E", TFieldType::Real, 0},           // eccentricity
    {"A", TFieldType::Real, 0},           // semi-major axis, AU
    {"DATE", TFieldType::Real, 0},        // epoch, Julian Date
    {"CLASS", TFieldType::Text, 20},      // orbit class text
    {"ISNEA", TFieldType::Text, 1},       // "X" for a near-Earth asteroid
    {"ISPHA", TFieldType::Text, 1},       // "X" for a potentially hazardous asteroid
    {"Reference", TFieldType::Text, 16},  // reference of the orbit
    {"Computer", TFieldType::Text, 16},   // who computed the orbit
}};
inline constexpr int BasicFieldCount = 12;

// The primary index (first) and the seven named secondary indexes.
inline constexpr std::array<TIndexDef, 8> CatalogueIndexes{{
    {"", {"NO", ""}, 1, true},
    {"IDXNAME", {"NAME", "A"}, 2, false},
    {"IDXA", {"A", "NAME"}, 2, false},
    {"IDXE", {"E", "NAME"}, 2, false},
    {"IDXINCL", {"I", "NAME"}, 2, false},
    {"IDXCL", {"CLASS", "NO"}, 2, false},
    {"IDXNEA", {"ISNEA", "NO"}, 2, false},
    {"IDXPHA", {"ISPHA", "NO"}, 2, false},
}};

// The fields of a full (importer) table and of a basic ("Create new file") table.
inline std::span<const TFieldDef> FullCatalogueFields() {
    return CatalogueFields;
}
inline std::span<const TFieldDef> BasicCatalogueFields() {
    return std::span(CatalogueFields).first(BasicFieldCount);
}
inline std::span<const TIndexDef> SecondaryCatalogueIndexes() {
    return std::span(CatalogueIndexes).subspan(1);
}

// The CLASS text of an MPC orbit-type code (0..63): "Aten" ... "Scattered disk", else "none".
std::string_view OrbitClassText(int code);

inline constexpr std::string_view TableExtension = ".db";
inline constexpr std::string_view DefaultTableName = "MPC (10000).db";

// Raises ECatalogueError when `name` cannot name a table file: empty, or
// holding a path separator, "..", or a NUL character.
void CheckTableName(std::string_view name);
// The file name of a table: the name itself when it ends in ".db" (any
// case), else the name plus ".db". Checks the name first.
std::string TableFileName(std::string_view name);
// The table's name inside its file: the file name without ".db".
std::string TableBaseName(std::string_view name);

}  // namespace kestrane
