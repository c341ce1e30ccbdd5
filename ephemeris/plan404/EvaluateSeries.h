#pragma once
// Evaluation of one DE404 planetary series for a date.

#include "ephemeris/plan404/FundamentalArguments.h"
#include "ephemeris/plan404/SeriesTable.h"
#include "foundation/Types.h"

namespace kestrane {

// Heliocentric position of the table's body at jd (Julian Date, TT) referred to
// the fixed mean ecliptic and equinox of J2000.0: Lon = lambda (rad, not reduced
// to [0, 2pi)), Lat = beta (rad), R = r (AU). Geometric, no light-time.
TSpherical EvaluateSeries(const TSeriesTable& table, const TFundamentalArguments& arguments, Extended jd);

}  // namespace kestrane
