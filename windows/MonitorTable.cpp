/*
 * Turns the body chosen from a list into rows of label and value text. Refresh takes the engine,
 * rebuilds the entries behind the fixed ones and calls Choose, which finds an entry by its text
 * and has the rows filled. ChosenBody maps the entry's index back to an engine object, whose
 * dynamic type decides the layout and the method that fills it. Those methods address rows by
 * number, so the label arrays and the row numbers have to change together. The engine is kept as a
 * pointer and must stay alive while the table is used; before the first Refresh the rows hold
 * labels only.
 */
#include "windows/MonitorTable.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "ephemeris/Conics.h"
#include "ephemeris/DeltaT.h"
#include "ephemeris/Elements.h"
#include "ephemeris/Frames.h"
#include "ephemeris/Poles.h"
#include "foundation/Angles.h"
#include "foundation/Constants.h"
#include "foundation/Errors.h"
#include "foundation/Mathematics.h"
#include "foundation/Matrices.h"
#include "foundation/NumberText.h"
#include "foundation/Text.h"
#include "model/ElementsAge.h"

namespace kestrane {

namespace {

constexpr Extended KmPerAU = AstronomicalUnitKmIau1976;
constexpr Extended VelocityFactor = 1731.4815L;          // AU per day to km/s
constexpr Extended SolarFluxAt1AU = 1374;                // W/m^2
// Below this distance SetDistanceRow changes from AU to thousands of kilometres.
constexpr Extended NearDistance = 0.06684587153547039L;  // 10 million km in AU
constexpr int PhoebeId = 167;
constexpr const char* NotAvailable = "n.a.";
constexpr int RowHeight = 16;  // pixels

// The fixed entries: text, planet index, position in the planet's
// Satellites (-1 for the planet itself).
struct TFixedEntry {
    const char* Text;
    int Planet;
    int Satellite;
};
// The third number has to follow the order of the planet's Satellites: Dione is 5 and Rhea 7, as
// the positions between them are not offered here. The number of entries must match
// FixedEntryCount, since a missing one would leave a null Text.
constexpr TFixedEntry FixedEntries[TMonitorTable::FixedEntryCount] = {
    {"Mercury", 1, -1},
    {"Venus", 2, -1},
    {"Earth", 0, -1},
    {"Moon", 0, 0},
    {"Mars", 3, -1},
    {"Jupiter", 4, -1},
    {"Io (J I)", 4, 0},
    {"Europa (J II)", 4, 1},
    {"Ganymede (J III)", 4, 2},
    {"Callisto (J IV)", 4, 3},
    {"Saturn", 5, -1},
    {"Mimas (S I)", 5, 0},
    {"Enceladus (S II)", 5, 1},
    {"Tethys (S III)", 5, 2},
    {"Dione (S IV)", 5, 5},
    {"Rhea (S V)", 5, 7},
    {"Titan (S VI)", 5, 8},
    {"Hyperion (S VII)", 5, 9},
    {"Iapetus (S VIII)", 5, 10},
    {"Phoebe (S IX)", 5, 11},
    {"Uranus", 6, -1},
    {"Miranda (U V)", 6, 0},
    {"Ariel (U I)", 6, 1},
    {"Umbriel (U II)", 6, 2},
    {"Titania (U III)", 6, 3},
    {"Oberon (U IV)", 6, 4},
    {"Neptune", 7, -1},
    {"Pluto", 8, -1},
};
// Index of "Earth" in FixedEntries, which Choose falls back to; it has to follow when entries are
// inserted before it.
constexpr int EarthEntry = 2;

// The first seven rows also serve the spacecraft layout and the first eight the minor bodies, so a
// row inserted there shifts all three layouts.
const char* const PlanetLabels[] = {
    "ecliptical heliocentric pos. x [AU]",
    "ecliptical heliocentric pos. y [AU]",
    "ecliptical heliocentric pos. z [AU]",
    "ecliptical heliocentric longitude",
    "ecliptical heliocentric latitude",
    "heliocentric distance [AU]",
    "distance from centered object [AU]",
    "orbital velocity [km/s]",
    "mean semi major axis [AU]",
    "mean orbital period",
    "mean eccentricity of orbit",
    "mean orbital inclination",
    "mean longitude of asc. node",
    "mean longitude of perihelion",
    "elongation from sun (for centered obj.)",
    "ecliptical longitude of north pole",
    "ecliptical latitude of north pole",
    "mass [kg]",
    "diameter [km]",
    "solar flux [W/m^2]",
};

// These follow the eight rows taken from PlanetLabels, so they start at row 8 and the solar flux
// is row 15. Up to the elongation in row 14 they line up with the planet layout, which lets
// FillOrbitRows fill both.
const char* const MinorBodyLabels[] = {
    "semi major axis [AU]",
    "orbital period",
    "eccentricity of orbit",
    "orbital inclination",
    "longitude of asc. node",
    "longitude of perihelion",
    "elongation from sun (for centered obj.)",
    "solar flux [W/m^2]",
};

const char* const SatelliteLabels[] = {
    "ecliptical planetocentric pos. x [km]",
    "ecliptical planetocentric pos. y [km]",
    "ecliptical planetocentric pos. z [km]",
    "planetocentric distance [km]",
    "mean semi major axis [km]",
    "mean orbital period",
    "mean eccentricity of orbit",
    "mean orbital inclination to planetary equ.",
    "mass [kg]",
    "diameter [km]",
};

const char* const MoonLabels[] = {
    "ecliptical geocentric pos. x [km]",
    "ecliptical geocentric pos. y [km]",
    "ecliptical geocentric pos. z [km]",
    "ecliptical geocentric longitude",
    "ecliptical geocentric latitude",
    "geocentric distance [km]",
    "mean semi major axis [km]",
    "mean orbital period",
    "mean eccentricity of orbit",
    "mean orbital inclination to ecliptic",
    "mean longitude of asc. node",
    "mean longitude of perigee",
    "mass [kg]",
    "diameter [km]",
};

// The array is taken by reference so that its length N is deduced; a label added to an array
// becomes a row without a count to adjust.
template <std::size_t N>
std::vector<TMonitorRow> RowsWithLabels(const char* const (&labels)[N]) {
    std::vector<TMonitorRow> rows;
    for (const char* label : labels) rows.push_back({label, ""});
    return rows;
}

}  // namespace

// Splits a length in days into Julian years, days and whole hours. The hours are cut off, not
// rounded: 400.5 days leave 35.25 after one year and give "1 y 35 d 6 h".
std::string PeriodText(Extended days) {
    // A body without an elliptic orbit has no period (daily motion 0 or a bad value).
    if (!std::isfinite(days) || days < 0 || days > 1e12L) return NotAvailable;
    // The limit of 1e12 days above also keeps this conversion to an integer within range.
    const auto years = static_cast<long long>(days / DaysPerJulianYear);
    const Extended rest = days - DaysPerJulianYear * years;
    long long d = static_cast<long long>(rest);
    Extended fraction = 24 * (rest - d);
    long long h = static_cast<long long>(fraction);
    fraction = 60 * (fraction - h);
    long long m = static_cast<long long>(fraction);
    const long long s = RoundHalfEven(60 * (fraction - m));
    // Minutes and seconds are not shown; they only carry a value just short of a full hour
    // upwards. For 1.99999999 days the split gives 1 d 23 h 59 m and 60 s after rounding, so the
    // carries run through and the text is "2 d 0 h".
    if (s >= 60) ++m;
    if (m >= 60) ++h;
    if (h >= 24) {
        h -= 24;
        ++d;
    }
    std::string text;
    if (years > 0) text = std::to_string(years) + " y ";
    return text + std::to_string(d) + " d " + std::to_string(h) + " h";
}

TMonitorTable::TMonitorTable() {
    // The second value marks the satellites among the entries.
    for (const auto& entry : FixedEntries) entries_.push_back({entry.Text, entry.Satellite >= 0});
    rows_ = RowsWithLabels(PlanetLabels);
}

int TMonitorTable::WindowHeight() const {
    // Each layout's rows, 16 pixels each, and the frame; the rows of Delta T
    // (every layout) and of the motion and the elements' epoch (minor bodies)
    // included.
    switch (layout_) {
        case TMonitorLayout::Planet: return 393 + RowHeight;
        case TMonitorLayout::MinorBody: return 325 + 3 * RowHeight;
        case TMonitorLayout::Moon: return 291 + RowHeight;
        // The satellite and the spacecraft layouts share one height, as both have ten rows before
        // that of delta T.
        default: return 223 + RowHeight;
    }
}

void TMonitorTable::Refresh(const TSolarSystem& engine) {
    engine_ = &engine;
    // The choice is carried over by its text, because the indices behind the fixed entries shift
    // when spacecraft or minor bodies come or go. If the body is gone, Choose turns to the Earth.
    const std::string remembered = chosenText_;
    // Cuts the list back to the fixed entries, which stay the only ones while the engine cannot
    // show objects.
    entries_.resize(FixedEntryCount);
    spacecraftEntries_ = 0;
    if (engine.CanShowObjects()) {
        // Spacecraft come first, then minor bodies, and their number is kept: ChosenBody relies on
        // both to tell which list an index belongs to.
        for (const auto& spacecraft : engine.SpacecraftsList) {
            entries_.push_back({spacecraft->Name, false});
            ++spacecraftEntries_;
        }
        for (const auto& body : engine.AsteroidsList) entries_.push_back({body->Name, false});
    }
    Choose(remembered);
}

void TMonitorTable::Choose(std::string_view text) {
    // The exact name first: the add rule tells "(4) Vesta" from "(4) vesta",
    // and so does the list. A text typed in another letter case finds the
    // first entry that differs only so.
    const auto find = [&](auto same) {
        // The first match wins, so of several entries with the same text the first one is chosen.
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (same(entries_[i].Text, text)) return static_cast<int>(i);
        return -1;
    };
    chosenIndex_ = find([](const std::string& entry, std::string_view t) { return entry == t; });
    if (chosenIndex_ < 0)
        chosenIndex_ = find([](const std::string& entry, std::string_view t) { return SameText(entry, t); });
    if (chosenIndex_ < 0) chosenIndex_ = EarthEntry;
    // Keeps the spelling of the entry found, not the text passed in, so the next Refresh finds it
    // by its exact name.
    chosenText_ = entries_[static_cast<std::size_t>(chosenIndex_)].Text;
    FillValues();
}

std::string TMonitorTable::Fixed(Extended x, int precision, int digits) const {
    return FormatFixed(x, precision, digits, DecimalSeparator);
}

std::string TMonitorTable::Exponent(Extended x) const {
    return FormatExponent(x, 4, 2, DecimalSeparator);
}

// Takes radians; elements kept in degrees go through DegToRad before they come here.
std::string TMonitorTable::Angle(Extended radians, int precision) const {
    return AngleToStr(RadToDMS(radians), precision, DecimalSeparator);
}

// Needs engine_ to be set, which the callers check first. Indices behind the fixed entries count
// through the spacecraft and then the minor bodies: with 28 fixed entries and two spacecraft,
// index 31 is 3 behind the fixed ones and so position 1 in AsteroidsList.
const TAstronomialObject* TMonitorTable::ChosenBody() const {
    const auto& engine = *engine_;
    const auto index = static_cast<std::size_t>(chosenIndex_);
    const TAstronomialObject* body = nullptr;
    if (index < FixedEntryCount) {
        const TFixedEntry& entry = FixedEntries[index];
        const TPlanet* planet = engine.Planet(entry.Planet);
        if (planet != nullptr && entry.Satellite >= 0) {
            const auto position = static_cast<std::size_t>(entry.Satellite);
            // A satellite the planet does not have gives null here and so the Earth at the end.
            body = position < planet->Satellites.Count() ? &planet->Satellites[position] : nullptr;
        } else {
            body = planet;
        }
    } else {
        const std::size_t later = index - FixedEntryCount;
        // The engine's list may have become shorter since Refresh counted it. Such an index goes
        // on to the next test, where the unsigned subtraction wraps to a huge number and fails
        // too, so the Earth is returned.
        if (later < spacecraftEntries_ && later < engine.SpacecraftsList.Count()) {
            body = &engine.SpacecraftsList[later];
        } else if (later - spacecraftEntries_ < engine.AsteroidsList.Count()) {
            body = &engine.AsteroidsList[later - spacecraftEntries_];
        }
    }
    // A position beyond both lists gives the Earth.
    return body != nullptr ? body : engine.Planet(0);
}

namespace {

// A spacecraft outside its data stands at the zero position.
bool HasNoPosition(const TSpacecraft& spacecraft) {
    // 1e-10 AU is about 15 metres, which leaves room for rounding without taking in a real
    // heliocentric position.
    return VectorLength(spacecraft.Position) < 1e-10L;
}

}  // namespace

// An empty result means that the body can be shown; ShowView relies on this.
std::string TMonitorTable::NoViewReason() const {
    if (engine_ == nullptr) return "There is nothing to show.";
    if (const auto* spacecraft = dynamic_cast<const TSpacecraft*>(ChosenBody());
        spacecraft && HasNoPosition(*spacecraft))
        return "The spacecraft " + spacecraft->Name + " has no position at this date.";
    return {};
}

std::optional<TMonitorTable::TShowView> TMonitorTable::ShowView() const {
    if (engine_ == nullptr || !NoViewReason().empty()) return std::nullopt;
    const TAstronomialObject* body = ChosenBody();
    TShowView view;
    if (const auto* planet = dynamic_cast<const TPlanet*>(body)) {
        // Planets get the mean semi-major axis plus a fifth, so the size does not change with the
        // planet's place on its orbit.
        view.Dim = 1.2L * planet->MeanSemiMajorAxis();
    } else if (const auto* satellite = dynamic_cast<const TSatellite*>(body)) {
        // A satellite is viewed from its planet. Its semi-major axis is in kilometres, hence the
        // division, while the other sizes here are already in AU.
        view.CenterObject = satellite->Planet != nullptr ? satellite->Planet->Id : SunCenter;
        view.Dim = 1.2L * satellite->SemiMajorAxis / KmPerAU;
    } else if (body != nullptr) {
        // The remaining bodies may have no closed orbit, so their present distance from the origin
        // sets the size.
        view.Dim = 1.4L * VectorLength(body->Position);
    }
    // A logarithmic scale that starts at 0.003 AU. A planet at 1 AU has Dim 1.2, and 15 * ln(400)
    // = 89.87 gives position 89; sizes below 0.003 give negative values. Zero or less never
    // reaches the logarithm.
    const Extended position = view.Dim > 0 ? 15 * std::log(view.Dim / 0.003L) : 0;
    view.DimPosition = std::isfinite(position) ? static_cast<int>(position) : 0;
    return view;
}

void TMonitorTable::FillValues() {
    if (engine_ == nullptr) return;
    // This comes first because the layouts replace all rows; a delta T row added earlier would be
    // lost.
    FillBodyValues();
    // The time scale of every position shown.
    const Extended deltaT = engine_->ApplyDeltaT() ? engine_->AppliedDeltaT() : DeltaTSeconds(engine_->UniversalJD());
    rows_.push_back({"delta T = TT - UT [s]", Fixed(deltaT, 10, 1) + (engine_->ApplyDeltaT() ? "" : " (not applied)")});
}

void TMonitorTable::FillBodyValues() {
    const TAstronomialObject* body = ChosenBody();
    // The first cast that succeeds decides, so a derived type has to be tested before its base
    // class, or it would get the layout of the base.
    if (const auto* planet = dynamic_cast<const TPlanet*>(body)) {
        FillPlanet(*planet);
    } else if (const auto* moon = dynamic_cast<const TEarthMoon*>(body)) {
        FillMoon(*moon);
    } else if (const auto* satellite = dynamic_cast<const TSatellite*>(body)) {
        FillSatellite(*satellite);
    } else if (const auto* spacecraft = dynamic_cast<const TSpacecraft*>(body)) {
        FillSpacecraft(*spacecraft);
    } else if (const auto* minor = dynamic_cast<const TOEObject*>(body)) {
        FillMinorBody(*minor);
    }
}

// Label and value are set together so that the unit matches the number: 0.05 AU shows as 7480
// under "[1000 km]".
void TMonitorTable::SetDistanceRow(int row, const std::string& what, Extended distance) {
    auto& cell = rows_[static_cast<std::size_t>(row)];
    if (distance < NearDistance) {
        cell.Label = what + " [1000 km]";
        cell.Value = Fixed(distance * KmPerAU / 1000, 6, 0);
    } else {
        cell.Label = what + " [AU]";
        cell.Value = Fixed(distance, 12, 6);
    }
}

// Fills rows 0 to 6, which the planet, minor-body and spacecraft layouts have in common. The
// position is in AU; the caller passes the matching polar form and the precision of the angles.
void TMonitorTable::FillHeliocentricRows(const TVector3& position, const TSpherical& polar, int anglePrecision) {
    rows_[0].Value = Fixed(position.X, 12, 6);
    rows_[1].Value = Fixed(position.Y, 12, 6);
    rows_[2].Value = Fixed(position.Z, 12, 6);
    rows_[3].Value = Angle(Normalize2Pi(polar.Lon), anglePrecision);
    rows_[4].Value = Angle(NormalizePi(polar.Lat), anglePrecision);
    SetDistanceRow(5, "heliocentric distance", VectorLength(position));
    SetDistanceRow(6, "distance from centered object", engine_->DistanceFromCenter(position));
}

namespace {

// Orbital speed in km/s; none for an element set that no conic motion can move.
bool OrbitalSpeed(const TOrbitalElements& elements, Extended jd, Extended& speed) {
    // False leaves speed untouched, and the caller then shows "n.a."; a failure inside the conic
    // motion ends the same way through the catch.
    if (!IsConic(elements)) return false;
    try {
        TVector3 position, velocity;
        ConicState(elements, jd, position, velocity);
        // The velocity is in AU per day: 0.0172 for a body on an orbit like the Earth's gives
        // about 29.8 km/s.
        speed = VectorLength(velocity) * VelocityFactor;
        return true;
    } catch (const EMathError&) {
        return false;
    }
}

std::string FluxText(const TVector3& position, char separator) {
    const Extended r = VectorLength(position);
    // A body at the origin would divide by zero. Otherwise the flux falls with the square of the
    // distance, for example 343.5 at 2 AU.
    if (r == 0) return NotAvailable;
    return FormatFixed(SolarFluxAt1AU / (r * r), 10, 2, separator);
}

}  // namespace

// Rows 7 to 14 of the planet and minor-body layouts: speed, the element set
// (its angles at the layout's precision) and the elongation.
void TMonitorTable::FillOrbitRows(const TOrbitalElements& e, const TVector3& position, int anglePrecision) {
    Extended speed = 0;
    rows_[7].Value = OrbitalSpeed(e, engine_->JD(), speed) ? Fixed(speed, 10, 2) : NotAvailable;
    rows_[8].Value = Fixed(e.SemiMajorAxis, 10, 4);
    // An open orbit (e >= 1) has no period.
    rows_[9].Value = e.Eccentricity < 1 ? PeriodText(360 / e.DailyMotion) : NotAvailable;
    rows_[10].Value = Fixed(e.Eccentricity, 10, 4);
    rows_[11].Value = Angle(DegToRad(e.Inclination), anglePrecision);
    rows_[12].Value = Angle(DegToRad(e.Node), anglePrecision);
    rows_[13].Value = Angle(DegToRad(e.Perihelion), anglePrecision);
    const Extended elongation = engine_->Elongation(position);
    // The engine returns exactly -99 where it has no elongation to give, so this is tested before
    // the number is formatted as an angle.
    rows_[14].Value = elongation == -99 ? "n.c." : Angle(elongation, 0);
}

void TMonitorTable::FillPlanet(const TPlanet& planet) {
    layout_ = TMonitorLayout::Planet;
    // The rows are rebuilt on every fill, since the previous body may have had another layout or
    // other units in its distance labels.
    rows_ = RowsWithLabels(PlanetLabels);
    FillHeliocentricRows(planet.Position, planet.GetPolar(), 1);
    FillOrbitRows(planet.Elements, planet.Position, 1);
    TSpherical s;
    // The pole comes in equatorial coordinates and is turned to the ecliptic, which the labels of
    // rows 15 and 16 promise. The polar form written to s is not needed.
    const TVector3 pole = EquatorialToEclipticVector(PoleAtDate(planet.Id, s, engine_->JD()));
    const TSpherical poleDirection = CartesianToSpherical(pole);
    rows_[15].Value = Angle(Normalize2Pi(poleDirection.Lon), 0);
    rows_[16].Value = Angle(poleDirection.Lat, 0);
    rows_[17].Value = Exponent(planet.Mass);
    // The diameter of a planet is kept in AU, unlike that of the satellites, which is shown
    // without conversion.
    rows_[18].Value = Fixed(planet.Diameter * KmPerAU, 6, 0);
    rows_[19].Value = FluxText(planet.Position, DecimalSeparator);
}

void TMonitorTable::FillMinorBody(const TOEObject& body) {
    layout_ = TMonitorLayout::MinorBody;
    rows_ = RowsWithLabels(PlanetLabels);
    // Keeps the rows up to the orbital velocity; the labels that follow replace the "mean" ones of
    // the planets.
    rows_.resize(8);
    for (const char* label : MinorBodyLabels) rows_.push_back({label, ""});
    FillHeliocentricRows(body.Position, body.GetPolar(), 0);
    // The orbit of the date: for a perturbed body its osculating orbit.
    FillOrbitRows(body.OrbitElements(), body.Position, 0);
    rows_[15].Value = FluxText(body.Position, DecimalSeparator);
    // A body that is not a TAsteroid counts as moved by two-body motion.
    const auto* minor = dynamic_cast<const TAsteroid*>(&body);
    rows_.push_back({"motion", minor != nullptr && minor->MovedPerturbed() ? "perturbed (osculating orbit of the date)"
                                                                           : "two-body (orbit of the elements)"});
    // The epoch of the body's own elements (not of the osculating orbit) and
    // how far the date lies from it.
    rows_.push_back({"elements epoch (age)", ElementsEpochText(body.Elements.Epoch, engine_->JD())});
}

void TMonitorTable::FillSatellite(const TSatellite& satellite) {
    layout_ = TMonitorLayout::Satellite;
    rows_ = RowsWithLabels(SatelliteLabels);
    // This satellite's inclination refers to the ecliptic instead of the planet's equator, so the
    // label changes while the value is filled like the others.
    if (satellite.Id == PhoebeId) {
        rows_[5].Label = "mean orbital period (retrograde)";
        rows_[7].Label = "mean orbital inclination to ecliptic";
    }
    // Position and planetocentric distance are in AU and are converted; semi-major axis and
    // diameter are already in kilometres.
    rows_[0].Value = Fixed(satellite.Position.X * KmPerAU, 10, 0);
    rows_[1].Value = Fixed(satellite.Position.Y * KmPerAU, 10, 0);
    rows_[2].Value = Fixed(satellite.Position.Z * KmPerAU, 10, 0);
    rows_[3].Value = Fixed(satellite.PlanetocentricDistance() * KmPerAU, 9, 0);
    rows_[4].Value = Fixed(satellite.SemiMajorAxis, 10, 0);
    rows_[5].Value = PeriodText(satellite.Period);
    rows_[6].Value = Fixed(satellite.Eccentricity, 10, 3);
    rows_[7].Value = Angle(DegToRad(satellite.Inclination), 0);
    rows_[8].Value = Exponent(satellite.Mass);
    rows_[9].Value = Fixed(satellite.Diameter, 10, 0);
}

void TMonitorTable::FillMoon(const TEarthMoon& moon) {
    layout_ = TMonitorLayout::Moon;
    rows_ = RowsWithLabels(MoonLabels);
    const TSpherical polar = moon.GetPolar();
    rows_[0].Value = Fixed(moon.Position.X * KmPerAU, 10, 0);
    rows_[1].Value = Fixed(moon.Position.Y * KmPerAU, 10, 0);
    rows_[2].Value = Fixed(moon.Position.Z * KmPerAU, 10, 0);
    rows_[3].Value = Angle(Normalize2Pi(polar.Lon), 1);
    rows_[4].Value = Angle(NormalizePi(polar.Lat), 1);
    rows_[5].Value = Fixed(moon.PlanetocentricDistance() * KmPerAU, 9, 0);
    rows_[6].Value = Fixed(moon.SemiMajorAxis, 10, 0);
    rows_[7].Value = PeriodText(moon.Period);
    rows_[8].Value = Fixed(moon.Eccentricity, 10, 3);
    rows_[9].Value = Angle(DegToRad(moon.Inclination), 1);
    rows_[10].Value = Angle(DegToRad(moon.Node), 1);
    rows_[11].Value = Angle(DegToRad(moon.Perigee), 1);
    rows_[12].Value = Exponent(moon.Mass);
    rows_[13].Value = Fixed(moon.Diameter, 10, 0);
}

void TMonitorTable::FillSpacecraft(const TSpacecraft& spacecraft) {
    layout_ = TMonitorLayout::Spacecraft;
    rows_ = RowsWithLabels(PlanetLabels);
    rows_.resize(7);
    // Rows 7 to 9 are added before the position is tested, so the span of the data can still be
    // read when the date lies outside it.
    rows_.push_back({"first data available", DateText(JDToDateRec(0, spacecraft.Track.Start))});
    rows_.push_back({"last data available", DateText(JDToDateRec(0, spacecraft.Track.End))});
    rows_.push_back({"was launched on", spacecraft.LaunchDate});
    // The stored position is tested, not the converted one below, because the zero position is the
    // mark for missing data.
    if (HasNoPosition(spacecraft)) {
        for (int row = 0; row < 7; ++row) rows_[static_cast<std::size_t>(row)].Value = "not available";
        return;
    }
    // The angles are taken from the converted position, so that they agree with the x, y and z
    // shown above them.
    const TVector3 position = spacecraft.PositionOfDate(spacecraft.Position, engine_->JD());
    FillHeliocentricRows(position, CartesianToSpherical(position), 1);
}

}  // namespace kestrane
