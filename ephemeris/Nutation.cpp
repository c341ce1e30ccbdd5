// IAU 1980 nutation in longitude and obliquity with its one-date cache, and
// the rotation from the mean to the true equator and equinox of date.

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "ephemeris/DataRows.h"
#include "ephemeris/Frames.h"
#include "ephemeris/MultipleAngles.h"
#include "foundation/Constants.h"
#include "foundation/Mathematics.h"

extern const char kxNutationText[];

namespace kestrane {

namespace {

constexpr const char* kWhat = "nutation table";
// The table's unit, 0.0001 arcsecond, in radians.
constexpr Extended kTableUnitToRad = 4.848136811095359936e-10L;
constexpr int kRows = 105;

// Argument order of the table columns: l, l', F, D, Omega.
enum { kL, kLPrime, kF, kD, kOmega, kArguments };
constexpr std::array<int, kArguments> kMaxMultiple = {3, 2, 4, 4, 2};

struct TNutationRow {
    TAngleCombination Angles;  // multiples of l, l', F, D, Omega
    // Integers: they load faster than extended reals and convert exactly.
    std::int32_t A, APrime;  // longitude, 0.0001" and 0.0001" per ten centuries
    std::int32_t B, BPrime;  // obliquity, same units
};

std::vector<TNutationRow> ParseNutationTable() {
    std::vector<TNutationRow> table;
    for (const TDataRow& fields : DataRows(kxNutationText)) {
        if (fields.size() != 9) DataError(kWhat, "a row needs nine integers");
        TNutationRow row{};
        std::int8_t multipliers[kArguments];
        DataMultipliers(fields, kMaxMultiple, multipliers, kWhat);
        row.Angles = TAngleCombination::Of(multipliers, kArguments);
        row.A = DataInt(fields[5], kWhat);
        row.APrime = DataInt(fields[6], kWhat);
        row.B = DataInt(fields[7], kWhat);
        row.BPrime = DataInt(fields[8], kWhat);
        table.push_back(row);
    }
    if (table.size() != kRows) DataError(kWhat, "expected 105 rows");
    return table;
}

const std::vector<TNutationRow>& NutationTable() {
    static const std::vector<TNutationRow> table = ParseNutationTable();
    return table;
}

// One cache per thread, like the obliquity cache; jd = -1 means nothing
// computed yet.
TNutationCache& Cache() {
    static thread_local TNutationCache cache{-1, 0, 0};
    return cache;
}

// Fundamental argument in radians: the linear part (arcseconds) reduced to one
// circle, the quadratic and cubic parts added after the reduction.
Extended Argument(Extended a0, Extended a1, Extended a2, Extended a3, Extended t) {
    return (ReduceArcsec(a0 + a1 * t) + (a2 + a3 * t) * t * t) * ArcsecToRad;
}

}  // namespace

void Nutation(Extended jd) {
    TNutationCache& cache = Cache();
    if (jd == cache.JD) return;
    const Extended t = (jd - EpochJ2000) / DaysPerJulianCentury;
    const Extended t10 = t / 10;

    TMultipleAngles angles;
    const Extended omega = Argument(450160.280L, -6962890.539L, 7.455L, 0.008L, t);
    angles.Set(kOmega, omega, kMaxMultiple[kOmega]);
    angles.Set(kLPrime, Argument(1287099.804L, 129596581.224L, -0.577L, -0.012L, t), kMaxMultiple[kLPrime]);
    angles.Set(kL, Argument(485866.733L, 1717915922.633L, 31.310L, 0.064L, t), kMaxMultiple[kL]);
    angles.Set(kF, Argument(335778.877L, 1739527263.137L, -13.257L, 0.011L, t), kMaxMultiple[kF]);
    angles.Set(kD, Argument(1072261.307L, 1602961601.328L, -6.891L, 0.019L, t), kMaxMultiple[kD]);

    Extended sumPsi = 0, sumEps = 0;
    for (const TNutationRow& row : NutationTable()) {
        Extended sv = 0, cv = 0;
        angles.Combine(row.Angles, sv, cv);
        Extended a = row.A;
        if (row.APrime != 0) a += row.APrime * t10;
        Extended b = row.B;
        if (row.BPrime != 0) b += row.BPrime * t10;
        sumPsi += a * sv;
        sumEps += b * cv;
    }
    // The largest term, (0 0 0 0 1), is not in the table.
    Extended sinOmega, cosOmega;
    SinCos(omega, sinOmega, cosOmega);
    sumPsi += (-171996 - 1742 * t10) * sinOmega;
    sumEps += (92025 + 89 * t10) * cosOmega;

    cache.JD = jd;
    cache.DPsi = sumPsi * kTableUnitToRad;
    cache.DEps = sumEps * kTableUnitToRad;
}

const TNutationCache& CurrentNutation() {
    return Cache();
}

void Nutate(TVector3& v, Extended jd) {
    Nutation(jd);
    Obliquity(jd);
    const TNutationCache& n = Cache();
    const TObliquityCache& o = CurrentObliquity();
    const Extended cosEps = o.CosEps, sinEps = o.SinEps;
    Extended s, c;
    SinCos(o.Eps + n.DEps, s, c);
    const Extended sinDEps = Sin(n.DEps);
    Extended sinPsi, cosPsi;
    SinCos(n.DPsi, sinPsi, cosPsi);

    const TVector3 w = v;
    v.X = cosPsi * w.X - sinPsi * cosEps * w.Y - sinPsi * sinEps * w.Z;
    v.Y = sinPsi * c * w.X + (cosPsi * cosEps * c + sinEps * s) * w.Y - (sinDEps + (1 - cosPsi) * sinEps * c) * w.Z;
    v.Z = sinPsi * s * w.X + (sinDEps + (cosPsi - 1) * cosEps * s) * w.Y + (cosPsi * sinEps * s + cosEps * c) * w.Z;
}

}  // namespace kestrane
