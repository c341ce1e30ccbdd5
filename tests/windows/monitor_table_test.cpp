// The monitor's table: the body list, choosing, the five layouts, the near
// distance rule, the right-handed x, y, z and the number formats.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "ephemeris/PlanetPosition.h"
#include "foundation/Mathematics.h"
#include "foundation/Matrices.h"
#include "foundation/NumberText.h"
#include "model/SpacecraftFile.h"
#include "tests/support/CalendarDate.h"
#include "windows/MonitorTable.h"

namespace kestrane {
namespace {

using testing::Date;

// Checks TMonitorTable against a TSolarSystem: Refresh takes over the engine's bodies, Choose
// picks one by its text, and the rows, layout, height and view then describe that body. The
// fixture refreshes once for January 2003, so a test that changes the date, the centre or the
// bodies refreshes again before it reads the table. Choosing another body needs no refresh.
// Expected values are fixed texts or numbers taken from the engine and formatted the same way.
class MonitorTableTest : public ::testing::Test {
protected:
    MonitorTableTest() {
        engine.SetDate(Date(2003, 1, 5));
        table.Refresh(engine);
    }
    // at() throws when a layout has fewer rows than a test expects, so the test fails instead of
    // reading past the end.
    const std::string& Value(int row) const { return table.Rows().at(static_cast<std::size_t>(row)).Value; }
    const std::string& Label(int row) const { return table.Rows().at(static_cast<std::size_t>(row)).Label; }

