// Delta T against published values: the observed values of the IERS and the
// Astronomical Almanac, and the historical values of Morrison and Stephenson
// (2004) that the long-term polynomials follow; continuity where the
// observed table meets the polynomials.

#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/DeltaT.h"

namespace kestrane {
namespace {

Extended JDOfYear(Extended year) {
    return 2451544.5L + (year - 2000) * 365.25L;
}

TEST(DeltaT, ObservedValues) {
    struct Case {
        Extended JD, Seconds, Tolerance;
    };
    const Case cases[] = {
        {2415020.5L, -2.72L, 0.05L},  // 1900 January 0.5: -2.72 s (Astronomical Almanac)
        {2451544.5L, 63.83L, 0.02L},  // 2000 January 1: 63.83 s (IERS)
        {2458849.5L, 69.36L, 0.02L},  // 2020 January 1: 69.36 s (IERS)
        {2433282.5L, 29.15L, 0.05L},  // 1950 January 1: 29.15 s
        {2378496.5L, 12.6L, 0.5L},    // 1800 January 1
    };
    for (const Case& c : cases) EXPECT_NEAR(DeltaTSeconds(c.JD), c.Seconds, c.Tolerance) << c.JD;
    EXPECT_NEAR(UniversalToTerrestrial(2451544.5L), 2451544.5L + 63.83L / 86400, 0.02L / 86400);
}

TEST(DeltaT, LongTermValuesFollowMorrisonAndStephenson) {
    // Their values (seconds) to within the Espenak-Meeus fit.
    struct Case {
        Extended Year, Seconds, Tolerance;
    };
    const Case cases[] = {
        {-1000, 25400, 200}, {-500, 17190, 100}, {0, 10580, 50}, {500, 5710, 30},
        {1000, 1570, 20},    {1500, 200, 10},    {1600, 120, 5},
    };
    for (const Case& c : cases) EXPECT_NEAR(DeltaTSeconds(JDOfYear(c.Year)), c.Seconds, c.Tolerance) << c.Year;
    // Ahead, the long-term parabola -20 + 32 ((y - 1820) / 100)^2 rises.
    EXPECT_GT(DeltaTSeconds(JDOfYear(2200)), 400);
    EXPECT_GT(DeltaTSeconds(JDOfYear(2100)), DeltaTSeconds(JDOfYear(2050)));
}

TEST(DeltaT, ContinuousWhereTableAndPolynomialsMeet) {
    for (Extended end : {DeltaTTableStart(), DeltaTTableEnd()}) {
        for (Extended step : {1e-3L, 1.0L}) {
            // Over a day Delta T moves by far less than 10 ms; at the junction not more.
            EXPECT_LT(std::fabs(DeltaTSeconds(end + step) - DeltaTSeconds(end - step)), 0.01L * step + 1e-6L)
                << end << " " << step;
        }
    }
    // And the polynomials' own pieces meet within a fraction of a second.
    for (Extended year : {-500.0L, 500.0L, 1600.0L, 2050.0L, 2150.0L}) {
        EXPECT_LT(std::fabs(DeltaTSeconds(JDOfYear(year) + 0.01L) - DeltaTSeconds(JDOfYear(year) - 0.01L)), 0.5L)
            << year;
    }
}

TEST(DeltaT, TerrestrialToUniversalUndoesUniversalToTerrestrial) {
    // From the ancient polynomials (hours of Delta T) through the table to the far future.
    for (Extended year : {-1000.0L, 0.0L, 1000.0L, 1700.0L, 1900.0L, 2000.0L, 2022.9L, 2023.9L, 2100.0L, 2900.0L}) {
        const Extended ut = JDOfYear(year) + 0.123L;
        EXPECT_NEAR(static_cast<double>(TerrestrialToUniversal(UniversalToTerrestrial(ut)) - ut), 0, 1e-6 / 86400)
            << year;
    }
}

}  // namespace
}  // namespace kestrane
