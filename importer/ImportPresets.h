#pragma once
// Built-in import definitions for the element files people have: the Minor
// Planet Center's MPCORB.DAT (asteroids) and CometEls.txt (comets), and the
// CSV export of JPL's small-body database. Each takes the whole file (the
// importer's record limit) into a table named after it; the input file is
// left to the user.

#include <string>
#include <string_view>
#include <vector>

#include "importer/ImportDefinition.h"

namespace kestrane {

struct TImportPreset {
    std::string Name;   // as the window lists it
    std::string Alias;  // short name for the command line
    TImportDefinition Definition;
};

// The presets in the order the window lists them.
const std::vector<TImportPreset>& ImportPresets();

// The preset by its name or alias, without regard to case; nullptr when none.
const TImportPreset* FindImportPreset(std::string_view name);

}  // namespace kestrane
