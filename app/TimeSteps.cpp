/*
 * Steps a date forward or back by a number of time units and supplies the text for such a step.
 * Lengths and labels come from one table searched by unit code, and a stepped date is returned
 * only when it lies in the scene's range.
 */
#include "app/TimeSteps.h"

#include <cmath>

#include "foundation/NumberText.h"

namespace kestrane {

namespace {

struct TUnit {
    int Code;
    const char* Label;
    Extended Days;
};

// The sidereal and tropical years are those of the epoch J2000.0.
constexpr TUnit Units[] = {
    {MinuteUnit, "minute(s)", 1.0L / 1440.0L},
    {HourUnit, "hour(s)", 1.0L / 24.0L},
    {DayUnit, "day(s)", 1.0L},
    {SiderealYearUnit, "sid. year(s)", 365.25636024L},
    {TropicalYearUnit, "trop. year(s)", 365.24219879L},
};

// A code not in the table gives null, which the callers turn into length 0 or an empty label.
const TUnit* FindUnit(int code) {
    for (const TUnit& unit : Units) {
        if (unit.Code == code) return &unit;
    }
    return nullptr;
}

}  // namespace

bool IsSceneJD(Extended jd) {
    return jd >= LowestSceneJD && jd <= HighestSceneJD;
}

bool IsMeaningfulTimeStep(Extended step) {
    return std::fabs(step) <= MaxTimeStep;  // false for a NaN
}

Extended UnitLength(int unit) {
    const TUnit* found = FindUnit(unit);
    return found ? found->Days : 0;
}

std::string UnitLabel(int unit) {
    const TUnit* found = FindUnit(unit);
    return found ? found->Label : "";
}

std::string StepText(Extended step, int unit, char decimalSeparator) {
    std::string text = FormatGeneral(step, decimalSeparator, 15);
    const std::string label = UnitLabel(unit);
    if (!label.empty()) text += " " + label;
    return text;
}

std::optional<TDateRec> SteppedDate(const TDateRec& from, Extended step, int unit, bool forward) {
    const Extended days = step * UnitLength(unit);
    // Two hours back subtract 2 / 24, about 0.083 days; an unknown unit moves nothing, so only the
    // range check decides then.
    const Extended jd = DateRecToJD(from) + (forward ? days : -days);
    if (!IsSceneJD(jd)) return std::nullopt;
    return JDToDateRec(0, jd);
}

}  // namespace kestrane
