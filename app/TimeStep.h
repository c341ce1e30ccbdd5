#pragma once
// One step of the date as the Time page takes it: a number of time units,
// the units coded as in documents (0 minute, 1 hour, 3 day, 9 sidereal year,
// 10 tropical year; the other codes have no unit).

#include <cstdint>

#include "foundation/DatesAndTimes.h"

namespace kestrane {

inline constexpr std::int32_t MinuteUnit = 0;
inline constexpr std::int32_t HourUnit = 1;
inline constexpr std::int32_t DayUnit = 3;
inline constexpr std::int32_t SiderealYearUnit = 9;
inline constexpr std::int32_t TropicalYearUnit = 10;

// The length of one unit in days; 0 for a code without a unit.
Extended TimeUnitDays(std::int32_t unit);

// The Julian Date of `date` moved by `step` units (back for a negative step).
Extended SteppedJD(const TDateRec& date, Extended step, std::int32_t unit);

}  // namespace kestrane
