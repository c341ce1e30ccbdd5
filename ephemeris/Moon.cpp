// The geocentric Moon: the lunar series (an abridged ELP 2000-85 fitted to
// DE404) in the mean ecliptic of date, turned to the mean equator of date and
// then, on request, precessed to J2000.0, nutated and given in ecliptic or
// equatorial form.

#include "ephemeris/Moon.h"

#include "ephemeris/Frames.h"
#include "ephemeris/LunarSeries.h"
#include "ephemeris/MultipleAngles.h"
#include "ephemeris/PlanetPosition.h"
#include "foundation/Constants.h"
#include "foundation/Mathematics.h"
#include "foundation/Matrices.h"

namespace kestrane {

namespace {

// The distance series gives only the departure from this value, summed in units of 1e-4 km.
constexpr Extended kMeanDistanceKm = 385000.52899L;

// The accumulators of one evaluation.
struct TLunarState {
    Extended T = 0;
    Extended Arguments[kLunarArguments] = {};  // arcseconds
    TMultipleAngles Angles;
    TLunarSums Sums;
    Extended Lon0 = 0, Lon1 = 0, Lon2 = 0, Lon3 = 0;  // arcseconds; 1e-5 arcseconds times T, T^2, T^3
    Extended Lat0 = 0;                                // arcseconds
};

// Horner's rule from the highest coefficient down: degree 2 gives (A2 t + A1) t + A0, degree -1
// gives 0. The linear part is reduced to one circle before the higher terms join it, so the result
// can lie slightly outside the circle.
Extended MeanArgument(const TLunarMeanArgument& a, Extended t) {
    Extended higher = 0;
    for (int k = a.Degree; k >= 0; --k) higher = higher * t + a.A[k];
    return ReduceArcsec(a.C0 + a.C1 * t) + t * t * higher;
}

// Takes each sine and cosine directly, since the planets and L have no multiple-angle table, and
// shares them among the feeds of a term. Values added to Sums are scaled later together with the
// series, so the place of the call in LunarCoordinates decides their power of T.
void AddExplicitTerms(const std::vector<TLunarExplicitTerm>& terms, TLunarState& state) {
    for (const TLunarExplicitTerm& term : terms) {
        Extended g = 0;
        for (int j = 0; j < term.FactorCount; ++j)
            g += term.Factors[j].Multiplier * state.Arguments[term.Factors[j].Argument];
        g = (g + term.Constant) * ArcsecToRad;
        Extended sinG, cosG;
        SinCos(g, sinG, cosG);
        for (int f = 0; f < term.FeedCount; ++f) {
            const TLunarExplicitTerm::TFeed& feed = term.Feeds[f];
            Extended value = 0;
            if (feed.CosAmp != 0) value += feed.CosAmp * cosG;
            if (feed.SinAmp != 0) value += feed.SinAmp * sinG;
            switch (feed.Feed) {
                case TLunarFeed::Lon0: state.Lon0 += value; break;
                case TLunarFeed::Lon1: state.Lon1 += value; break;
                case TLunarFeed::Lon2: state.Lon2 += value; break;
                case TLunarFeed::Lon3: state.Lon3 += value; break;
                case TLunarFeed::Dist: state.Sums.Dist += value; break;
                case TLunarFeed::DistT: state.Sums.Dist += value * state.T; break;
                case TLunarFeed::Lat: state.Sums.Lat += value; break;
                case TLunarFeed::Lat0: state.Lat0 += value; break;
            }
        }
    }
}

}  // namespace

TSpherical LunarCoordinates(Extended jd) {
    const TLunarTheory& theory = LunarTheory();
    TLunarState state;
    const Extended t = (jd - EpochJ2000) / DaysPerJulianCentury;
    state.T = t;
    for (int i = 0; i < kLunarArguments; ++i) state.Arguments[i] = MeanArgument(theory.Arguments[i], t);
    // Must precede the first EvaluateLunarSeries, as unset multiples are zero. The two index sets
    // differ: D is 6 among the mean arguments but 0 in the angle table.
    state.Angles.Set(kDelaunayD, state.Arguments[kArgD] * ArcsecToRad, kDelaunayMultiples[kDelaunayD]);
    state.Angles.Set(kDelaunayM, state.Arguments[kArgM] * ArcsecToRad, kDelaunayMultiples[kDelaunayM]);
    state.Angles.Set(kDelaunayl, state.Arguments[kArgl] * ArcsecToRad, kDelaunayMultiples[kDelaunayl]);
    state.Angles.Set(kDelaunayF, state.Arguments[kArgF] * ArcsecToRad, kDelaunayMultiples[kDelaunayF]);
    TLunarSums& sums = state.Sums;

    // Terms in T^2.
    EvaluateLunarSeries(theory.T2LonDist, state.Angles, sums);
    EvaluateLunarSeries(theory.T2Lat, state.Angles, sums);
    AddExplicitTerms(theory.Second, state);
    // Longitude leaves the sums at each stage because its powers of T are joined only at the end;
    // latitude and distance stay and are scaled in place.
    state.Lon2 += sums.Lon;
    // Together with the 0.1 t of the next stage, the T^2 sums receive 0.1 t^2.
    sums.Lat *= t;
    sums.Dist *= t;

    // Terms in T.
    sums.Lon = 0;
    EvaluateLunarSeries(theory.T1Lat, state.Angles, sums);
    EvaluateLunarSeries(theory.T1LonDist, state.Angles, sums);
    AddExplicitTerms(theory.First, state);
    state.Lon1 += sums.Lon;
    // The T tables count in tenths of the main series' unit: a latitude sum of 50 at t = 0.2
    // becomes 50 * 0.02 = 1. The short-period terms come after this scaling and so are already in
    // the main unit.
    sums.Lat *= 0.1L * t;
    sums.Dist *= 0.1L * t;

    // Short-period planetary terms.
    AddExplicitTerms(theory.Short, state);

    // Main series.
    sums.Lon = 0;
    EvaluateLunarSeries(theory.MainLonDist, state.Angles, sums);
    EvaluateLunarSeries(theory.MainLat, state.Angles, sums);
    // With t = 2, Lon1 = 10, Lon2 = 5 and Lon3 = 0 this adds 1e-5 * 2 * (10 + 2 * 5) = 0.0004
    // arcseconds.
    state.Lon0 += 1e-5L * t * (state.Lon1 + t * (state.Lon2 + t * state.Lon3));

    // A sum of 30250 stands for 3.025 arcseconds; the mean longitude and Lon0 are in arcseconds
    // already.
    const Extended lambda = 1e-4L * sums.Lon + state.Arguments[kArgL] + state.Lon0;
    const Extended beta = 1e-4L * sums.Lat + state.Lat0;
    const Extended delta = 1e-4L * sums.Dist + kMeanDistanceKm;
    return {ReduceArcsec(lambda) * ArcsecToRad, beta * ArcsecToRad, delta};
}

void MoonPosition(bool correctToTrue, bool toJ2000, int frame, Extended jd, bool nutate, TVector3& cart,
                  TSpherical& sph) {
    // CurrentObliquity takes no date, so the obliquity of jd has to be set before it is read.
    Obliquity(jd);
    const TSpherical moon = LunarCoordinates(jd);

    // Mean ecliptic of date to mean equator of date.
    const TObliquityCache& e = CurrentObliquity();
    const Extended distance = moon.R / LunarSeriesKmPerAU;
    Extended sinLon, cosLon, sinLat, cosLat;
    SinCos(moon.Lon, sinLon, cosLon);
    SinCos(moon.Lat, sinLat, cosLat);
    cart.X = distance * cosLat * cosLon;
    // Rotation about the X axis by the obliquity: longitude 90 degrees at latitude 0 goes to (0, d
    // cos eps, d sin eps).
    cart.Y = distance * (e.CosEps * cosLat * sinLon - e.SinEps * sinLat);
    cart.Z = distance * (e.SinEps * cosLat * sinLon + e.CosEps * sinLat);

    if (toJ2000) cart = Precess(cart, 1, sph, jd);
    const TVector3 p = cart;
    // Makes jd the date of the obliquity again after Precess, for EquatorialToEclipticOfDate is
    // given no date.
    Obliquity(jd);

    const bool withNutation = correctToTrue && nutate;
    if (frame == 1) {
        if (withNutation) Nutate(cart, jd);
        sph = SphericalOf(cart);
    } else if (frame == 0) {
        if (withNutation) {
            // Only refreshes the nutation in longitude of jd.
            TVector3 refresh = cart;
            // The rotated copy is dropped: what counts is that Nutate fills this thread's nutation
            // cache for jd. The conversion below starts from the unnutated p and receives the flag
            // instead.
            Nutate(refresh, jd);
        }
        cart = EquatorialToEclipticOfDate(p, withNutation, sph);
    }
}

// Nutation enters only if CorrectToTrue and ApplyNutation both hold; without precession the result
// stays in the ecliptic of jd.
void MoonEclipticOfDate(TVector3& cart, TSpherical& sph, Extended jd) {
    MoonPosition(CorrectToTrue, false, 0, jd, ApplyNutation, cart, sph);
}

}  // namespace kestrane
