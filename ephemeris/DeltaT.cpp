/*
 * Finds Delta T for a Julian Date and uses it to convert dates between UT and TT. The table is
 * parsed on first use and then shared by all calls. Between its end dates two neighbouring rows
 * are interpolated; beyond them a polynomial in the decimal year is shifted by a fading share of
 * its mismatch at the nearer end.
 */
#include "ephemeris/DeltaT.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ephemeris/DataRows.h"
#include "foundation/Constants.h"

extern const char kxDeltaTText[];

namespace kestrane {

namespace {

struct TDeltaTRow {
    Extended JD, Seconds;
};

std::vector<TDeltaTRow> ParseDeltaT() {
    constexpr const char* what = "Delta T table";
    std::vector<TDeltaTRow> rows;
    for (const TDataRow& row : DataRows(kxDeltaTText)) {
        if (row.size() != 2) DataError(what, "a row needs a date and a value");
        const TDeltaTRow r{DataReal(row[0], what), DataReal(row[1], what)};
        // The negated comparison also refuses a NaN date. Strict ascent is what the binary search
        // needs, and it keeps the interpolation's divisor above 0.
        if (!rows.empty() && !(r.JD > rows.back().JD)) DataError(what, "dates must ascend");
        rows.push_back(r);
    }
    if (rows.size() < 2) DataError(what, "too few rows");
    return rows;
}

const std::vector<TDeltaTRow>& Table() {
    static const std::vector<TDeltaTRow> rows = ParseDeltaT();
    return rows;
}

Extended DecimalYear(Extended jd) {
    return 2000 + (jd - EpochJ2000) / DaysPerJulianYear;
}

// The table's difference to the polynomial fades out over this many years.
constexpr Extended kFadeYears = 100;

// The Espenak-Meeus polynomials, seconds, for a decimal year (2000.0 =
// J2000.0 - 0.5 day). Only the pieces outside the observed table (1657 to
// 2023) are here: up to 1700 (beyond it to the table's start) and from 2005
// (from the table's end).
Extended EspenakMeeus(Extended y) {
    if (y < -500 || y >= 2150) {
        const Extended u = (y - 1820) / 100;
        return -20 + 32 * u * u;
    }
    if (y < 500) {
        const Extended u = y / 100;
        return 10583.6L +
               u * (-1014.41L +
                    u * (33.78311L + u * (-5.952053L + u * (-0.1798452L + u * (0.022174192L + u * 0.0090316521L)))));
    }
    if (y < 1600) {
        const Extended u = (y - 1000) / 100;
        return 1574.2L +
               u * (-556.01L +
                    u * (71.23472L + u * (0.319781L + u * (-0.8503463L + u * (-0.005050998L + u * 0.0083572073L)))));
    }
    if (y < 1800) {
        const Extended t = y - 1600;
        return 120 - 0.9808L * t - 0.01532L * t * t + t * t * t / 7129;
    }
    if (y < 2050) {  // from 2005
        const Extended t = y - 2000;
        return 62.92L + 0.32217L * t + 0.005589L * t * t;
    }
    // The last term shrinks to 0 at 2150, so this piece meets the parabola of the first branch
    // there, both giving 328.48 s.
    const Extended u = (y - 1820) / 100;
    return -20 + 32 * u * u - 0.5628L * (2150 - y);
}

}  // namespace

Extended DeltaTTableStart() {
    return Table().front().JD;
}

Extended DeltaTTableEnd() {
    return Table().back().JD;
}

Extended DeltaTSeconds(Extended jd) {
    const std::vector<TDeltaTRow>& rows = Table();
    const TDeltaTRow& first = rows.front();
    const TDeltaTRow& last = rows.back();
    const Extended year = DecimalYear(jd);
    if (jd < first.JD || jd > last.JD) {
        const TDeltaTRow& end = jd < first.JD ? first : last;
        const Extended endYear = DecimalYear(end.JD);
        // The weight is 1 at the table's end, 0.5 fifty years beyond and 0 from a hundred years
        // on. At weight 1 the polynomials cancel and leave end.Seconds.
        const Extended weight = std::max(Extended(0), 1 - std::fabs(year - endYear) / kFadeYears);
        return EspenakMeeus(year) + weight * (end.Seconds - EspenakMeeus(endYear));
    }
    const auto after =
        std::upper_bound(rows.begin(), rows.end(), jd, [](Extended x, const TDeltaTRow& row) { return x < row.JD; });
    // A jd equal to the last date has no later row to interpolate towards. For the rest, jd >=
    // first.JD means at least one row precedes `after`.
    if (after == rows.end()) return last.Seconds;
    const TDeltaTRow& a = *(after - 1);
    const TDeltaTRow& b = *after;
    return a.Seconds + (b.Seconds - a.Seconds) * (jd - a.JD) / (b.JD - a.JD);
}

Extended UniversalToTerrestrial(Extended jdUT) {
    return jdUT + DeltaTSeconds(jdUT) / SecondsPerDay;
}

Extended TerrestrialToUniversal(Extended jdTT) {
    // DeltaTSeconds wants a UT date, so the first lookup, made at jdTT, is off by Delta T itself;
    // the second, at the guess, is off only by Delta T's change over that short span.
    const Extended guess = jdTT - DeltaTSeconds(jdTT) / SecondsPerDay;
    return jdTT - DeltaTSeconds(guess) / SecondsPerDay;
}

}  // namespace kestrane
