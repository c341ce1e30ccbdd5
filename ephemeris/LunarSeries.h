#pragma once
// The tables of the lunar series read from the embedded data files, and their
// generic evaluation: integer series in the Delaunay arguments D, M, l, F, and
// explicit terms in the mean longitudes of the planets and of the Moon.

#include <cstdint>
#include <vector>

#include "ephemeris/MultipleAngles.h"
#include "foundation/Types.h"

namespace kestrane {

// Column order of the explicit terms; the first four Delaunay arguments of the
// multiple-angle tables are D, M, l, F in this order (indexes 0..3).
enum TLunarArgument { kArgVe, kArgEa, kArgMa, kArgJu, kArgSa, kArgL, kArgD, kArgM, kArgl, kArgF, kLunarArguments };
enum TDelaunay { kDelaunayD, kDelaunayM, kDelaunayl, kDelaunayF, kDelaunayArguments };
// Multiples kept for D, M, l, F.
constexpr int kDelaunayMultiples[kDelaunayArguments] = {6, 4, 5, 4};

// Series sums: longitude, latitude, distance.
struct TLunarSums {
    Extended Lon = 0, Lat = 0, Dist = 0;
};

// One integer series table. Type 1: longitude and distance (hi/lo pairs;
// distance only when its low part is not 0); type 2: longitude and distance;
// types 3 and 4: latitude.
struct TLunarSeriesTable {
    struct TRow {
        TAngleCombination Angles;  // multiples of D, M, l, F
        bool AddsDistance;
        // Integer coefficients (10000 hi + lo for the split ones): an integer
        // loads faster than an extended real and converts exactly.
        std::int32_t Lon, Dist, Lat;
    };
    int Type = 0;
    std::vector<TRow> Rows;
};

// Accumulators fed by explicit terms.
enum class TLunarFeed : std::uint8_t { Lon0, Lon1, Lon2, Lon3, Dist, DistT, Lat, Lat0 };

struct TLunarExplicitTerm {
    struct TFeed {
        TLunarFeed Feed;
        Extended CosAmp, SinAmp;
    };
    // A non-zero multiplier of the argument with index Argument.
    struct TFactor {
        int Argument;
        int Multiplier;
    };
    std::int8_t Multipliers[kLunarArguments];
    int FactorCount = 0;  // the non-zero Multipliers in argument order
    TFactor Factors[kLunarArguments];
    Extended Constant;  // arcseconds
    int FeedCount = 0;
    TFeed Feeds[4];
};

// Mean argument in arcseconds: ReduceArcsec(C0 + C1 T) + T^2 (A0 + A1 T + ...).
struct TLunarMeanArgument {
    Extended C0 = 0, C1 = 0;
    int Degree = -1;  // highest index used in A
    Extended A[9] = {};
};

struct TLunarTheory {
    TLunarMeanArgument Arguments[kLunarArguments];
    TLunarSeriesTable MainLonDist, MainLat, T1LonDist, T1Lat, T2LonDist, T2Lat;
    std::vector<TLunarExplicitTerm> Second, First, Short;
};

// Parsed once on first use; raises Exception for a malformed table.
const TLunarTheory& LunarTheory();

// Adds one table into the sums.
void EvaluateLunarSeries(const TLunarSeriesTable& table, const TMultipleAngles& angles, TLunarSums& sums);

}  // namespace kestrane
