#include "importer/ImportPresets.h"

#include <array>
#include <iterator>

#include "foundation/Text.h"
#include "importer/CsvSlots.h"

namespace kestrane {

namespace {

TImportDefinition Whole(std::string table) {
    TImportDefinition def;
    def.TableName = std::move(table);
    def.MaxRecordCount = MaxRecordLimit;
    return def;
}

// MPCORB.DAT: one line per minor planet, in the columns of the Minor Planet
// Center's export format for minor-planet orbits (the shipped sample's layout).
TImportDefinition MpcAsteroids() {
    TImportDefinition def = Whole("MPCORB");
    def.Fields[FieldName] = {167, 28};
    def.Fields[FieldEccentricity] = {71, 9};
    def.Fields[FieldInclination] = {60, 9};
    def.Fields[FieldSemiMajorAxis] = {93, 11};
    def.Fields[FieldDailyMotion] = {81, 11};
    def.Fields[FieldLonAscNode] = {49, 9};
    def.Fields[FieldArgPerihelion] = {38, 9};
    def.Fields[FieldMeanAnomaly] = {27, 9};
    def.Fields[FieldEpoch] = {21, 5};
    def.Fields[FieldMPCClassification] = {162, 4};
    def.Fields[FieldReference] = {108, 9};
    def.Fields[FieldComputer] = {151, 10};
    def.PerihelionSource = TPerihelionSource::FromArgumentOfPerihelion;
    def.DateFormat = TDateFormat::PackedMPC;
    def.MPCClassification = def.HasReference = def.HasComputer = true;
    return def;
}

// CometEls.txt: the Minor Planet Center's comet elements in the format of
// "Ephemerides and Orbital Elements": perihelion time as year (15-18), month
// (20-21) and day with fraction (23-29), perihelion distance (31-39),
// eccentricity (42-49), argument of perihelion (52-59), node (62-69),
// inclination (72-79), designation and name (103-158), reference (160-168).
// The semi-major axis comes from q / (1 - e) (negative for a hyperbola; q
// itself for a parabola), the body stands at perihelion at the perihelion
// time.
TImportDefinition MpcComets() {
    TImportDefinition def = Whole("Comets");
    def.Fields[FieldName] = {103, 56};
    def.Fields[FieldPerihelionPass] = {15, 15};
    def.Fields[FieldDistPerihelion] = {31, 9};
    def.Fields[FieldEccentricity] = {42, 8};
    def.Fields[FieldArgPerihelion] = {52, 8};
    def.Fields[FieldLonAscNode] = {62, 8};
    def.Fields[FieldInclination] = {72, 8};
    def.Fields[FieldReference] = {160, 9};
    def.SemiMajorAxisSource = TSemiMajorAxisSource::FromPerihelionDistance;
    def.PerihelionSource = TPerihelionSource::FromArgumentOfPerihelion;
    def.MeanAnomalySource = TMeanAnomalySource::FromPerihelionPassage;
    def.DateFormat = TDateFormat::YearMonthDecimalDay;
    def.HasReference = true;
    return def;
}

// The CSV export of JPL's small-body database: the columns by their names in
// the header line (full_name, e, i, om, w, a or q, ma and epoch or tp), the
// epochs as Julian Dates.
TImportDefinition JplSmallBodies() {
    TImportDefinition def = Whole("JPL small bodies");
    def.CsvColumns = {"full_name|name|pdes", "e", "i", "om", "a", "q", "w", "ma", "epoch", "tp"};
    const TImportField slots[] = {FieldName,          FieldEccentricity,   FieldInclination,   FieldLonAscNode,
                                  FieldSemiMajorAxis, FieldDistPerihelion, FieldArgPerihelion, FieldMeanAnomaly,
                                  FieldEpoch,         FieldPerihelionPass};
    for (std::size_t k = 0; k < std::size(slots); ++k)
        def.Fields[slots[k]] = {static_cast<int>(k) * CsvSlotWidth + 1, CsvSlotWidth};
    def.PerihelionSource = TPerihelionSource::FromArgumentOfPerihelion;
    def.DateFormat = TDateFormat::JulianDate;
    return def;
}

}  // namespace

const std::vector<TImportPreset>& ImportPresets() {
    static const std::vector<TImportPreset> presets = {
        {"MPC asteroids (MPCORB.DAT)", "mpcorb", MpcAsteroids()},
        {"MPC comets (CometEls.txt)", "comets", MpcComets()},
        {"JPL small-body CSV export", "jpl-csv", JplSmallBodies()},
    };
    return presets;
}

const TImportPreset* FindImportPreset(std::string_view name) {
    for (const TImportPreset& preset : ImportPresets())
        if (SameText(preset.Name, name) || SameText(preset.Alias, name)) return &preset;
    return nullptr;
}

}  // namespace kestrane
