#pragma once
// Time steps of the Time page and the range of scene dates, shared by the
// main window and the command line: the unit codes with their lengths and
// label texts, the step text, and one step of a date.

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/DatesAndTimes.h"

namespace kestrane {

// The Julian Dates (UT) a scene may show: 2000 BC to AD 6000 in round figures.
inline constexpr Extended LowestSceneJD = 990924.5L;
inline constexpr Extended HighestSceneJD = 3912515.5L;

// True when jd lies in LowestSceneJD..HighestSceneJD (both included).
bool IsSceneJD(Extended jd);

// Time unit codes. A document may bring any byte; the codes 2 and 4 to 8
// have no unit.
inline constexpr std::uint8_t MinuteUnit = 0;
inline constexpr std::uint8_t HourUnit = 1;
inline constexpr std::uint8_t DayUnit = 3;
inline constexpr std::uint8_t SiderealYearUnit = 9;
inline constexpr std::uint8_t TropicalYearUnit = 10;

// The largest magnitude of a step, whatever its unit: the whole range of
// scene dates in minutes, the shortest unit. No step beyond it moves a scene,
// and an infinity or a NaN (from a damaged document) would spoil every date
// computed from it. The bound leaves the unit out, so choosing another unit
// never turns a stored step into one the reader refuses.
inline constexpr Extended MaxTimeStep = (HighestSceneJD - LowestSceneJD) * 1440;

// True for a finite step of magnitude at most MaxTimeStep.
bool IsMeaningfulTimeStep(Extended step);

// Length of one unit in days; 0 for a code without a unit.
Extended UnitLength(int unit);
// "minute(s)", "hour(s)", "day(s)", "sid. year(s)", "trop. year(s)"; empty
// for a code without a unit.
std::string UnitLabel(int unit);

// The step value in the shortest general form (up to 15 digits), a space
// and the unit's label: "2 trop. year(s)"; the number alone without a unit.
std::string StepText(Extended step, int unit, char decimalSeparator = '.');

// The date `step` units after `from` (before it when `forward` is false), in
// UT; no value when its Julian Date would leave the scene range.
std::optional<TDateRec> SteppedDate(const TDateRec& from, Extended step, int unit, bool forward);

}  // namespace kestrane
