#pragma once
// Roots and extrema of a smooth function of time, bracketed on samples and
// refined on the function itself: the numerical core of the event finder.
//
// Given:     the sample times T (ascending, evenly spaced), the function's
//            values U at them (angles unwrapped, so that neighbours differ by
//            less than half a turn) and the function f itself (for angles any
//            branch: its differences are taken modulo 360 degrees).
// Returned:  the times, refined to Tolerance days, where f crosses the levels
//            (for angles every level + k * 360) and where it has its extrema.
// Notes:     a crossing hidden between two samples, where f turns back before
//            the next sample, is found by refining the turning point whenever
//            a level lies within the range the turn can reach; the sampling
//            step must only keep two turning points of f apart by more than
//            two steps. Roots by Brent's method, extrema as roots of the
//            central-difference derivative (golden-section search where the
//            derivative does not change sign across the bracket).
// Reference: R. P. Brent, Algorithms for Minimization without Derivatives
//            (Prentice-Hall, 1973), ch. 4 and 5.

#include <functional>
#include <vector>

#include "foundation/Types.h"

namespace kestrane {

using TTimeFunction = std::function<Extended(Extended)>;

// Refinement tolerance, days (0.1 s).
constexpr Extended EventTimeTolerance = 0.1L / 86400;

struct TCrossing {
    Extended JD = 0;
    int Level = 0;        // index into the levels given
    bool Rising = false;  // f increases through the level
};

struct TExtremum {
    Extended JD = 0;
    Extended Value = 0;  // f at JD (for angles, on the branch of the samples)
    bool Maximum = false;
};

// Angle difference a - b reduced to (-180, 180] degrees.
Extended WrapDegrees(Extended degrees);

// A root of g in [a, b] where ga = g(a) and gb = g(b) differ in sign (or one is 0).
Extended BrentRoot(const TTimeFunction& g, Extended a, Extended b, Extended ga, Extended gb, Extended tolerance);

class TSampledFunction {
public:
    // `periodic`: f is an angle in degrees.
    TSampledFunction(const std::vector<Extended>& times, std::vector<Extended> values, TTimeFunction f, bool periodic);

    // Every crossing of the levels (degrees or the function's unit) in time order.
    std::vector<TCrossing> Crossings(const std::vector<Extended>& levels) const;
    // Every maximum and/or minimum in time order.
    std::vector<TExtremum> Extrema(bool minima, bool maxima) const;

private:
    // f(t) minus the level, on the branch nearest `near` for angles.
    Extended Offset(Extended t, Extended level) const;
    // The derivative by central differences, per day.
    Extended Derivative(Extended t) const;
    // The turning point inside [T[k-1], T[k+1]] around the discrete extremum at k.
    TExtremum Refine(std::size_t k, bool maximum) const;
    bool IsDiscreteExtremum(std::size_t k, bool maximum) const;
    // f on the branch of the value `near`.
    Extended OnBranch(Extended t, Extended near) const;

    const std::vector<Extended>& times_;
    std::vector<Extended> values_;
    TTimeFunction f_;
    bool periodic_;
};

}  // namespace kestrane
