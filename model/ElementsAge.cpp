/*
 * Measures how far a date lies from an element set's epoch, and words, judges and colours the
 * result.
 */
#include "model/ElementsAge.h"

#include <cmath>

#include "foundation/Constants.h"
#include "foundation/DatesAndTimes.h"

namespace kestrane {

namespace {

bool InCalendar(Extended jd) {
    return jd >= MinJD && jd <= MaxJD;
}

}  // namespace

Extended ElementsAgeDays(Extended epoch, Extended jd) {
    return jd - epoch;
}

std::string ElementsEpochText(Extended epoch, Extended jd) {
    if (!InCalendar(epoch)) return {};
    // Rounds to the nearest day, halves away from zero: 19.5 gives 20, -19.5 gives -20.
    const long long days = std::llround(ElementsAgeDays(epoch, jd));
    return DateText(JDToDateRec(0, epoch)) + " (" + std::to_string(days) +
           (days == 1 || days == -1 ? " day)" : " days)");
}

bool ElementsAreOld(Extended epoch, Extended jd, Extended years) {
    // Written as a negation so that a NaN also counts as no limit.
    if (!(years > 0) || !InCalendar(epoch)) return false;
    return std::fabs(ElementsAgeDays(epoch, jd)) > years * DaysPerJulianYear;
}

TColor DimmedColor(TColor color, TColor background) {
    TColor out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = (color >> shift) & 0xFF, b = (background >> shift) & 0xFF;
        // Each channel is halved before shifting, so none spills into the next: 0xFF and 0x00 give
        // 127.
        out |= ((a + b) / 2) << shift;
    }
    return out;
}

}  // namespace kestrane
