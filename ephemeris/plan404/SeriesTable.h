#pragma once
// One planetary series fitted to DE404, parsed from its data file: the header
// (kind, argument count, table sizes, scale factors) and the polynomial and
// periodic terms. The layout of the files is described in
// ephemeris/data/planets/README.md.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Types.h"

namespace kestrane {

// Planet kind: arguments are the planetary mean longitudes in series time T.
// Emb kind (Earth-Moon barycentre): mean elements in Julian centuries, and the
// Earth's mean longitude is added to the summed longitude.
enum class TSeriesKind { Planet, Emb };

// Index of the longitude, latitude and radius sums in the coefficient arrays.
enum TSeriesCoordinate { SeriesL = 0, SeriesB = 1, SeriesR = 2 };

// A polynomial in T of degree Degree; for each of L, B, R its Degree+1
// coefficients, highest power first (arcsec, or arcsec-equivalents of r/a - 1).
struct TPolyTerm {
    int Degree = 0;
    std::array<std::vector<Extended>, 3> Coefficients;
};

// Harmonic h of fundamental argument a (1-based); h is signed and nonzero.
struct TArgumentMultiple {
    int Harmonic = 0;
    int Argument = 0;
};

// A periodic term: angle theta = sum of h*phi(a), amplitudes polynomials in T of
// degree Degree. For each of L, B, R: Degree+1 (cosine, sine) pairs stored
// interleaved C_m S_m ... C_0 S_0, highest power first.
struct TTrigTerm {
    std::vector<TArgumentMultiple> Angle;
    int Degree = 0;
    std::array<std::vector<Extended>, 3> Coefficients;
};

struct TSeriesTable {
    std::string Body;  // "mercury" ... "pluto", or "emb"
    TSeriesKind Kind = TSeriesKind::Planet;
    std::vector<int> MaxHarmonic;  // per argument 1..n (at index 0..n-1); 0 = unused
    int MaxPower = 0;              // highest power of T in any term
    Extended Distance = 0;         // mean distance a of the body, AU
    Extended Timescale = 0;        // days per unit of T
    Extended Scale = 0;            // amplitude scale s applied to all sums
    std::vector<TPolyTerm> PolyTerms;
    std::vector<TTrigTerm> TrigTerms;

    int ArgumentCount() const { return static_cast<int>(MaxHarmonic.size()); }
};

// Parses one series file. Every header value, term count, marker and token count
// is checked; a file that does not follow the layout raises ESeriesTableError
// naming source and the offending line.
TSeriesTable ParseSeriesTable(std::string_view text, std::string_view source);

}  // namespace kestrane
