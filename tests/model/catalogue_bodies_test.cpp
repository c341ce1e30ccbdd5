// The all-bodies list: its filling, and its double-precision positions
// against the extended-precision Kepler motion over the whole shipped
// catalogue and over very eccentric orbits, at dates across 1950 to 2050.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/CatalogueTable.h"
#include "catalogue/RecordElements.h"
#include "foundation/DatesAndTimes.h"
#include "foundation/Matrices.h"
#include "model/CatalogueBodies.h"
#include "tests/ephemeris/UniversalVariables.h"

namespace kestrane {
namespace {

TOrbitalElements Orbit(Extended a, Extended e, Extended i, Extended node, Extended peri, Extended L) {
    return {2459800.5L, i, node, peri, a, 0.9856262L / (a * std::sqrt(a)), e, L};
}

// The three dates of the checks: the first and last years the view shows
// minor bodies, and J2000.0.
const Extended Dates[] = {2433282.5L /* 1950 January 1 */, 2451545.0L, 2469807.5L /* 2050 January 1 */};

// Largest distance between the list's positions and the extended-precision
// positions (ElementsToPosition) of `elements`, in list order, at jd, AU.
double LargestError(TCatalogueBodies& bodies, const std::vector<TOrbitalElements>& elements, Extended jd,
                    std::size_t& worst) {
    bodies.CalculateAll(jd);
    double largest = 0;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const TVector3 reference = ElementsToPosition(elements[i], jd);
        const double error = static_cast<double>(VectorLength(VectorSub(bodies.Position(i), reference)));
        if (!(error <= largest)) {
            largest = error;
            worst = i;
        }
    }
    return largest;
}

TEST(CatalogueBodies, WholeShippedCatalogueWithin1e9AU) {
    TCatalogueTable table;
    table.SetDatabase(KX_BINARY_DIR "/bin");
    table.SetTableName("MPC (10000)");
    table.Open();
    const TElementReader reader(table);
    std::vector<TOrbitalElements> elements;
    TCatalogueBodies bodies;
    for (table.First(); !table.Eof(); table.Next()) {
        TOrbitalElements el;
        if (!reader.Read(el)) continue;
        elements.push_back(el);
        ASSERT_TRUE(bodies.Add(el)) << table.FieldText("NAME");
    }
    ASSERT_GT(elements.size(), 7000u);
    for (Extended jd : Dates) {
        std::size_t worst = 0;
        const double error = LargestError(bodies, elements, jd, worst);
        EXPECT_LT(error, 1e-9) << "JD " << static_cast<double>(jd) << ", body " << worst
                               << ", e = " << static_cast<double>(elements[worst].Eccentricity);
    }
}

TEST(CatalogueBodies, EccentricOrbitsWithin1e9AU) {
    // Near-Earth to Kuiper-belt sizes, eccentricities up to 0.99, each orbit
    // at many phases (a mean longitude every 7 degrees).
    std::vector<TOrbitalElements> elements;
    TCatalogueBodies bodies;
    for (Extended a : {0.6L, 1.0L, 2.7L, 17.8L, 60.0L}) {
        for (Extended e : {0.5L, 0.8L, 0.9L, 0.95L, 0.97L, 0.99L}) {
            for (int k = 0; k < 52; ++k) {
                elements.push_back(Orbit(a, e, 3.5L * k, 41.0L * k, 97.0L * k, 7.0L * k));
                ASSERT_TRUE(bodies.Add(elements.back()));
            }
        }
    }
    for (Extended jd : Dates) {
        std::size_t worst = 0;
        const double error = LargestError(bodies, elements, jd, worst);
        EXPECT_LT(error, 1e-9) << "JD " << static_cast<double>(jd)
                               << ", a = " << static_cast<double>(elements[worst].SemiMajorAxis)
                               << ", e = " << static_cast<double>(elements[worst].Eccentricity);
    }
}

TEST(CatalogueBodies, FillingByPlacesKeepsTheOrderAndDropsTheGaps) {
    TCatalogueBodies bodies;
    bodies.Resize(40);
    for (std::size_t place = 39; place-- > 0;) {  // out of order, place 39 stays empty
        if (place % 10 == 3) continue;            // and 3, 13, 23, 33
        ASSERT_TRUE(bodies.Put(place, Orbit(1 + 0.1L * static_cast<Extended>(place), 0, 0, 0, 0, 0)));
    }
    const TOrbitalElements noOrbit = Orbit(0, 0, 0, 0, 0, 0);
    EXPECT_FALSE(bodies.Put(39, noOrbit));
    EXPECT_THROW(bodies.Put(40, Orbit(1, 0, 0, 0, 0, 0)), std::out_of_range);
    bodies.DropEmptyPlaces();
    ASSERT_EQ(bodies.Count(), 35u);
    bodies.CalculateAll(2459800.5L);
    // Each body at longitude 0 at its epoch, at its own distance.
    std::size_t i = 0;
    for (std::size_t place = 0; place < 39; ++place) {
        if (place % 10 == 3) continue;
        EXPECT_NEAR(bodies.Position(i++).X, 1 + 0.1 * static_cast<double>(place), 1e-13) << place;
    }
    EXPECT_THROW(bodies.Position(35), std::out_of_range);

    EXPECT_FALSE(bodies.Add(noOrbit));
    EXPECT_EQ(bodies.Count(), 35u);
    bodies.Clear();
    EXPECT_TRUE(bodies.Empty());
    EXPECT_EQ(bodies.BlockCount(), 0u);
}

// The comets of a CometEls.txt sample (tests/data/importer/CometEls-sample.txt)
// as the catalogue gives them: A = q / (1 - e), or q for a parabola; at
// perihelion (M = 0) at the perihelion time.
struct TCometLine {
    std::string Name;
    Extended q, e, i, node, argPeri;
    TOrbitalElements Elements;
};
std::vector<TCometLine> SampleComets() {
    std::ifstream in(KX_SOURCE_DIR "/tests/data/importer/CometEls-sample.txt");
    std::vector<TCometLine> comets;
    std::string line;
    while (std::getline(in, line)) {
        auto number = [&](std::size_t column, std::size_t count) { return std::stold(line.substr(column - 1, count)); };
        TCometLine c;
        c.Name = line.substr(102, 56);
        c.q = number(31, 9);
        c.e = number(42, 8);
        c.argPeri = number(52, 8);
        c.node = number(62, 8);
        c.i = number(72, 8);
        TDateRec date;
        date.Year = std::stoi(line.substr(14, 4));
        date.Month = std::stoi(line.substr(19, 2));
        const Extended day = number(23, 7);
        date.Day = static_cast<std::int32_t>(day);
        TOrbitalElements& el = c.Elements;
        el.Epoch = DateRecToJD(date) + (day - date.Day);
        el.Eccentricity = c.e;
        el.Inclination = c.i;
        el.Node = c.node;
        el.Perihelion = c.node + c.argPeri;
        el.MeanLongitude = el.Perihelion;
        el.SemiMajorAxis = c.e == 1 ? c.q : c.q / (1 - c.e);
        const Extended size = c.e == 1 ? c.q : std::fabs(el.SemiMajorAxis);
        el.DailyMotion = 0.9856076686L / (size * std::sqrt(size));
        comets.push_back(c);
    }
    return comets;
}

// Comets on parabolas and hyperbolas (C/2020 F3 with e = 1, 1I/'Oumuamua)
// among ellipses: their dots where the universal-variable solution puts them,
// and the ellipses' dots bit for bit where they are without them.
TEST(CatalogueBodies, OpenOrbitsAmongEllipsesWithin1e9AU) {
    const std::vector<TCometLine> comets = SampleComets();
    ASSERT_EQ(comets.size(), 6u);
    std::vector<TOrbitalElements> ellipses;
    for (int k = 0; k < 40; ++k)
        ellipses.push_back(Orbit(1 + 0.07L * k, 0.02L * k, 3.0L * k, 7.0L * k, 11.0L * k, 13.0L * k));
    TCatalogueBodies alone;
    for (const TOrbitalElements& el : ellipses) ASSERT_TRUE(alone.Add(el));
    // The comets at places 5, 12, 13, 30, 31, 45 of 46, filled out of order
    // with two places left empty.
    const std::size_t cometPlaces[] = {5, 12, 13, 30, 31, 45};
    TCatalogueBodies mixed;
    mixed.Resize(48);
    std::vector<std::size_t> order;  // in list order: comet index, or ellipse index + 100
    for (std::size_t place = 0, e = 0, c = 0; place < 46; ++place)
        order.push_back(c < 6 && cometPlaces[c] == place ? c++ : 100 + e++);
    for (std::size_t place = 46; place-- > 0;) {
        const std::size_t what = order[place];
        ASSERT_TRUE(mixed.Put(place + place / 20, what < 100 ? comets[what].Elements : ellipses[what - 100]));
    }
    mixed.DropEmptyPlaces();
    ASSERT_EQ(mixed.Count(), 46u);
    for (const Extended jd : {2458000.5L, 2459034.5L /* NEOWISE near the Earth */, 2460676.5L}) {
        alone.CalculateAll(jd);
        mixed.SetKeepPositions(false);
        mixed.SetDate(jd);
        for (std::size_t i = 0; i < order.size(); ++i) {
            const TVector3 p = mixed.Position(i);
            if (order[i] >= 100) {
                EXPECT_EQ(p, alone.Position(order[i] - 100)) << i;
                continue;
            }
            const TCometLine& c = comets[order[i]];
            const Extended days = jd - c.Elements.Epoch;
            const TVector3 expected = testing::Independent(c.q, c.e, c.i, c.node, c.argPeri, days);
            EXPECT_LT(VectorLength(VectorSub(p, expected)), 1e-9L) << c.Name << " at JD " << static_cast<double>(jd);
        }
        // A pass over the blocks gives the same dots.
        TPositionBlock scratch;
        for (std::size_t b = 0; b < mixed.BlockCount(); ++b) {
            const TPositionBlock& block = mixed.BlockPositions(b, scratch);
            for (std::size_t j = 0; j < KeplerLanes && b * KeplerLanes + j < mixed.Count(); ++j)
                EXPECT_EQ((TVector3{block.X[j], block.Y[j], block.Z[j]}), mixed.Position(b * KeplerLanes + j));
        }
    }
}

// The positions of a whole list at jd, as CalculateAll gives them.
std::vector<TVector3> AllPositions(const TCatalogueBodies& bodies) {
    std::vector<TVector3> all;
    for (std::size_t i = 0; i < bodies.Count(); ++i) all.push_back(bodies.Position(i));
    return all;
}

TEST(CatalogueBodies, PositionsAtTheListsDateWhetherKeptComputedByAPassOrOnDemand) {
    TCatalogueBodies bodies;
    for (int k = 0; k < 45; ++k) bodies.Add(Orbit(1 + 0.05L * k, 0.02L * k, 3.0L * k, 7.0L * k, 11.0L * k, 13.0L * k));
    const Extended jd = 2459000.5L;
    bodies.CalculateAll(jd);
    ASSERT_TRUE(bodies.PositionsCurrent());
    const std::vector<TVector3> expected = AllPositions(bodies);

    for (const bool keep : {true, false}) {
        bodies.SetKeepPositions(keep);
        bodies.SetDate(jd - 40);
        EXPECT_FALSE(bodies.PositionsCurrent()) << keep;
        bodies.SetDate(jd);
        // Before any pass: computed on demand.
        EXPECT_EQ(AllPositions(bodies), expected) << keep;
        // A pass gives each block's positions, kept or not.
        for (std::size_t b = 0; b < bodies.BlockCount(); ++b) {
            TPositionBlock scratch;
            const TPositionBlock& at = bodies.BlockPositions(b, scratch);
            for (std::size_t j = 0; j < KeplerLanes && b * KeplerLanes + j < bodies.Count(); ++j) {
                const TVector3 p{at.X[j], at.Y[j], at.Z[j]};
                EXPECT_EQ(p, expected[b * KeplerLanes + j]) << keep;
            }
            EXPECT_EQ(&at == &scratch, !keep) << "kept in the list, else in the scratch block";
        }
        bodies.EndPass();
        EXPECT_EQ(bodies.PositionsCurrent(), keep);
        EXPECT_EQ(AllPositions(bodies), expected) << keep;
    }
    // A body added makes the kept positions stale.
    bodies.SetKeepPositions(true);
    bodies.CalculateAll(jd);
    bodies.Add(Orbit(2, 0.1L, 1, 2, 3, 4));
    EXPECT_FALSE(bodies.PositionsCurrent());
    EXPECT_EQ(bodies.Position(3), expected[3]);
}

}  // namespace
}  // namespace kestrane
