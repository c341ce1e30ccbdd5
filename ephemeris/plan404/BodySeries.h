#pragma once
// The nine DE404 series of the planetary library, parsed from the embedded data
// files once, on first use (thread-safe), and looked up by library body number.

#include <cstdint>

#include "ephemeris/plan404/FundamentalArguments.h"
#include "ephemeris/plan404/SeriesTable.h"

namespace kestrane {

// Library body numbers: 1 Mercury, 2 Venus, 3 Earth-Moon barycentre, 4 Mars,
// 5 Jupiter, 6 Saturn, 7 Uranus, 8 Neptune, 9 Pluto.
constexpr std::int32_t FirstLibraryBody = 1;
constexpr std::int32_t LastLibraryBody = 9;

// The series of body, or nullptr for a number outside 1..9. The first call parses
// all files and throws ESeriesTableError if one of them is malformed.
const TSeriesTable* BodySeries(std::int32_t body);

// The fundamental arguments shared by the nine series (same first-use parse).
const TFundamentalArguments& BodySeriesArguments();

}  // namespace kestrane
