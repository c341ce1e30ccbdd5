#pragma once
// Sines and cosines of the multiples k x (k = -n..n) of a few fundamental
// arguments, and the sine and cosine of an integer combination of them built
// from those tables by the addition formulas. The trigonometric series of the
// nutation and of the Moon use this instead of one sine per term.

#include <cstdint>

#include "foundation/Errors.h"
#include "foundation/Mathematics.h"
#include "foundation/Types.h"

namespace kestrane {

// An integer combination of the arguments, compiled once when a series table is
// read: its non-zero multipliers in argument order, each as the place of its
// (sin, cos) pair in the multiple-angle table. Evaluating a row then needs no
// test of zero or negative multipliers.
struct TAngleCombination {
    static constexpr int MaxArguments = 5;
    static constexpr int MaxMultiple = 6;
    // Pairs per argument: the multiples -MaxMultiple..MaxMultiple.
    static constexpr int Stride = 2 * MaxMultiple + 1;

    std::uint8_t Count = 0;
    std::uint8_t Places[MaxArguments] = {};

    // Multiplier i belongs to argument i. At least one must be non-zero, count
    // at most MaxArguments and each |k| at most MaxMultiple (the table readers
    // check the multipliers against their tables); else Exception.
    static TAngleCombination Of(const std::int8_t* multipliers, int count);
};

class TMultipleAngles {
public:
    static constexpr int MaxArguments = TAngleCombination::MaxArguments;
    static constexpr int MaxMultiple = TAngleCombination::MaxMultiple;

    // Fills the multiples -n..n of `argument` for the angle x (radians): 1 is
    // sin x and cos x, 2 is 2 s c and c^2 - s^2, later ones by the addition
    // formulas; -k has the negated sine of k and the same cosine.
    void Set(int argument, Extended x, int n) {
        TSinCos* m = multiples_[argument] + MaxMultiple;
        SinCos(x, m[1].Sin, m[1].Cos);
        const Extended s1 = m[1].Sin, c1 = m[1].Cos;
        if (n >= 2) {
            m[2].Sin = 2 * s1 * c1;
            m[2].Cos = c1 * c1 - s1 * s1;
        }
        for (int i = 3; i <= n; ++i) {
            m[i].Sin = s1 * m[i - 1].Cos + c1 * m[i - 1].Sin;
            m[i].Cos = c1 * m[i - 1].Cos - s1 * m[i - 1].Sin;
        }
        for (int i = 1; i <= n; ++i) {
            m[-i].Sin = -m[i].Sin;
            m[-i].Cos = m[i].Cos;
        }
    }

    // sv = sin and cv = cos of the combination. The factors are taken in
    // argument order; the first sets (sv, cv), each later one (s, c) gives
    // (s cv + c sv, c cv - s sv). The series' check values depend on this order.
    void Combine(const TAngleCombination& combination, Extended& sv, Extended& cv) const {
        const TSinCos* pairs = &multiples_[0][0];
        const TSinCos& first = pairs[combination.Places[0]];
        Extended s = first.Sin, c = first.Cos;
        for (int j = 1; j < combination.Count; ++j) {
            const TSinCos& next = pairs[combination.Places[j]];
            const Extended nextS = next.Sin * c + next.Cos * s;
            c = next.Cos * c - next.Sin * s;
            s = nextS;
        }
        sv = s;
        cv = c;
    }

private:
    struct TSinCos {
        Extended Sin = 0, Cos = 0;
    };
    TSinCos multiples_[MaxArguments][TAngleCombination::Stride] = {};
};

inline TAngleCombination TAngleCombination::Of(const std::int8_t* multipliers, int count) {
    if (count > MaxArguments) throw Exception("too many arguments in an angle combination");
    TAngleCombination combination;
    for (int i = 0; i < count; ++i) {
        const int k = multipliers[i];
        if (k == 0) continue;
        if (k < -MaxMultiple || k > MaxMultiple) throw Exception("multiple beyond the multiple-angle table");
        combination.Places[combination.Count++] = static_cast<std::uint8_t>(i * Stride + MaxMultiple + k);
    }
    if (combination.Count == 0) throw Exception("an angle combination without a non-zero multiplier");
    return combination;
}

}  // namespace kestrane
