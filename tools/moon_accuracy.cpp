// The Moon against ephemeris/data/moon/check-values.csv: the series alone,
// and the full MoonPosition path (series, turn to the mean equator of date and
// back to the ecliptic) without nutation, which is the frame of the values.

#include "tools/MoonAccuracy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "ephemeris/Moon.h"
#include "foundation/Mathematics.h"

// ephemeris/data/moon/check-values.csv, embedded at build time.
extern const char kxMoonCheckValues[];

namespace kestrane {
namespace {

constexpr Extended kArcsecPerRad = 1 / ArcsecToRad;
// The fitted span of the theory; dates outside it only test the arithmetic.
constexpr Extended kFrom1800 = 2378496.5L, kTo2400 = 2597641.5L;

struct TMoonCheck {
    Extended JD, Lon, Lat, DistanceKm;
};

std::vector<TMoonCheck> MoonChecks() {
    std::vector<TMoonCheck> rows;
    std::istringstream text(kxMoonCheckValues);
    std::string line;
    while (std::getline(text, line)) {
        if (line.empty() || line[0] == '#' || line[0] == 'j') continue;
        for (char& c : line)
            if (c == ',') c = ' ';
        std::istringstream fields(line);
        TMoonCheck row;
        if (fields >> row.JD >> row.Lon >> row.Lat >> row.DistanceKm) rows.push_back(row);
    }
    return rows;
}

struct TMoonWorst {
    int Dates = 0;
    Extended Lon = 0, Lat = 0, DistanceKm = 0;  // arcsec, arcsec, km

    void Add(const TMoonCheck& c, const TSpherical& m) {
        ++Dates;
        Lon = std::max(Lon, std::fabs(NormalizePi(m.Lon - c.Lon)) * kArcsecPerRad);
        Lat = std::max(Lat, std::fabs(m.Lat - c.Lat) * kArcsecPerRad);
        DistanceKm = std::max(DistanceKm, std::fabs(m.R - c.DistanceKm));
    }
};

void PrintMoonWorst(const char* label, const TMoonWorst& w) {
    std::printf("  %-34s %5d %14.3Le %14.3Le %14.3Le\n", label, w.Dates, w.Lon, w.Lat, w.DistanceKm);
}

}  // namespace

void ReportMoon() {
    TMoonWorst seriesModern, seriesAll, positionModern, positionAll;
    for (const TMoonCheck& c : MoonChecks()) {
        const bool modern = c.JD >= kFrom1800 && c.JD <= kTo2400;
        const TSpherical series = LunarCoordinates(c.JD);
        seriesAll.Add(c, series);
        if (modern) seriesModern.Add(c, series);

        TVector3 cart;
        TSpherical sph;
        MoonPosition(true, false, 0, c.JD, false, cart, sph);
        sph.R *= LunarSeriesKmPerAU;
        positionAll.Add(c, sph);
        if (modern) positionModern.Add(c, sph);
    }
    std::printf("\nMoon: lunar series (DE404 fit) against moon/check-values.csv, mean ecliptic of date;\n");
    std::printf("largest absolute differences\n");
    std::printf("  %-34s %5s %14s %14s %14s\n", "", "dates", "lon (\")", "lat (\")", "dist (km)");
    PrintMoonWorst("series, 1800 .. 2400", seriesModern);
    PrintMoonWorst("series, all dates", seriesAll);
    PrintMoonWorst("MoonPosition frame 0, 1800 .. 2400", positionModern);
    PrintMoonWorst("MoonPosition frame 0, all dates", positionAll);
}

}  // namespace kestrane
