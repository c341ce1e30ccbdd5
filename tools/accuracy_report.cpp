// Accuracy report: how far the ephemeris theories, as the orrery calls them,
// lie from their reference values. One section per theory.

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ephemeris/plan404/J2000Frame.h"
#include "ephemeris/plan404/Plan404.h"
#include "foundation/Mathematics.h"
#include "tools/MoonAccuracy.h"

// ephemeris/data/planets/check-values.csv, embedded at build time.
extern const char kxPlanetCheckValues[];

namespace kestrane {
namespace {

constexpr Extended ArcsecPerRad = 1 / ArcsecToRad;

// Largest absolute differences over a set of dates.
struct TWorst {
    int Dates = 0;
    Extended Lon = 0;     // arcsec
    Extended Lat = 0;     // arcsec
    Extended R = 0;       // AU
    Extended RRatio = 0;  // |dr / r| as arcsec-equivalent

    // Each maximum is kept on its own and without its sign, so the four figures printed for one
    // body may come from four different dates.
    void Add(Extended lon, Extended lat, Extended r, Extended rRatio) {
        ++Dates;
        Lon = std::max(Lon, std::fabs(lon));
        Lat = std::max(Lat, std::fabs(lat));
        R = std::max(R, std::fabs(r));
        RRatio = std::max(RRatio, std::fabs(rRatio));
    }
};

// ---------------------------------------------------------------------------
// Planets: the Plan404 library against check-values.csv.

struct TPlanetCheck {
    double JD;
    std::string Body;
    Extended Lon, Lat, R;  // ecliptic J2000, rad, rad, AU
};

// The first line is dropped as the header. Commas become spaces so that the stream operators can
// split the fields, which therefore must not contain spaces themselves.
std::vector<TPlanetCheck> PlanetChecks() {
    std::vector<TPlanetCheck> rows;
    std::istringstream text(kxPlanetCheckValues);
    std::string line;
    std::getline(text, line);  // column names
    while (std::getline(text, line)) {
        for (char& c : line)
            if (c == ',') c = ' ';
        std::istringstream fields(line);
        TPlanetCheck row;
        fields >> row.JD >> row.Body >> row.Lon >> row.Lat >> row.R;
        // A line with a missing or unreadable field, such as an empty line, leaves the stream
        // failed and is skipped.
        if (fields) rows.push_back(row);
    }
    return rows;
}

// Ecliptic J2000 longitude, latitude, radius of the library's equatorial vector,
// turned back with the J2000 obliquity the library used.
TSpherical LibraryEcliptic(std::int32_t body, double jd) {
    TPlan404Data data{};
    data.JD = jd;
    data.Body = body;
    Plan404(&data);
    const Extended c = std::cos(ObliquityJ2000), s = std::sin(ObliquityJ2000);
    const Extended x = data.Rectangular[0];
    // A turn about the x axis by the obliquity, from the equator to the ecliptic. The ecliptic
    // pole, (0, -s, c) in equatorial coordinates, becomes y = -sc + cs = 0 and z = ss + cc = 1.
    // Another obliquity than the library's would show up as a false difference.
    const Extended y = data.Rectangular[1] * c + data.Rectangular[2] * s;
    const Extended z = -data.Rectangular[1] * s + data.Rectangular[2] * c;
    const Extended r = std::sqrt(x * x + y * y + z * z);
    return {std::atan2(y, x), std::asin(z / r), r};
}

// Prints the bodies in the sequence of the order list, because the map would give them
// alphabetically. A body without any date in the span gets no line.
void PrintWorst(const char* label, const std::map<std::string, TWorst>& worst, const std::vector<std::string>& order) {
    std::printf("\n%s\n", label);
    std::printf("  %-8s %5s %14s %14s %14s %14s\n", "body", "dates", "lon (\")", "lat (\")", "r (AU)", "dr/r (\")");
    for (const std::string& body : order) {
        auto it = worst.find(body);
        if (it == worst.end()) continue;
        const TWorst& w = it->second;
        std::printf("  %-8s %5d %14.3Le %14.3Le %14.3Le %14.3Le\n", body.c_str(), w.Dates, w.Lon, w.Lat, w.R, w.RRatio);
    }
}

void ReportPlanets() {
    // The names are those of the table's body column; rows with any other name are left out of the
    // report. A body added here also has to be added to the order list below, or it is not
    // printed.
    static const std::map<std::string, std::int32_t> libraryBody = {
        {"mercury", 1}, {"venus", 2},  {"emb", 3},     {"mars", 4},  {"jupiter", 5},
        {"saturn", 6},  {"uranus", 7}, {"neptune", 8}, {"pluto", 9},
    };
    const std::vector<std::string> order = {"mercury", "venus",  "emb",     "mars", "jupiter",
                                            "saturn",  "uranus", "neptune", "pluto"};
    // From 1900 January 0.5 up to 2101 January 1.0.
    constexpr double from1900 = 2415020.0, to2100 = 2488434.5;

    std::map<std::string, TWorst> all, modern;
    for (const TPlanetCheck& row : PlanetChecks()) {
        auto body = libraryBody.find(row.Body);
        if (body == libraryBody.end()) continue;
        const TSpherical p = LibraryEcliptic(body->second, row.JD);
        // The computed longitude lies in -pi..pi. Against a table value near 2 pi, a tiny
        // difference would otherwise count as a full turn, 1296000 arcseconds.
        const Extended dLon = NormalizePi(p.Lon - row.Lon) * ArcsecPerRad;
        const Extended dLat = (p.Lat - row.Lat) * ArcsecPerRad;
        const Extended dR = p.R - row.R;
        // The relative error is scaled like an angle so that it compares with the other columns:
        // 1e-6 of the distance shows as about 0.2 arcseconds.
        const Extended dRatio = dR / row.R * ArcsecPerRad;
        all[row.Body].Add(dLon, dLat, dR, dRatio);
        if (row.JD >= from1900 && row.JD < to2100) modern[row.Body].Add(dLon, dLat, dR, dRatio);
    }

    std::printf("Planets: Plan404 (DE404 series, J2000 equatorial output turned back to the ecliptic)\n");
    std::printf("against check-values.csv; largest absolute differences\n");
    PrintWorst("All check dates (-1300 .. +2900):", all, order);
    PrintWorst("Check dates 1900 .. 2100:", modern, order);
}

}  // namespace
}  // namespace kestrane

// The exit code is 0 however large the differences are; the report only prints them and sets no
// limits.
int main() {
    kestrane::ReportPlanets();
    kestrane::ReportMoon();
    return 0;
}
