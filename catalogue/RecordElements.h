#pragma once
// The orbital element set of a catalogue record.

#include <cstddef>
#include <string>
#include <vector>

#include "catalogue/CatalogueTable.h"
#include "foundation/ElementSink.h"
#include "foundation/OrbitalElements.h"

namespace kestrane {

// A body chosen in the selection window: the record's NAME and element set.
struct TChosenBody {
    std::string Name;
    TOrbitalElements Elements;
};

// Reads the element sets of the current records of one open table; the field
// positions are looked up once, so reading many records stays cheap.
class TElementReader {
public:
    explicit TElementReader(const TCatalogueTable& table);
    // Fills `el` from the current record (angles in degrees, a in AU, the
    // epoch a Julian Date): DailyMotion = k / (|A| sqrt |A|) in extended
    // precision with Gauss's constant k (foundation/Constants.h), as the
    // element files compute it, MeanLongitude = M + NW not normalised. The
    // records of open orbits follow ephemeris/Conics.h: for E > 1, A is
    // a = q / (1 - E), negative; for E = 1, A holds the perihelion distance q
    // (and M / n the days since perihelion). False, and `el` untouched, when
    // the table has no current record or A gives no orbit (A <= 0 unless
    // E > 1, A = 0, or not finite: no daily motion exists for such a record,
    // so it yields no body).
    bool Read(TOrbitalElements& el) const;

private:
    const TCatalogueTable& table_;
    int m_, nw_, ohm_, i_, e_, a_, date_;
};

// The same for a single record; false also when the table is not open.
bool RecordToElements(const TCatalogueTable& table, TOrbitalElements& el);

// The element sets of all records of an open table in the order of its
// current index, without those that yield no body (see Read); what "Show all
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
