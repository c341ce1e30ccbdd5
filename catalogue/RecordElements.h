#pragma once
// The orbital element set of a catalogue record.

#include <cstddef>
#include <string>
#include <vector>

#include "catalogue/CatalogueTable.h"
#include "catalogue/ElementSink.h"
#include "foundation/OrbitalElements.h"

namespace kestrane {

// A body chosen in the selection window: the record's NAME and element set.
struct TChosenBody {
    std::string Name;
    TOrbitalElements Elements;
};

// Whether a body on these elements can be put into the scene: bodies move
// on Kepler ellipses only, so an orbit must be closed (0 <= E < 1, A > 0).
// Records with parabolic or hyperbolic orbits are left out of "Add" here,
// the one place to widen once such motion exists.
bool HasClosedOrbit(const TOrbitalElements& el);

// Reads the element sets of the current records of one open table; the field
// positions are looked up once, so reading many records stays cheap.
class TElementReader {
public:
    explicit TElementReader(const TCatalogueTable& table);
    // Fills `el` from the current record (angles in degrees, a in AU, the
    // epoch a Julian Date): DailyMotion = k / (A sqrt A) in extended
    // precision with Gauss's constant k (foundation/Constants.h), as the
    // element files compute it, MeanLongitude = M + NW not normalised. False, and `el`
    // untouched, when the table has no current record or A <= 0 (no daily
    // motion exists for such a record, so it yields no body).
    bool Read(TOrbitalElements& el) const;

private:
    const TCatalogueTable& table_;
    int m_, nw_, ohm_, i_, e_, a_, date_;
};

// The same for a single record; false also when the table is not open.
bool RecordToElements(const TCatalogueTable& table, TOrbitalElements& el);

// The element sets of all records of an open table in the order of its
// current index, without those that yield no body (A <= 0); what "Show all
// objects" needs. One sequential pass over the table puts every record's
// numbers straight into its place (found, for a secondary index, from one
// pass over the index alone), so that any order costs about the same and no
// record is copied on the way. With `parallel` (a worker pool's Run) a large
// table is read in parts at once (TCatalogueTable::ForEachRecord). The
// cursor does not move.
void ReadAllElements(TCatalogueTable& table, TElementSink& sink, const TCatalogueTable::TParallelRun& parallel = {});
// The same into a vector, for small tables.
std::vector<TOrbitalElements> ReadAllElements(TCatalogueTable& table,
                                              const TCatalogueTable::TParallelRun& parallel = {});

}  // namespace kestrane
