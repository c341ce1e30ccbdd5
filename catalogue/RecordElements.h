#pragma once
// The orbital element set of a catalogue record.

#include <string>
#include <vector>

#include "catalogue/CatalogueTable.h"
#include "foundation/OrbitalElements.h"

namespace kestrane {

// A body chosen in the selection window: the record's NAME and element set.
struct TChosenBody {
    std::string Name;
    TOrbitalElements Elements;
};

// Daily motion of a body at 1 AU as the catalogue has always derived it,
// degrees per day: 360 / 365.25 cut to seven places (the Gaussian value is
// 0.9856076686); kept so that existing tables give the same orbits.
inline constexpr Extended CatalogueDailyMotionAt1AU = 0.9856262L;

// Reads the element sets of the current records of one open table; the field
// positions are looked up once, so reading many records stays cheap.
class TElementReader {
public:
    explicit TElementReader(const TCatalogueTable& table);
    // Fills `el` from the current record (angles in degrees, a in AU, the
    // epoch a Julian Date): DailyMotion = 0.9856262 / (A sqrt A) in extended
    // precision, MeanLongitude = M + NW not normalised. False, and `el`
    // untouched, when the table has no current record or A <= 0 (no daily
    // motion exists for such a record, so it yields no body).
    bool Read(TOrbitalElements& el) const;

private:
    const TCatalogueTable& Table_;
    int M_, NW_, OHM_, I_, E_, A_, DATE_;
};

// The same for a single record; false also when the table is not open.
bool RecordToElements(const TCatalogueTable& table, TOrbitalElements& el);

// The element sets of all records of an open table in the order of its
// current index, without those that yield no body (A <= 0); what "Show all
// objects" needs. Reads the table in one sequential pass and the index alone,
// instead of visiting the table in index order, so that any order costs the
// same. The cursor does not move.
std::vector<TOrbitalElements> ReadAllElements(TCatalogueTable& table);

}  // namespace kestrane
