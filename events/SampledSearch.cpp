/*
 * Finds where a sampled function crosses given levels and where it turns. The samples only bracket
 * a result; the function itself is then evaluated inside the bracket to refine the time. Angles
 * are unwrapped once at construction, and later evaluations are moved to the branch of a nearby
 * sample or level, so the root finder sees no jump of 360 degrees. Crossings first takes the sign
 * changes between neighbouring samples, then uses refined turning points to recover pairs that the
 * samples step over.
 */
#include "events/SampledSearch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace kestrane {

namespace {

// Half the span of the central differences, days: wide enough that the
// rounding of the theories (1e-16 of the value) stays below 1e-14 of the
// value per day, narrow enough that the curvature of f does not shift the
// root (the error is of order f''' h^2 / f'').
constexpr Extended kDerivativeStep = 0.01L;
// Bounds both refinement loops, so they end even if the tolerance cannot be reached; the best
// estimate so far is then returned.
constexpr int kMaxIterations = 200;

// The t in [a, b] where s * f is smallest (golden-section search).
Extended GoldenMinimum(const TTimeFunction& g, Extended a, Extended b, Extended tolerance) {
    // About 0.382. With this ratio the inner point that survives a cut is already where the next
    // step needs it: on [0, 1] the points are 0.382 and 0.618, and after cutting to [0, 0.618] the
    // old 0.382 is the new upper point. Each pass therefore costs one evaluation of g.
    const Extended ratio = (3 - std::sqrt(5.0L)) / 2;
    Extended x1 = a + ratio * (b - a), x2 = b - ratio * (b - a);
    Extended g1 = g(x1), g2 = g(x2);
    for (int i = 0; i < kMaxIterations && b - a > tolerance; ++i) {
        if (g1 <= g2) {
            b = x2;
            x2 = x1;
            g2 = g1;
            x1 = a + ratio * (b - a);
            g1 = g(x1);
        } else {
            a = x1;
            x1 = x2;
            g1 = g2;
            x2 = b - ratio * (b - a);
            g2 = g(x2);
        }
    }
    return (a + b) / 2;
}

}  // namespace

Extended WrapDegrees(Extended degrees) {
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough:
    // 350 gives -10, 190 gives -170, and -180 gives 180.
    Extended r = std::fmod(degrees, 360.0L);
    if (r > 180) r -= 360;
    if (r <= -180) r += 360;
    return r;
}

