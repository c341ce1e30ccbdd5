#pragma once
// The "Show all objects" action: every record of the catalogue table becomes
// an anonymous body of the engine's all-bodies list, in the order of the
// table's current index, with the minor bodies' colour.

#include "catalogue/CatalogueTable.h"
#include "engine/SolarSystem.h"

namespace kestrane {

// Empties the engine's all-bodies list; when `show` and the table is open,
// fills it from every record of the table; then recomputes the engine
// (Recalculate). The picture is the caller's to redraw.
void ShowAllObjects(TSolarSystem& engine, TCatalogueTable& table, bool show);

}  // namespace kestrane
