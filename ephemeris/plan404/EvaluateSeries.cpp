#include "ephemeris/plan404/EvaluateSeries.h"

#include <vector>

#include "foundation/Constants.h"
#include "foundation/Mathematics.h"

namespace kestrane {

namespace {

// sin(j phi) and cos(j phi), j = 1 .. max_harmonic, of every argument in use.
// The arrays are the calling thread's, kept from call to call: a series is
// evaluated thousands of times in a row (the perturber table's fits), and
// allocating them anew took a tenth of the time.
class TMultipleAngles {
public:
    TMultipleAngles(const TSeriesTable& table, const TFundamentalArguments& arguments, Extended days)
        : offsets_(scratch_.Offsets), sines_(scratch_.Sines), cosines_(scratch_.Cosines) {
        offsets_.resize(table.MaxHarmonic.size());
        std::size_t size = 0;
        for (std::size_t i = 0; i < table.MaxHarmonic.size(); ++i) {
            offsets_[i] = size;
            size += static_cast<std::size_t>(table.MaxHarmonic[i]);
        }
        sines_.resize(size);
        cosines_.resize(size);
        for (std::size_t i = 0; i < table.MaxHarmonic.size(); ++i) {
            const int n = table.MaxHarmonic[i];
            if (n == 0) continue;
            const Extended phi = FundamentalArgument(arguments, table.Kind, static_cast<int>(i) + 1, days);
            Extended s1, c1;
            SinCos(phi, s1, c1);
            Extended* s = &sines_[offsets_[i]];
            Extended* c = &cosines_[offsets_[i]];
            s[0] = s1;
            c[0] = c1;
            // The addition theorem: one sine/cosine call per argument instead of one per harmonic.
            for (int j = 1; j < n; ++j) {
                s[j] = s1 * c[j - 1] + c1 * s[j - 1];
                c[j] = c1 * c[j - 1] - s1 * s[j - 1];
            }
        }
    }

    // cos and sin of harmonic h (signed, nonzero) of argument a (1-based).
    void Get(int h, int a, Extended& c, Extended& s) const {
        const std::size_t k = offsets_[a - 1] + static_cast<std::size_t>(h < 0 ? -h : h) - 1;
        c = cosines_[k];
        s = h < 0 ? -sines_[k] : sines_[k];
    }

private:
    struct TScratch {
        std::vector<std::size_t> Offsets;
        std::vector<Extended> Sines, Cosines;
    };
    static thread_local TScratch scratch_;
    std::vector<std::size_t>& offsets_;
    std::vector<Extended>&sines_, &cosines_;
};

thread_local TMultipleAngles::TScratch TMultipleAngles::scratch_;

// Horner's rule, coefficients highest power first.
Extended Horner(const std::vector<Extended>& coefficients, Extended t) {
    Extended p = coefficients[0];
    for (std::size_t j = 1; j < coefficients.size(); ++j) p = p * t + coefficients[j];
    return p;
}

// u cos(theta) + v sin(theta), u and v the Horner sums of the interleaved
// (cosine, sine) coefficient pairs, highest power first.
Extended Amplitude(const Extended* pairs, int degree, Extended t, Extended cosTheta, Extended sinTheta) {
    Extended u = pairs[0], v = pairs[1];
    for (int j = 1; j <= degree; ++j) {
        u = u * t + pairs[2 * j];
        v = v * t + pairs[2 * j + 1];
    }
    return u * cosTheta + v * sinTheta;
}

}  // namespace

TSpherical EvaluateSeries(const TSeriesTable& table, const TFundamentalArguments& arguments, Extended jd) {
    const Extended days = jd - EpochJ2000;
    const Extended t = days / table.Timescale;
    const TMultipleAngles angles(table, arguments, days);

    // Longitude, latitude and radius sums, arcsec before the scale factor. Named
    // locals rather than an array: the x87 keeps them in registers instead of
    // a store-reload chain through memory (40% of the time of a call).
    Extended sumL = 0, sumB = 0, sumR = 0;

    for (const TPolyTerm& term : table.PolyTerms) {
        const Extended l = Horner(term.Coefficients[SeriesL], t);
        // The planet kind's polynomial is the mean longitude itself, growing by
        // thousands of revolutions over the fit span; reducing it keeps the sum
        // small. The barycentre's polynomial is a small correction.
        sumL += table.Kind == TSeriesKind::Planet ? ModCircleArcsec(l) : l;
        sumB += Horner(term.Coefficients[SeriesB], t);
        sumR += Horner(term.Coefficients[SeriesR], t);
    }

    for (const TTrigTerm& term : table.TrigTerms) {
        Extended cosTheta, sinTheta;
        angles.Get(term.Angle[0].Harmonic, term.Angle[0].Argument, cosTheta, sinTheta);
        for (std::size_t k = 1; k < term.Angle.size(); ++k) {
            Extended c, s;
            angles.Get(term.Angle[k].Harmonic, term.Angle[k].Argument, c, s);
            const Extended sinSum = s * cosTheta + c * sinTheta;
            cosTheta = c * cosTheta - s * sinTheta;
            sinTheta = sinSum;
        }
        sumL += Amplitude(term.Coefficients[SeriesL].data(), term.Degree, t, cosTheta, sinTheta);
        sumB += Amplitude(term.Coefficients[SeriesB].data(), term.Degree, t, cosTheta, sinTheta);
        sumR += Amplitude(term.Coefficients[SeriesR].data(), term.Degree, t, cosTheta, sinTheta);
    }

    const Extended factor = ArcsecToRad * table.Scale;
    TSpherical position;
    position.Lon = factor * sumL;
    if (table.Kind == TSeriesKind::Emb)
        position.Lon += FundamentalArgument(arguments, table.Kind, EarthMeanLongitudeArgument, days);
    position.Lat = factor * sumB;
    position.R = table.Distance * (1 + factor * sumR);
    return position;
}

}  // namespace kestrane
