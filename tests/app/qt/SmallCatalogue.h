#pragma once
// A catalogue table of a few bodies in a folder, for the main window's tests:
// the settings' table ("MPC (10000).db") beside the program, or any other.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "catalogue/CatalogueDatabase.h"
#include "catalogue/CatalogueLayout.h"
#include "catalogue/CatalogueTable.h"

namespace kestrane::testing {

struct TCatalogueBody {
    const char* Name;
    double A, E, I;
};

// The table `name` in `folder` with the bodies in record order 1, 2, 3 ...
// and all eight indexes.
inline void MakeCatalogue(const std::string& folder, std::string_view name, std::span<const TCatalogueBody> bodies) {
    CreateTable(folder, name, FullCatalogueFields(), CatalogueIndexes);
    TCatalogueTable table;
    table.SetDatabase(folder);
    table.SetTableName(name);
    table.Open();
    std::int64_t no = 0;
    for (const TCatalogueBody& b : bodies) {
        table.Append();
        table.SetField("NO", ++no);
        table.SetField("NAME", std::string_view(b.Name));
        table.SetField("A", b.A);
        table.SetField("E", b.E);
        table.SetField("I", b.I);
        table.SetField("DATE", 2451545.0);
        table.SetField("CLASS", std::string_view("none"));
        table.Post();
    }
    table.FlushBuffers();
    table.Close();
}

inline void MakeCatalogue(const std::string& folder, std::string_view name,
                          std::initializer_list<TCatalogueBody> bodies) {
    MakeCatalogue(folder, name, std::span(bodies.begin(), bodies.size()));
}

// The default table of the settings with Ceres, Vesta and Eros.
inline void MakeDefaultCatalogue(const std::string& folder) {
    MakeCatalogue(folder, DefaultTableName,
                  {{"Ceres", 2.77, 0.08, 10.6}, {"Vesta", 2.36, 0.09, 7.1}, {"Eros", 1.46, 0.22, 10.8}});
}

}  // namespace kestrane::testing
