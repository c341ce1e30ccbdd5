// Directions of the rotation poles (IAU values, equatorial J2000.0) and dates
// of perihelion and aphelion passages: mean-orbit cycle formulas for Earth to
// Saturn, tabulated passages for Uranus and Neptune.

#include "ephemeris/Poles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "ephemeris/DataRows.h"
#include "ephemeris/Frames.h"
#include "foundation/Constants.h"
#include "foundation/DatesAndTimes.h"
#include "foundation/Mathematics.h"
#include "foundation/Matrices.h"

extern const char kxApsisDatesText[];

namespace kestrane {

namespace {

constexpr int kEarth = 0, kSaturn = 5, kUranus = 6, kNeptune = 7, kSun = 9;

// Right ascension and declination of a pole: a0 + a1 T degrees, T in centuries.
struct TPoleElements {
    Extended Alpha0, AlphaRate, Delta0, DeltaRate;
};
constexpr TPoleElements kPoles[kSun + 1] = {
    {0, -0.641L, 90, -0.557L},              // Earth
    {281.01L, -0.003L, 61.45L, -0.005L},    // Mercury
    {272.72L, 0, 67.15L, 0},                // Venus
    {317.681L, -0.108L, 52.886L, -0.061L},  // Mars
    {268.05L, -0.009L, 64.49L, 0.003L},     // Jupiter
    {40.58L, -0.036L, 83.54L, -0.004L},     // Saturn
    {257.43L, 0, -15.10L, 0},               // Uranus
    {299.36L, 0, 43.46L, 0},                // Neptune, plus the terms in N below
    {313.02L, 0, 9.09L, 0},                 // Pluto
    {286.13L, 0, 63.87L, 0},                // Sun
};

// Apsis cycles of Earth to Saturn: the cycle count k' = (year - Y0) c and the
// passage date JDE = a0 + a1 k + a2 k^2.
struct TApsisCycle {
    Extended Year0, CyclesPerYear, A0, A1, A2;
};
constexpr TApsisCycle kCycles[kSaturn + 1] = {
    {2000.01L, 0.99997L, 2451547.507L, 365.2596358L, 1.56e-8L},    // Earth
    {2000.12L, 4.15201L, 2451590.257L, 87.96934963L, 0},           // Mercury
    {2000.53L, 1.62549L, 2451738.233L, 224.7008188L, -3.27e-8L},   // Venus
    {2001.78L, 0.53166L, 2452195.026L, 686.9957857L, -1.187e-7L},  // Mars
    {2011.20L, 0.08430L, 2455636.936L, 4332.897065L, 1.367e-4L},   // Jupiter
    {2003.52L, 0.03393L, 2452830.12L, 10764.21676L, 8.27e-4L},     // Saturn
};

enum class TApsis { Perihelion, Aphelion };

struct TApsisTables {
    std::vector<Extended> Dates[2][2];  // [Uranus, Neptune][perihelion, aphelion]
};

const TApsisTables& ApsisTables() {
    static const TApsisTables tables = [] {
        constexpr const char* what = "apsis-date table";
        TApsisTables t;
        for (const TDataRow& row : DataRows(kxApsisDatesText)) {
            if (row.size() != 3) DataError(what, "a row needs planet, kind and date");
            const int planet = row[0] == "uranus" ? 0 : row[0] == "neptune" ? 1 : -1;
            const int kind = row[1] == "perihelion" ? 0 : row[1] == "aphelion" ? 1 : -1;
            if (planet < 0 || kind < 0) DataError(what, "unknown planet or kind");
            std::vector<Extended>& dates = t.Dates[planet][kind];
            const Extended jd = DataInt(row[2], what);
            if (!dates.empty() && jd < dates.back()) DataError(what, "dates out of order");
            dates.push_back(jd);
        }
        for (auto& planet : t.Dates)
            for (auto& dates : planet)
                if (dates.empty()) DataError(what, "a table is missing");
        return t;
    }();
    return tables;
}

// The Earth's correction in days, from the perturbations by the Moon and the planets.
Extended EarthApsisCorrection(Extended k, TApsis apsis) {
    const Extended a1 = std::sin(DegToRad(328.41L + 132.788585L * k));
    const Extended a2 = std::sin(DegToRad(316.13L + 584.903153L * k));
    const Extended a3 = std::sin(DegToRad(346.20L + 450.380738L * k));
    const Extended a4 = std::sin(DegToRad(136.95L + 659.306737L * k));
    const Extended a5 = std::sin(DegToRad(249.52L + 329.653368L * k));
    if (apsis == TApsis::Perihelion) return 1.278L * a1 - 0.055L * a2 - 0.091L * a3 - 0.056L * a4 - 0.045L * a5;
    return -1.352L * a1 + 0.061L * a2 + 0.062L * a3 + 0.029L * a4 + 0.031L * a5;
}

Extended ApsisDate(int planet, Extended jd, TApsis apsis) {
    if (planet == kUranus || planet == kNeptune) {
        const std::vector<Extended>& dates =
            ApsisTables().Dates[planet == kUranus ? 0 : 1][apsis == TApsis::Perihelion ? 0 : 1];
        const auto next = std::upper_bound(dates.begin(), dates.end(), jd);
        return next == dates.end() ? -1 : *next;
    }
    if (planet < kEarth || planet > kSaturn) return -1;

    const TApsisCycle& cycle = kCycles[planet];
    const Extended cycles = (JDToDecimalYear(jd) - cycle.Year0) * cycle.CyclesPerYear;
    Extended k;
    if (apsis == TApsis::Perihelion) {
        k = Int(cycles);
    } else {
        // The smallest half-integer above the cycle count.
        k = std::floor(cycles) + 1.5L;
        if (k - cycles > 1) k -= 1;
    }
    Extended date = Poly2(cycle.A0, cycle.A1, cycle.A2, k);
    if (planet == kEarth) date += EarthApsisCorrection(k, apsis);
    return date;
}

}  // namespace

TVector3 PolePosition(int planet, TSpherical& s, Extended jd) {
    Extended alpha = 0, delta = 0;  // degrees
    if (planet >= 0 && planet <= kSun) {
        const Extended t = (jd - EpochJ2000) / DaysPerJulianCentury;
        const TPoleElements& pole = kPoles[planet];
        alpha = pole.Alpha0 + pole.AlphaRate * t;
        delta = pole.Delta0 + pole.DeltaRate * t;
        if (planet == kNeptune) {
            const Extended n = DegToRad(359.28L + 54.308L * t);
            alpha += 0.70L * std::sin(n);
            delta -= 0.51L * std::cos(n);
        }
    }
    s.Lon = Normalize2Pi(DegToRad(alpha));
    s.Lat = NormalizePi(DegToRad(delta));
    s.R = 1;
    return SphericalToCartesian(s);
}

TVector3 PoleAtDate(int planet, TSpherical& s, Extended jd) {
    const TVector3 p = PolePosition(planet, s, jd);
    return Precess(p, -1, s, jd);
}

Extended PerihelionNear(int planet, Extended jd) {
    return ApsisDate(planet, jd, TApsis::Perihelion);
}

Extended AphelionNext(int planet, Extended jd) {
    return ApsisDate(planet, jd, TApsis::Aphelion);
}

}  // namespace kestrane
