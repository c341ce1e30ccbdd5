/*
 * Computes the Julian Date reached by a step of time units; a code without a unit counts as 0
 * days, so the date stays put.
 */
#include "app/TimeStep.h"

namespace kestrane {

Extended TimeUnitDays(std::int32_t unit) {
    switch (unit) {
        case MinuteUnit: return 1.0L / 1440;
        case HourUnit: return 1.0L / 24;
        case DayUnit: return 1;
        case SiderealYearUnit: return 365.25636024L;
        case TropicalYearUnit: return 365.24219879L;
        default: return 0;
    }
}

Extended SteppedJD(const TDateRec& date, Extended step, std::int32_t unit) {
    return DateRecToJD(date) + step * TimeUnitDays(unit);
}

}  // namespace kestrane