    TSolarSystem engine;
    TMonitorTable table;
};

TEST(PeriodTextTest, YearsDaysHours) {
    // A year counts 365.25 days: 800 less 2 x 365.25 leaves 69.5, shown as 69 d 12 h. The year
    // part is dropped when it is zero, while days and hours stay even at zero. An infinite period
    // has no parts to show and gives "n.a.".
    const std::pair<Extended, const char*> cases[] = {
        {300, "300 d 0 h"},         {800, "2 y 69 d 12 h"},
        {365.25L, "1 y 0 d 0 h"},   {0.5L, "0 d 12 h"},
        {1.769137786L, "1 d 18 h"}, {1 - 1.0L / 86400 / 4, "1 d 0 h"},  // 59.75 s carry up to a whole day
        {1.0L / 0.0L, "n.a."},
    };
    for (const auto& [days, text] : cases) EXPECT_EQ(PeriodText(days), text) << static_cast<double>(days);
}

TEST_F(MonitorTableTest, StartsOnEarthWithPlanetLayout) {
    EXPECT_EQ(table.ChosenText(), "Earth");
    EXPECT_EQ(table.Layout(), TMonitorLayout::Planet);
    EXPECT_EQ(table.Rows().size(), 21u);  // the layout's 20 rows and Delta T
    // The heights in these tests fit 17 per row plus a fixed 52: 21 x 17 + 52 = 409 here, and 15
    // and 11 rows give the 307 and 239 expected for the Moon and the satellites.
    EXPECT_EQ(table.WindowHeight(), 409);
    EXPECT_EQ(table.Entries().size(), 28u);
    EXPECT_TRUE(table.Entries()[3].Indented);  // the Moon under the Earth
}

TEST_F(MonitorTableTest, PlanetRows) {
    table.Choose("mars");  // any letter case
    EXPECT_EQ(table.ChosenText(), "Mars");
    // The engine numbers the Earth 0, so Mars is 3 and Jupiter 4.
    const TPlanet& mars = *engine.Planet(3);
    EXPECT_EQ(Label(0), "ecliptical heliocentric pos. x [AU]");
    EXPECT_EQ(Value(0), FormatFixed(mars.Position.X, 12, 6));
    EXPECT_EQ(Value(1), FormatFixed(mars.Position.Y, 12, 6));
    EXPECT_EQ(Label(5), "heliocentric distance [AU]");
    EXPECT_EQ(Label(14), "elongation from sun (for centered obj.)");
    EXPECT_EQ(Value(14), "n.c.");  // the Sun is centred
    EXPECT_EQ(Value(17), "6.419E+23");
    EXPECT_EQ(Label(19), "solar flux [W/m^2]");
    EXPECT_NE(Value(3).find("\u00B0 "), std::string::npos);
    EXPECT_NE(Value(3).find("''"), std::string::npos);   // seconds shown
    EXPECT_EQ(Value(15).find("''"), std::string::npos);  // pole: minutes only
    // Moves the centre from the Sun to the Earth. Mars then has an elongation, while the Earth,
    // now the centre, has none.
    engine.SetCenterObject(0);
    table.Refresh(engine);
    EXPECT_NE(Value(14), "n.c.");
    table.Choose("Earth");
    EXPECT_EQ(Value(14), "n.c.");  // the centred body itself
    // A distance of 0 falls under the near rule, so label and value are in thousands of km, not
    // AU.
    EXPECT_EQ(Label(6), "distance from centered object [1000 km]");
    EXPECT_EQ(Value(6), "0");
}

TEST(MonitorTableAxes, XYZAreRightHandedInEveryLayout) {
    // The shown x and y give the shown longitude (atan2(y, x)); at J2000 the
    // Earth is at x = -0.18, y = +0.97 AU in every ephemeris. Satellites and
    // the Moon show their held y in km.
    TSolarSystem engine;
    engine.SetDate(Date(2000, 1, 1, 12));
    // The daily motion follows from the semi-major axis by Kepler's third law: 0.9856 degrees at 1
    // AU, divided by 2.77 to the power 1.5, is about 0.214 degrees. The date was set before this
    // body existed, so its position is calculated explicitly on the next line.
    TOrbitalElements el{2451545.0L, 10, 80, 150, 2.77L, 0.9856076686L / std::pow(2.77L, 1.5L), 0.08L, 260};
    engine.AsteroidsList.Add(std::make_unique<TAsteroid>("Body", el, 0x008080))->Calculate(engine.JD());
    TMonitorTable table;
    table.Refresh(engine);
    struct Case {
        const char* Entry;
        bool HasLongitude;
    };
    for (const Case c : {Case{"Earth", true}, Case{"Mars", true}, Case{"Body", true}, Case{"Moon", true},
                         Case{"Io (J I)", false}, Case{"Titania (U III)", false}}) {
        table.Choose(c.Entry);
        ASSERT_EQ(table.ChosenText(), c.Entry);
        const Extended x = std::stold(table.Rows()[0].Value), y = std::stold(table.Rows()[1].Value);
        if (c.HasLongitude) {
            const std::string shown = table.Rows()[3].Value;
            // Only the whole degrees before the degree sign are read; minutes and seconds are
            // dropped.
            const Extended degrees = std::stold(shown.substr(0, shown.find("\u00B0")));
            const Extended longitude = RadToDeg(Normalize2Pi(std::atan2(y, x)));
            // Dropping the minutes puts the difference between 0 and 1, and subtracting 0.5
            // centres it on zero; the extra 0.01 covers the rounding of the shown x and y. With
            // 123 shown and 123.7 computed the result is 0.2. remainder() handles the wrap: 0.002
            // against a shown 359 gives 1.002, not -358.998.
            EXPECT_LT(std::fabs(std::remainder(longitude - degrees, 360.0L) - 0.5L), 0.51L) << c.Entry;
        } else {
            // Satellites have no longitude to compare with. A y above 1000 proves the unit is km,
            // because in AU these orbits are far below 1.
            EXPECT_GT(std::fabs(y), 1000) << c.Entry;
        }
    }
    table.Choose("Earth");
    EXPECT_EQ(table.Rows()[1].Value.substr(0, 4), "0.96");
    table.Choose("Io (J I)");
    const TPlanet& jupiter = *engine.Planet(4);
    // The satellite's position is held in AU relative to its planet; 149597870 is the number of km
    // in one AU.
    EXPECT_EQ(table.Rows()[1].Value, FormatFixed(jupiter.Satellites[0].Position.Y * 149597870.0L, 10, 0));
}

TEST_F(MonitorTableTest, PlutosOrbitRowsShowItsOrbitOfTheDate) {
    // The osculating orbit from the planetary theory, not the fixed 1990 set
    // (a = 39.5430, e = 0.2490).
    table.Choose("Pluto");
    const TOrbitalElements orbit = PlanetOsculatingElements(8, engine.JD());
    EXPECT_EQ(Value(8), FormatFixed(orbit.SemiMajorAxis, 10, 4));
    EXPECT_EQ(Value(10), FormatFixed(orbit.Eccentricity, 10, 4));
    EXPECT_EQ(Value(9), PeriodText(360 / orbit.DailyMotion));
    // 1731.4815 is 149600000 / 86400 and turns AU per day into km per second.
    EXPECT_EQ(Value(7), FormatFixed(VectorLength(ElementsToVelocity(orbit, engine.JD())) * 1731.4815L, 10, 2));
    EXPECT_NE(Value(8), "39.5430");
    EXPECT_NE(Value(10), "0.2490");
}

TEST_F(MonitorTableTest, MoonRows) {
    table.Choose("Moon");
    EXPECT_EQ(table.Layout(), TMonitorLayout::Moon);
    ASSERT_EQ(table.Rows().size(), 15u);
    EXPECT_EQ(table.WindowHeight(), 307);
    EXPECT_EQ(Label(5), "geocentric distance [km]");
    const Extended km = std::stold(Value(5));
    // The limits enclose the Moon's distance from perigee to apogee, so the check holds for any
    // date.
    EXPECT_GT(km, 356000);
    EXPECT_LT(km, 407000);
    // This is the sidereal month of about 27.3 days, not the 29.5 days from one new moon to the
    // next.
    EXPECT_EQ(Value(7), "27 d 7 h");
    EXPECT_EQ(Value(12), "7.350E+22");
    EXPECT_EQ(Value(13), "3476");
}

TEST_F(MonitorTableTest, SatelliteRows) {
    table.Choose("Io (J I)");
    EXPECT_EQ(table.Layout(), TMonitorLayout::Satellite);
    ASSERT_EQ(table.Rows().size(), 11u);
    EXPECT_EQ(table.WindowHeight(), 239);
    EXPECT_EQ(Label(3), "planetocentric distance [km]");
    const Extended km = std::stold(Value(3));
    // The distance of the date swings around the 422000 of row 4. An eccentricity of 0.004 moves
    // it by about 1700 km, well inside these limits.
    EXPECT_GT(km, 415000);
    EXPECT_LT(km, 430000);
    EXPECT_EQ(Value(4), "422000");
    EXPECT_EQ(Value(5), "1 d 18 h");
    EXPECT_EQ(Value(6), "0.004");
    EXPECT_EQ(Label(7), "mean orbital inclination to planetary equ.");
    // Phoebe changes two labels: its period is marked retrograde and its inclination refers to the
    // ecliptic. The period below adds up to 365.25 + 185.25 = 550.5 days.
    table.Choose("Phoebe (S IX)");
    EXPECT_EQ(Label(5), "mean orbital period (retrograde)");
    EXPECT_EQ(Label(7), "mean orbital inclination to ecliptic");
    EXPECT_EQ(Value(5), "1 y 185 d 6 h");
}

TEST_F(MonitorTableTest, MinorBodiesNearDistanceAndListRules) {
    // A body 0.05 AU from the Earth, and one 0.07 AU from it.
    engine.SetCenterObject(0);
    const TVector3 earth = engine.Planet(0)->Position;
    auto add = [&](const char* name, Extended offset) {
        // The epoch is the engine's own date, which makes the age of the elements 0 days. 360 /
        // 0.9856076686 is about 365.257 days, hence the period of 1 y 0 d 0 h.
        TOrbitalElements el{engine.JD(), 0, 0, 0, 1, 0.9856076686L, 0, 0};
        auto* body = engine.AsteroidsList.Add(std::make_unique<TAsteroid>(name, el, 0x008080));
        body->Calculate(engine.JD());
        // Must follow Calculate, which sets the position from the elements and would undo the
        // exact offset from the Earth.
        body->Position = {earth.X + offset, earth.Y, earth.Z};
    };
    add("Near", 0.05L);
    add("Far", 0.07L);
    table.Refresh(engine);
    ASSERT_EQ(table.Entries().size(), 30u);
    // Refresh recomputes nothing, so the positions set above are shown.
    table.Choose("Near");
    EXPECT_EQ(table.Layout(), TMonitorLayout::MinorBody);
    EXPECT_EQ(table.Rows().size(), 19u);  // 16, the motion, the elements' epoch and Delta T
    EXPECT_EQ(Label(16), "motion");
    EXPECT_EQ(Value(16), "two-body (orbit of the elements)");
    EXPECT_EQ(Label(17), "elements epoch (age)");
    EXPECT_TRUE(Value(17).ends_with(" (0 days)")) << Value(17);  // elements of the date shown
    EXPECT_EQ(Label(6), "distance from centered object [1000 km]");
    // 0.05 x 149597870 km is 7479893.5 km, or 7480 in thousands. The body at 0.07 AU is already
    // beyond the near rule and stays in AU.
    EXPECT_EQ(Value(6), "7480");
    EXPECT_EQ(Label(8), "semi major axis [AU]");
    EXPECT_EQ(Value(9), "1 y 0 d 0 h");
    table.Choose("Far");
    EXPECT_EQ(Label(6), "distance from centered object [AU]");
    EXPECT_EQ(Value(6), "0.070000");

    // In 2051 minor bodies are no longer listed. Both entries go, and the choice of "Far" falls
    // back to the Earth.
    engine.SetDate(Date(2051, 1, 1));
    table.Refresh(engine);
    EXPECT_EQ(table.Entries().size(), 28u);
    EXPECT_EQ(table.ChosenText(), "Earth");
}

TEST_F(MonitorTableTest, SpacecraftWithoutDataForTheDate) {
    TSpacecraftFileData data;
    data.Name = "Probe";
    data.LaunchDate = "1977/09/05";
    // The track covers 100 days from 1968/05/24, far from the fixture's 2003. Row 7 comes from
    // this start and row 9 from LaunchDate, so the two dates need not agree.
    data.Track.Start = 2440000.5L;
    data.Track.End = 2440100.5L;
    data.Track.Points = {{2440000.5L, {1, 0, 0}}, {2440100.5L, {2, 0, 0}}};
    engine.SpacecraftsList.Add(std::make_unique<TSpacecraft>(data, "probe.spc", 0x808080));
    engine.Recalculate();
    table.Refresh(engine);
    table.Choose("Probe");
    EXPECT_EQ(table.Layout(), TMonitorLayout::Spacecraft);
    ASSERT_EQ(table.Rows().size(), 11u);
    for (int row = 0; row < 7; ++row) EXPECT_EQ(Value(row), "not available");
    EXPECT_EQ(Label(7), "first data available");
    EXPECT_EQ(Value(7), "1968/05/24");
    EXPECT_EQ(Value(9), "1977/09/05");

    // "Show" leaves the view alone and says why.
    EXPECT_FALSE(table.ShowView().has_value());
    EXPECT_EQ(table.NoViewReason(), "The spacecraft Probe has no position at this date.");
    // Eight days into the track, so a position exists and the reason for refusing a view must be
    // cleared.
    engine.SetDate(Date(1968, 6, 1));
    table.Refresh(engine);
    EXPECT_TRUE(table.ShowView().has_value()) << "within its data";
    EXPECT_EQ(table.NoViewReason(), "");
}

TEST_F(MonitorTableTest, NamesThatDifferInCaseOnlyAreTwoBodies) {
    // The add rule keeps both; the monitor shows each of them.
    const TVector3 far{3, 0, 0}, near{1.5, 0, 0};
    for (const auto& [name, position] : {std::pair{"(4) Vesta", far}, std::pair{"(4) vesta", near}}) {
        TOrbitalElements el{engine.JD(), 0, 0, 0, 2.36L, 0.27L, 0.09L, 0};
        engine.AsteroidsList.Add(std::make_unique<TAsteroid>(name, el, 0x008080))->Position = position;
    }
    table.Refresh(engine);
    // The exact spelling has to win over a match that ignores case, or the earlier "(4) Vesta"
    // would be found instead.
    table.Choose("(4) vesta");
    EXPECT_EQ(table.ChosenText(), "(4) vesta");
    EXPECT_EQ(Value(5), "1.500000");
    table.Choose("(4) Vesta");
    EXPECT_EQ(table.ChosenText(), "(4) Vesta");
    EXPECT_EQ(Value(5), "3.000000");
    table.Choose("(4) VESTA");  // typed: the first that differs only in case
    EXPECT_EQ(table.ChosenText(), "(4) Vesta");
}

TEST_F(MonitorTableTest, UnknownTextShowsTheEarth) {
    table.Choose("Vulcan");
    EXPECT_EQ(table.ChosenText(), "Earth");
    EXPECT_EQ(table.Layout(), TMonitorLayout::Planet);
}

}  // namespace
}  // namespace kestrane

