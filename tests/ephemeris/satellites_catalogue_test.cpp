// The satellite constants catalogue: coverage, lookup, and the records the
// object model and the Uranus theory read.

#include <gtest/gtest.h>

#include "ephemeris/SatelliteCatalogue.h"

namespace kestrane {
namespace {

// Checks the satellite catalogue through its two entry points, lookup by id and the whole ordered
// list. Ids fall in three blocks, 140 to 143, 156 to 167 and 170 to 174, and the scan runs past
// both ends and through the gaps, where lookup must return null.
TEST(SatelliteCatalogue, HoldsEverySatelliteOfTheTheoriesAndNothingElse) {
    for (int id = 130; id <= 185; ++id) {
        const bool served = (id >= 140 && id <= 143) || (id >= 156 && id <= 167) || (id >= 170 && id <= 174);
        const TSatelliteConstants* c = FindSatelliteConstants(id);
        ASSERT_EQ(c != nullptr, served) << id;
        if (c) {
            EXPECT_EQ(c->Id, id);
        }
    }
    EXPECT_EQ(FindSatelliteConstants(-1), nullptr);
}

TEST(SatelliteCatalogue, RecordsCarryTheirConstants) {
    struct Case {
        int id;
        std::string_view name, designation;
        Extended period, massRatio, diameter, axis, e, i;
    };
    // Comparisons are exact, so fractional values need the L suffix: a plain double literal would
    // be rounded first and could differ where long double is wider.
    const Case cases[] = {
        {140, "Io", "J I", 1.769137786L, 4.68e-05L, 3630, 422000, 0.004L, 0.04L},
        {159, "Telesto", "S XIII", 1.888L, 0, 34, 294660, 0, 1.86L},
        {164, "Titan", "S VI", 15.95L, 0.000238L, 5150, 1221830, 0.029192L, 0.33L},
        {167, "Phoebe", "S IX", 550.5L, 7e-10L, 220, 12952000, 0.16326L, 177},
        {170, "Miranda", "U V", 1.41347925L, 8e-07L, 240, 129390, 0.0027L, 4.2L},
        {174, "Oberon", "U IV", 13.4632389L, 3.47e-05L, 762, 583520, 0.0008L, 0.1L},
    };
    for (const Case& k : cases) {
        const TSatelliteConstants* c = FindSatelliteConstants(k.id);
        ASSERT_NE(c, nullptr) << k.id;
        EXPECT_EQ(c->Name, k.name);
        EXPECT_EQ(c->Designation, k.designation);
        EXPECT_EQ(c->Period, k.period) << k.name;
        EXPECT_EQ(c->MassRatio, k.massRatio) << k.name;
        EXPECT_EQ(c->Diameter, k.diameter) << k.name;
        EXPECT_EQ(c->SemiMajorAxis, k.axis) << k.name;
        EXPECT_EQ(c->Eccentricity, k.e) << k.name;
        EXPECT_EQ(c->Inclination, k.i) << k.name;
    }
}

TEST(SatelliteCatalogue, CoOrbitalMoonsShareTheirPrimarysOrbit) {
    const TSatelliteConstants* tethys = FindSatelliteConstants(158);
    const TSatelliteConstants* dione = FindSatelliteConstants(161);
    // Ids 159 and 160 pair with 158, and 162 with 161. Period, axis and inclination must match
    // exactly, so a change to a primary has to be repeated in its companions, whose mass ratio
    // stays 0.
    for (auto [companion, primary] : {std::pair{159, tethys}, std::pair{160, tethys}, std::pair{162, dione}}) {
        const TSatelliteConstants* c = FindSatelliteConstants(companion);
        EXPECT_EQ(c->Period, primary->Period);
        EXPECT_EQ(c->SemiMajorAxis, primary->SemiMajorAxis);
        EXPECT_EQ(c->Inclination, primary->Inclination);
        EXPECT_EQ(c->MassRatio, 0);
    }
}

TEST(SatelliteCatalogue, NamesAreUniqueAndTheListIsOrdered) {
    const auto all = SatelliteCatalogue();
    // The three id blocks add up to 4 + 12 + 5 = 21 records.
    ASSERT_EQ(all.size(), 21u);
    for (std::size_t k = 1; k < all.size(); ++k) {
        // Strict ordering also rules out duplicate ids.
        EXPECT_LT(all[k - 1].Id, all[k].Id);
        // Names have no order to rely on, so each is compared with all the earlier ones.
        for (std::size_t j = 0; j < k; ++j) EXPECT_NE(all[j].Name, all[k].Name);
    }
}

}  // namespace
}  // namespace kestrane
