#pragma once
// The age of a body's orbital elements: how far the date shown lies from the
// epoch of the element set that moves the body. Two-body motion drifts away
// from the truth as that span grows, so the monitor and the selection grid
// show it, and bodies whose elements are old may be drawn dimmer.

#include <string>

#include "foundation/Color.h"
#include "foundation/Types.h"

namespace kestrane {

// Days from the elements' epoch to jd (both Julian Dates); negative before
// the epoch.
Extended ElementsAgeDays(Extended epoch, Extended jd);

// The epoch as a calendar date and the age in whole days at jd:
// "2022/08/09 (1590 days)", "2022/08/09 (-20 days)" before the epoch; "" for
// an epoch outside the calendar (MinJD .. MaxJD).
std::string ElementsEpochText(Extended epoch, Extended jd);

// Whether elements of this epoch are more than `years` Julian years from jd,
// in either direction of time; false for years <= 0 or an epoch outside the
// calendar.
bool ElementsAreOld(Extended epoch, Extended jd, Extended years);

// Years of age that mark elements as old unless the settings say otherwise.
inline constexpr int DefaultOldElementsYears = 2;

// The colour of a body with old elements: halfway from `color` to the
// background, channel by channel (0xBBGGRR).
TColor DimmedColor(TColor color, TColor background);

}  // namespace kestrane