namespace kestrane {
namespace {

TEST_F(MonitorTableTest, ShowViewPerKindOfBody) {
    table.Choose("Jupiter");
    auto view = table.ShowView();
    ASSERT_TRUE(view.has_value());
    // A planet is shown with the Sun, number 9, in the centre and a width of 1.2 times its orbit's
    // radius. For Jupiter that is about 6.24 AU, and 15 x ln(6.24 / 0.003), cut to an integer,
    // gives slider position 114.
    EXPECT_EQ(view->CenterObject, 9);
    EXPECT_NEAR(static_cast<double>(view->Dim), 1.2 * 5.2026, 0.01);
    EXPECT_EQ(view->DimPosition, static_cast<int>(15 * std::log(static_cast<double>(view->Dim) / 0.003)));
    table.Choose("Titan (S VI)");
    view = table.ShowView();
    // A satellite is shown around its planet, Saturn being number 5, with 1.2 times its orbit's
    // radius converted from km to AU.
    EXPECT_EQ(view->CenterObject, 5);
    EXPECT_NEAR(static_cast<double>(view->Dim), 1.2 * 1221830 / 149597870.0, 1e-9);
    // A table that was never refreshed has no body to show, so it offers no view.
    EXPECT_FALSE(TMonitorTable().ShowView().has_value());
}

}  // namespace
}  // namespace kestrane