Extended BrentRoot(const TTimeFunction& g, Extended a, Extended b, Extended ga, Extended gb, Extended tolerance) {
    if (ga == 0) return a;
    if (gb == 0) return b;
    const Extended eps = std::numeric_limits<Extended>::epsilon();
    // b is the best estimate, a the previous one, and c the end that keeps the root bracketed with
    // b. d is the current step and e the one before it.
    Extended c = a, gc = ga, d = b - a, e = d;
    for (int i = 0; i < kMaxIterations; ++i) {
        // b and c have come to lie on the same side, so c no longer brackets the root; the
        // previous point a does and takes its place.
        if ((gb > 0) == (gc > 0)) {
            c = a;
            gc = ga;
            d = e = b - a;
        }
        // Keeps the end with the smaller residual in b, since b is what gets returned.
        if (std::fabs(gc) < std::fabs(gb)) {
            a = b;
            b = c;
            c = a;
            ga = gb;
            gb = gc;
            gc = ga;
        }
        const Extended tol1 = 2 * eps * std::fabs(b) + tolerance / 2;
        const Extended xm = (c - b) / 2;
        if (std::fabs(xm) <= tol1 || gb == 0) return b;
        if (std::fabs(e) >= tol1 && std::fabs(ga) > std::fabs(gb)) {
            // Inverse quadratic interpolation, or the secant when only two points are known.
            const Extended s = gb / ga;
            Extended p, q;
            if (a == c) {
                p = 2 * xm * s;
                q = 1 - s;
            } else {
                const Extended qa = ga / gc, r = gb / gc;
                p = s * (2 * xm * qa * (qa - r) - (b - a) * (r - 1));
                q = (qa - 1) * (r - 1) * (s - 1);
            }
            // Moves the sign into q, so that the acceptance test below needs to compare p on one
            // side only.
            if (p > 0) q = -q;
            p = std::fabs(p);
            // The interpolated step is taken only if it stays within three quarters of the way
            // from b to c and is shorter than half of the earlier step e. Otherwise the interval
            // is halved, which keeps convergence certain.
            if (2 * p < std::min(3 * xm * q - std::fabs(tol1 * q), std::fabs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = xm;
                e = d;
            }
        } else {
            d = xm;
            e = d;
        }
        a = b;
        ga = gb;
        // Moves by at least tol1 towards c; a smaller step could leave b practically where it was
        // and waste the evaluation.
        b += std::fabs(d) > tol1 ? d : (xm > 0 ? tol1 : -tol1);
        gb = g(b);
    }
    return b;
}

// times is held by reference, so the caller's vector must outlive this object; values and f are
// owned here.
TSampledFunction::TSampledFunction(const std::vector<Extended>& times, std::vector<Extended> values, TTimeFunction f,
                                   bool periodic)
    : times_(times), values_(std::move(values)), f_(std::move(f)), periodic_(periodic) {
    if (periodic_) {
        // Unwrap, so that the values run on without jumps of a turn.
        for (std::size_t k = 1; k < values_.size(); ++k)
            values_[k] = values_[k - 1] + WrapDegrees(values_[k] - values_[k - 1]);
    }
}

Extended TSampledFunction::OnBranch(Extended t, Extended near) const {
    const Extended value = f_(t);
    // With near = 370 and f(t) = 12, the difference -358 wraps to 2 and the result is 372.
    return periodic_ ? near + WrapDegrees(value - near) : value;
}

Extended TSampledFunction::Offset(Extended t, Extended level) const {
    return OnBranch(t, level) - level;
}

Extended TSampledFunction::Derivative(Extended t) const {
    // Reads f slightly beyond t on both sides, so at the first and last sample f must also be
    // defined 0.01 day outside the span.
    const Extended after = f_(t + kDerivativeStep), before = f_(t - kDerivativeStep);
    const Extended change = periodic_ ? WrapDegrees(after - before) : after - before;
    return change / (2 * kDerivativeStep);
}

bool TSampledFunction::IsDiscreteExtremum(std::size_t k, bool maximum) const {
    const Extended before = values_[k - 1], here = values_[k], after = values_[k + 1];
    // Strict on the left and not on the right, so a flat top counts once: in 1, 3, 3, 1 only the
    // first 3 is a maximum. k needs a neighbour on each side.
    return maximum ? here > before && here >= after : here < before && here <= after;
}

TExtremum TSampledFunction::Refine(std::size_t k, bool maximum) const {
    const Extended a = times_[k - 1], b = times_[k + 1];
    const Extended da = Derivative(a), db = Derivative(b);
    const TTimeFunction derivative = [this](Extended t) { return Derivative(t); };
    Extended t;
    // Brent's method needs a sign change, and in the direction that fits the kind of extremum;
    // otherwise the value itself is searched, negated for a maximum.
    if (maximum ? (da > 0 && db < 0) : (da < 0 && db > 0)) {
        t = BrentRoot(derivative, a, b, da, db, EventTimeTolerance);
    } else {
        const Extended near = values_[k];
        const Extended sign = maximum ? -1 : 1;
        t = GoldenMinimum([&](Extended x) { return sign * OnBranch(x, near); }, a, b, EventTimeTolerance);
    }
    return {t, OnBranch(t, values_[k]), maximum};
}

std::vector<TCrossing> TSampledFunction::Crossings(const std::vector<Extended>& levels) const {
    std::vector<TCrossing> crossings;
    const std::size_t n = values_.size();
    // The copies of a level that lie in [low, high].
    auto eachLevel = [&](Extended low, Extended high, auto visit) {
        for (std::size_t i = 0; i < levels.size(); ++i) {
            if (!periodic_) {
                if (low <= levels[i] && levels[i] <= high) visit(static_cast<int>(i), levels[i]);
                continue;
            }
            // Starts at the first copy not below low: for level 10 in [350, 725], m = 1 gives 370,
            // and the next copy, 730, is already too high.
            for (Extended m = std::ceil((low - levels[i]) / 360); levels[i] + 360 * m <= high; ++m)
                visit(static_cast<int>(i), levels[i] + 360 * m);
        }
    };
    auto root = [&](Extended a, Extended b, Extended ga, Extended gb, Extended level) {
        return BrentRoot([&](Extended t) { return Offset(t, level); }, a, b, ga, gb, EventTimeTolerance);
    };
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const Extended ua = values_[k], ub = values_[k + 1];
        // A level is crossed in (T[k], T[k+1]] when ua lies on one side and ub on the other side or on it.
        eachLevel(std::min(ua, ub), std::max(ua, ub), [&](int i, Extended level) {
            // The start is excluded and the end included, so a level that falls exactly on a
            // sample is reported by the interval that arrives there and not again by the one that
            // leaves.
            const bool rising = ua < level && level <= ub;
            const bool falling = ua > level && level >= ub;
            if (!rising && !falling) return;
            crossings.push_back({root(times_[k], times_[k + 1], ua - level, ub - level, level), i, rising});
        });
    }
    // Two crossings hidden behind a turn: the samples around it all lie on one
    // side of the level, the turning point on the other.
    for (std::size_t k = 1; k + 1 < n; ++k) {
        for (const bool maximum : {true, false}) {
            if (!IsDiscreteExtremum(k, maximum)) continue;
            const Extended here = values_[k];
            // Estimates how far the curve may run past the sample, so that the costly refinement
            // is done only when a level is near. For samples 1, 3, 2.5 the reach is 4 and levels
            // up to 7 are considered.
            const Extended reach = 2 * std::max(std::fabs(here - values_[k - 1]), std::fabs(here - values_[k + 1]));
            std::vector<std::pair<int, Extended>> nearLevels;
            const Extended low = maximum ? here : here - reach, high = maximum ? here + reach : here;
            eachLevel(low, high, [&](int i, Extended level) {
                // A level equal to the sample was already handled by the interval pass above.
                if (level != here) nearLevels.emplace_back(i, level);
            });
            if (nearLevels.empty()) continue;
            const TExtremum turn = Refine(k, maximum);
            for (const auto& [i, level] : nearLevels) {
                // A turn that falls short of the level, or just touches it, gives no pair.
                if (maximum ? turn.Value <= level : turn.Value >= level) continue;
                const Extended a = times_[k - 1], b = times_[k + 1];
                const Extended g0 = values_[k - 1] - level, g1 = turn.Value - level, g2 = values_[k + 1] - level;
                // The turning point splits the bracket into two with opposite signs. Around a
                // maximum f rises through the level first and falls after; around a minimum it is
                // the reverse.
                crossings.push_back({root(a, turn.JD, g0, g1, level), i, maximum});
                crossings.push_back({root(turn.JD, b, g1, g2, level), i, !maximum});
            }
        }
    }
    // The hidden pairs were appended after the plain crossings, so time order has to be restored.
    std::sort(crossings.begin(), crossings.end(), [](const TCrossing& x, const TCrossing& y) { return x.JD < y.JD; });
    return crossings;
}

std::vector<TExtremum> TSampledFunction::Extrema(bool minima, bool maxima) const {
    std::vector<TExtremum> extrema;
    // The end samples lack a neighbour and are skipped. Writing k + 1 < size also keeps an empty
    // vector from wrapping the unsigned size.
    for (std::size_t k = 1; k + 1 < values_.size(); ++k) {
        if (maxima && IsDiscreteExtremum(k, true)) extrema.push_back(Refine(k, true));
        if (minima && IsDiscreteExtremum(k, false)) extrema.push_back(Refine(k, false));
    }
    return extrema;
}

}  // namespace kestrane
