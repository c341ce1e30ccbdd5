// The bodies against an independent ephemeris: JPL's DE431 for the planets and
// the Moon, JPL's satellite ephemerides for the satellites (tests/data/reference,
// whose README gives frames, time scale and the accuracy the theories reach).
// The planets and satellites are computed as the engine computes them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/Mathematics.h"
#include "foundation/Matrices.h"
#include "model/Planet.h"

namespace kestrane {
namespace {

constexpr Extended kKmPerAU = 149597870.7L;
constexpr Extended kArcsec = 1 / 3600.0L;  // degrees

// The rows of a reference file: the date, the body's name, three numbers.
struct TReferenceRow {
    Extended JD;
    std::string Body;
    Extended A, B, C;
};

std::vector<TReferenceRow> ReadReference(const std::string& name) {
    std::ifstream in(std::string(KX_SOURCE_DIR) + "/tests/data/reference/" + name);
    std::vector<TReferenceRow> rows;
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream fields(line);
        TReferenceRow row;
        if (fields >> row.JD >> row.Body >> row.A >> row.B >> row.C) rows.push_back(row);
    }
    return rows;
}

// Angle between two directions, degrees.
Extended AngleBetween(const TVector3& a, const TVector3& b) {
    const TVector3 cross{a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
    return RadToDeg(std::atan2(VectorLength(cross), a.X * b.X + a.Y * b.Y + a.Z * b.Z));
}

// The worst angle of each body, as properties of the test in the XML report
// (--gtest_output=xml), so that the figures can be followed over time.
void RecordWorst(const std::map<std::string, Extended>& worst, const std::string& unit) {
    for (const auto& [body, angle] : worst) {
        std::ostringstream text;
        text.precision(3);
        text << static_cast<double>(angle);
        ::testing::Test::RecordProperty(body + "_worst_" + unit, text.str());
    }
}

// The nine planets with their satellites, as the engine holds them.
std::vector<std::unique_ptr<TPlanet>> PlanetsWithSatellites() {
    std::vector<std::unique_ptr<TPlanet>> planets;
    for (int i = 0; i < PlanetCount; ++i) planets.push_back(std::make_unique<TPlanet>(i, 0));
    planets[0]->Satellites.Add(std::make_unique<TEarthMoon>(planets[0].get(), 0));
    for (int id = 140; id <= 143; ++id)
        planets[4]->Satellites.Add(std::make_unique<TJupiterMoon>(id, planets[4].get(), 0));
    for (int id = 156; id <= 167; ++id)
        planets[5]->Satellites.Add(std::make_unique<TSaturnMoon>(id, planets[5].get(), 0));
    for (int id = 170; id <= 174; ++id)
        planets[6]->Satellites.Add(std::make_unique<TUranusMoon>(id, planets[6].get(), 0));
    return planets;
}

TEST(ReferencePositions, PlanetsAndTheMoonMatchDE431) {
    // Heliocentric planets and the geocentric Moon, ecliptic and equinox of
    // date with nutation: the direction within what the theories reach, the
    // distance within the same fraction (planets) or 10 km (the Moon).
    const std::map<std::string, Extended> limitArcsec = {
        {"Earth", 1},  {"Mercury", 1}, {"Venus", 1},   {"Mars", 1},   {"Jupiter", 1},
        {"Saturn", 1}, {"Uranus", 2},  {"Neptune", 6}, {"Pluto", 10}, {"Moon", 5},
    };
    const std::vector<TReferenceRow> rows = ReadReference("planets.csv");
    ASSERT_EQ(rows.size(), 300u);
    auto planets = PlanetsWithSatellites();
    std::map<std::string, Extended> worst;  // arcsec, reported in the XML output
    for (const TReferenceRow& row : rows) {
        ASSERT_TRUE(limitArcsec.count(row.Body)) << row.Body;
        const bool moon = row.Body == "Moon";
        TPlanet* planet = nullptr;
        for (const auto& p : planets)
            if (p->Name == (moon ? "Earth" : row.Body)) planet = p.get();
        ASSERT_NE(planet, nullptr) << row.Body;
        planet->Calculate(row.JD);
        const TAstronomialObject* body = moon ? static_cast<const TAstronomialObject*>(&planet->Satellites[0]) : planet;
        const TSpherical ours = body->GetPolar();
        const TSpherical theirs{DegToRad(row.A), DegToRad(row.B), row.C};
        const Extended angle = AngleBetween(SphericalToCartesian({ours.Lon, ours.Lat, 1}),
                                            SphericalToCartesian({theirs.Lon, theirs.Lat, 1})) /
                               kArcsec;
        const Extended limit = limitArcsec.at(row.Body);
        EXPECT_LT(angle, limit) << row.Body << " at JD " << row.JD << ": " << angle << " arcsec";
        if (moon) {
            EXPECT_NEAR(ours.R * kKmPerAU, row.C * kKmPerAU, 10) << "Moon at JD " << row.JD;
        } else {
            EXPECT_NEAR(ours.R / row.C, 1, DegToRad(limit * kArcsec)) << row.Body << " at JD " << row.JD;
        }
        worst[row.Body] = std::max(worst[row.Body], angle);
    }
    EXPECT_EQ(worst.size(), limitArcsec.size());
    RecordWorst(worst, "arcsec");
}

TEST(ReferencePositions, SatellitesMatchJPLSeenFromTheirPlanet) {
    // Planetocentric, ecliptic and mean equinox of date: the direction seen
    // from the planet within each theory's accuracy, the distance within 1%.
    struct TSatelliteLimit {
        int Planet, Id;
        Extended Degrees;
    };
    const std::map<std::string, TSatelliteLimit> satellites = {
        {"Io", {4, 140, 0.15L}},       {"Europa", {4, 141, 0.15L}}, {"Ganymede", {4, 142, 0.15L}},
        {"Callisto", {4, 143, 0.15L}}, {"Mimas", {5, 156, 5}},      {"Enceladus", {5, 157, 0.5L}},
        {"Tethys", {5, 158, 0.5L}},    {"Dione", {5, 161, 0.5L}},   {"Rhea", {5, 163, 0.5L}},
        {"Titan", {5, 164, 0.5L}},     {"Hyperion", {5, 165, 1}},   {"Iapetus", {5, 166, 0.5L}},
        {"Miranda", {6, 170, 0.5L}},   {"Ariel", {6, 171, 0.5L}},   {"Umbriel", {6, 172, 0.5L}},
        {"Titania", {6, 173, 0.5L}},   {"Oberon", {6, 174, 0.5L}},
    };
    const std::vector<TReferenceRow> rows = ReadReference("satellites.csv");
    ASSERT_EQ(rows.size(), 526u);
    auto planets = PlanetsWithSatellites();
    std::map<std::string, Extended> worst;  // degrees, reported in the XML output
    for (const TReferenceRow& row : rows) {
        ASSERT_TRUE(satellites.count(row.Body)) << row.Body;
        const TSatelliteLimit& s = satellites.at(row.Body);
        TPlanet& planet = *planets[static_cast<std::size_t>(s.Planet)];
        planet.Calculate(row.JD);
        const TSatellite* satellite = planet.FindSatellite(s.Id);
        ASSERT_NE(satellite, nullptr) << row.Body;
        const TVector3 ours = VectorScale(satellite->Position, kKmPerAU);
        const TVector3 theirs{row.A, row.B, row.C};
        const Extended angle = AngleBetween(ours, theirs);
        EXPECT_LT(angle, s.Degrees) << row.Body << " at JD " << row.JD << ": " << angle << " degrees";
        EXPECT_NEAR(VectorLength(ours) / VectorLength(theirs), 1, 0.01L) << row.Body << " at JD " << row.JD;
        worst[row.Body] = std::max(worst[row.Body], angle);
    }
    EXPECT_EQ(worst.size(), satellites.size());
    RecordWorst(worst, "degrees");
}

}  // namespace
}  // namespace kestrane
