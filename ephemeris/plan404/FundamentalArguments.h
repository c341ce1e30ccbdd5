#pragma once
// The fundamental arguments of the DE404 planetary series: the planetary mean
// longitudes of the planet kind and the mean elements of the Earth-Moon
// barycentre kind, read from ephemeris/data/planets/arguments.txt.

#include <string_view>
#include <vector>

#include "ephemeris/plan404/SeriesTable.h"
#include "foundation/Types.h"

namespace kestrane {

// Planet kind: phi = (mod(Frequency * T) + Phase) * STR, T in 10000 Julian years.
struct TPlanetArgument {
    bool Defined = false;
    Extended Frequency = 0;  // arcsec per 10000 Julian years
    Extended Phase = 0;      // arcsec, added after the reduction
};

// Emb kind: A = mod(c0 + c1 tau) + (c2 + c3 tau + ...) tau^2, tau in Julian centuries.
struct TEmbArgument {
    bool Defined = false;
    std::vector<Extended> Coefficients;  // c0, c1, c2, ... arcsec; lowest power first
};

// The emb kind adds this argument, the Earth's mean longitude, to its longitude sum.
constexpr int EarthMeanLongitudeArgument = 3;

struct TFundamentalArguments {
    std::vector<TPlanetArgument> Planet;  // argument i at index i-1
    std::vector<TEmbArgument> Emb;        // argument i at index i-1
};

// Parses the argument file; ESeriesTableError on any fault (unknown line type,
// bad number, index out of 1..64, an argument given twice).
TFundamentalArguments ParseFundamentalArguments(std::string_view text, std::string_view source);

// x reduced to [0, 1296000) arcsec (floor, unlike the sign-keeping ReduceArcsec).
Extended ModCircleArcsec(Extended x);

// Planet-kind argument in radians, days = JD - 2451545.0 (TT).
Extended PlanetArgument(const TPlanetArgument& argument, Extended days);

// Emb-kind argument in radians, days = JD - 2451545.0 (TT).
Extended EmbArgument(const TEmbArgument& argument, Extended days);

// Argument number (1-based) of the given kind in radians; the argument must be defined.
Extended FundamentalArgument(const TFundamentalArguments& arguments, TSeriesKind kind, int number, Extended days);

// Checks that every argument the table uses (max_harmonic > 0), and for the emb
// kind the Earth's mean longitude (argument 3), is defined for the table's kind.
void CheckArgumentsDefined(const TSeriesTable& table, const TFundamentalArguments& arguments, std::string_view source);

}  // namespace kestrane
