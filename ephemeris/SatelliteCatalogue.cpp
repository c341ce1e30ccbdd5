/*
 * Keeps one compile-time table of satellite constants and serves it two ways, as a view of the
 * whole and by binary search on Id. Both hand out references into the same static storage, so
 * nothing is copied and the results stay valid for the whole run.
 */
#include "ephemeris/SatelliteCatalogue.h"

#include <algorithm>
#include <array>

namespace kestrane {

namespace {

// The Ids have gaps (143 to 156, 167 to 170), so an Id can't be turned into an index by
// subtraction. The size must match the rows: a surplus row doesn't compile, and a missing one
// leaves a zeroed last record whose Id 0 breaks the ascending order checked below.
constexpr std::array<TSatelliteConstants, 21> kSatellites{{
    // Id  Name         Designation Period (d)   mass ratio Diam. (km) a (km)    e         i (deg)
    {140, "Io", "J I", 1.769137786L, 4.68e-05L, 3630, 422000, 0.004L, 0.04L},
    {141, "Europa", "J II", 3.551181041L, 2.52e-05L, 3138, 671000, 0.009L, 0.47L},
    {142, "Ganymede", "J III", 7.15455296L, 7.8e-05L, 5262, 1070000, 0.002L, 0.21L},
    {143, "Callisto", "J IV", 16.6890184L, 5.66e-05L, 4800, 1883000, 0.007L, 0.51L},
    {156, "Mimas", "S I", 0.942L, 8e-08L, 392, 185520, 0.202L, 1.53L},
    {157, "Enceladus", "S II", 1.371L, 1.3e-07L, 500, 238020, 0.00452L, 0},
    {158, "Tethys", "S III", 1.888L, 1.3e-06L, 1060, 294660, 0, 1.86L},
    {159, "Telesto", "S XIII", 1.888L, 0, 34, 294660, 0, 1.86L},
    {160, "Calypso", "S XIV", 1.888L, 0, 34, 294660, 0, 1.86L},
    {161, "Dione", "S IV", 2.737L, 1.85e-06L, 1120, 377400, 0.00223L, 0.02L},
    {162, "Helene", "S XII", 2.737L, 0, 36, 377400, 0.00223L, 0.02L},
    {163, "Rhea", "S V", 4.517L, 4.4e-06L, 1530, 527040, 0.001L, 0.35L},
    {164, "Titan", "S VI", 15.95L, 0.000238L, 5150, 1221830, 0.029192L, 0.33L},
    {165, "Hyperion", "S VII", 21.28L, 3e-08L, 410, 1481100, 0.104L, 0.43L},
    {166, "Iapetus", "S VIII", 79.33L, 3.3e-06L, 1460, 3561300, 0.02828L, 14.72L},
    {167, "Phoebe", "S IX", 550.5L, 7e-10L, 220, 12952000, 0.16326L, 177},
    {170, "Miranda", "U V", 1.41347925L, 8e-07L, 240, 129390, 0.0027L, 4.2L},
    {171, "Ariel", "U I", 2.52037935L, 1.56e-05L, 579, 191020, 0.0034L, 0.3L},
    {172, "Umbriel", "U II", 4.1441772L, 1.35e-05L, 586, 266300, 0.005L, 0.36L},
    {173, "Titania", "U III", 8.7058717L, 4.06e-05L, 790, 435910, 0.0022L, 0.14L},
    {174, "Oberon", "U IV", 13.4632389L, 3.47e-05L, 762, 583520, 0.0008L, 0.1L},
}};

static_assert(std::ranges::is_sorted(kSatellites, {}, &TSatelliteConstants::Id),
              "the lookup relies on ascending identifiers");

}  // namespace

std::span<const TSatelliteConstants> SatelliteCatalogue() {
    return kSatellites;
}

const TSatelliteConstants* FindSatelliteConstants(int id) {
    // Finds the first record whose Id is not less than id: 150 lands on Mimas (156), 175 on the
    // end.
    const auto it = std::ranges::lower_bound(kSatellites, id, {}, &TSatelliteConstants::Id);
    // The end test must come first, since the end can't be dereferenced; the equality test then
    // turns a gap such as 150 into nullptr.
    return it != kSatellites.end() && it->Id == id ? &*it : nullptr;
}

}  // namespace kestrane
