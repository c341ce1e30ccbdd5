#pragma once
// Sines and cosines of the multiples k x (k = 1..n) of a few fundamental
// arguments, and the sine and cosine of an integer combination of them built
// from those tables by the addition formulas. The trigonometric series of the
// nutation and of the Moon use this instead of one sine per term.

#include <cstdint>

#include "foundation/Mathematics.h"
#include "foundation/Types.h"

namespace kestrane {

class TMultipleAngles {
public:
    static constexpr int MaxArguments = 5;
    static constexpr int MaxMultiple = 6;

    // Fills row 1..n of `argument` for the angle x (radians): row 1 is sin x
    // and cos x, row 2 is 2 s c and c^2 - s^2, later rows by the addition formulas.
    void Set(int argument, Extended x, int n) {
        Extended* s = Sin_[argument];
        Extended* c = Cos_[argument];
        SinCos(x, s[1], c[1]);
        if (n >= 2) {
            s[2] = 2 * s[1] * c[1];
            c[2] = c[1] * c[1] - s[1] * s[1];
        }
        for (int i = 3; i <= n; ++i) {
            s[i] = s[1] * c[i - 1] + c[1] * s[i - 1];
            c[i] = c[1] * c[i - 1] - s[1] * s[i - 1];
        }
    }

    // sv = sin and cv = cos of the sum of multipliers[i] times argument i.
    // Arguments are taken in order, zero multipliers skipped; the first factor
    // sets (sv, cv), each later one (s, c) gives (s cv + c sv, c cv - s sv).
    // At least one multiplier must be non-zero and each |k| within its table
    // (the table readers check both).
    void Combine(const std::int8_t* multipliers, int count, Extended& sv, Extended& cv) const {
        bool first = true;
        for (int i = 0; i < count; ++i) {
            const int k = multipliers[i];
            if (k == 0) continue;
            Extended s = k > 0 ? Sin_[i][k] : -Sin_[i][-k];
            const Extended c = Cos_[i][k > 0 ? k : -k];
            if (first) {
                sv = s;
                cv = c;
                first = false;
            } else {
                const Extended nextSv = s * cv + c * sv;
                cv = c * cv - s * sv;
                sv = nextSv;
            }
        }
    }

private:
    Extended Sin_[MaxArguments][MaxMultiple + 1] = {};
    Extended Cos_[MaxArguments][MaxMultiple + 1] = {};
};

}  // namespace kestrane
