// The bracketing and refinement core on functions whose roots and turns are
// known exactly.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "events/SampledSearch.h"

namespace kestrane {
namespace {

std::vector<Extended> Times(Extended from, Extended step, int count) {
    std::vector<Extended> t;
    for (int k = 0; k < count; ++k) t.push_back(from + step * k);
    return t;
}

TSampledFunction Sampled(const std::vector<Extended>& times, const TTimeFunction& f, bool periodic) {
    std::vector<Extended> values;
    for (Extended t : times) values.push_back(f(t));
    return TSampledFunction(times, values, f, periodic);
}

TEST(SampledSearch, BrentFindsARootToTheTolerance) {
    const TTimeFunction f = [](Extended t) { return std::cos(t) - t; };
    const Extended root = BrentRoot(f, 0, 1, f(0), f(1), 1e-12L);
    EXPECT_NEAR(root, 0.7390851332151607L, 1e-11);
}

TEST(SampledSearch, CrossingsAndTurnsOfASine) {
    // sin(t): roots at k pi, maxima at pi/2 + 2k pi, minima at 3 pi/2 + 2k pi.
    const std::vector<Extended> times = Times(0.1L, 0.3L, 40);
    const TSampledFunction s = Sampled(
        times, [](Extended t) { return std::sin(t); }, false);
    const std::vector<TCrossing> roots = s.Crossings({0});
    ASSERT_EQ(roots.size(), 3u);  // pi, 2 pi, 3 pi within 0.1 .. 11.8
    for (std::size_t k = 0; k < roots.size(); ++k) {
        EXPECT_NEAR(roots[k].JD, M_PI * static_cast<double>(k + 1), 2 * EventTimeTolerance);
        EXPECT_EQ(roots[k].Rising, k % 2 == 1);
    }
    const std::vector<TExtremum> turns = s.Extrema(true, true);
    ASSERT_EQ(turns.size(), 4u);
    EXPECT_NEAR(turns[0].JD, M_PI / 2, 1e-5);
    EXPECT_TRUE(turns[0].Maximum);
    EXPECT_NEAR(turns[1].JD, 3 * M_PI / 2, 1e-5);
    EXPECT_FALSE(turns[1].Maximum);
    EXPECT_NEAR(turns[1].Value, -1, 1e-12);
}

TEST(SampledSearch, TwoCrossingsBetweenTwoSamplesAreFound) {
    // A parabola whose apex pokes above 0 between the samples at 5 and 6 only:
    // every sample lies below the level (a grazing conjunction in a retrograde loop).
    const std::vector<Extended> times = Times(0, 1, 11);
    const TSampledFunction hidden = Sampled(
        times, [](Extended t) { return 0.01L - (t - 5.5L) * (t - 5.5L) * 0.05L; }, false);
    const std::vector<TCrossing> c = hidden.Crossings({0});
    ASSERT_EQ(c.size(), 2u);
    EXPECT_NEAR(c[0].JD, 5.5L - std::sqrt(0.2L), 2 * EventTimeTolerance);
    EXPECT_TRUE(c[0].Rising);
    EXPECT_NEAR(c[1].JD, 5.5L + std::sqrt(0.2L), 2 * EventTimeTolerance);
    EXPECT_FALSE(c[1].Rising);
}

TEST(SampledSearch, AnglesAreFollowedAcrossTheFullTurn) {
    // An angle turning at 50 degrees a day, given in (-180, 180]: level 0 is met
    // every 7.2 days, level 180 in between.
    const std::vector<Extended> times = Times(0, 0.5L, 60);
    const TSampledFunction angle = Sampled(
        times, [](Extended t) { return WrapDegrees(10 + 50 * t); }, true);
    const std::vector<TCrossing> c = angle.Crossings({0, 180});
    ASSERT_EQ(c.size(), 8u);  // 0 .. 29.5 days: levels at 3.4, 7.0, 10.6, ...
    EXPECT_NEAR(c[0].JD, 170.0L / 50, 1e-6);
    EXPECT_EQ(c[0].Level, 1);
    EXPECT_NEAR(c[1].JD, 350.0L / 50, 1e-6);
    EXPECT_EQ(c[1].Level, 0);
    for (const TCrossing& x : c) EXPECT_TRUE(x.Rising);
}

TEST(SampledSearch, WrapDegreesKeepsHalfOpenRange) {
    EXPECT_EQ(WrapDegrees(180), 180);
    EXPECT_EQ(WrapDegrees(-180), 180);
    EXPECT_EQ(WrapDegrees(540), 180);
    EXPECT_NEAR(WrapDegrees(-190), 170, 1e-15);
    EXPECT_NEAR(WrapDegrees(725), 5, 1e-15);
}

}  // namespace
}  // namespace kestrane
