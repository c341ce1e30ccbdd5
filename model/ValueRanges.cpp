/*
 * Decides whether dates, coordinates and orbital elements are usable numbers of plausible size.
 * Apart from dates, values are judged by magnitude, so the sign does not matter.
 */
#include "model/ValueRanges.h"

#include <cmath>

#include "foundation/DatesAndTimes.h"

namespace kestrane {

namespace {

// Zero, or a normal number whose magnitude lies in [low, high].
bool InMagnitudeRange(Extended x, Extended low, Extended high) {
    // Zero is accepted before the lower bound is looked at, so a coordinate of exactly 0 passes
    // even though smaller magnitudes than the minimum are refused.
    if (x == 0) return true;
    if (std::fpclassify(x) != FP_NORMAL) return false;  // infinite, NaN or subnormal
    const Extended magnitude = std::fabs(x);
    return magnitude >= low && magnitude <= high;
}

}  // namespace

bool IsMeaningfulJD(Extended jd) {
    return jd >= MinJD && jd <= MaxJD;  // also false for a NaN
}

bool IsMeaningfulCoordinate(Extended x) {
    return InMagnitudeRange(x, MinSpacecraftCoordinate, MaxSpacecraftCoordinate);
}

// Returns the name of the first element that fails, in the order tested, and an empty string when
// all pass.
std::string ElementsOutOfRange(const TOrbitalElements& el) {
    if (!IsMeaningfulJD(el.Epoch)) return "the epoch";
    if (!InMagnitudeRange(el.Inclination, 0, MaxElementAngle)) return "the inclination";
    if (!InMagnitudeRange(el.Node, 0, MaxElementAngle)) return "the node";
    if (!InMagnitudeRange(el.Perihelion, 0, MaxElementAngle)) return "the longitude of perihelion";
    if (!InMagnitudeRange(el.SemiMajorAxis, MinSemiMajorAxis, MaxSemiMajorAxis)) return "the semi-major axis";
    if (!InMagnitudeRange(el.DailyMotion, MinDailyMotion, MaxDailyMotion)) return "the daily motion";
    if (!InMagnitudeRange(el.Eccentricity, 0, MaxEccentricity)) return "the eccentricity";
    if (!InMagnitudeRange(el.MeanLongitude, 0, MaxElementAngle)) return "the mean longitude";
    return {};
}

}  // namespace kestrane
