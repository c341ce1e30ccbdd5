#pragma once
// Vector tables of the JPL Horizons ephemeris service, in both layouts: plain
// (an epoch line "JD = A.D. date time scale", then "X = .. Y = .. Z = .."
// and further lines, or the numbers without labels) and CSV (one row per
// state: Julian Date, calendar date, X, Y, Z, ...). The states stand between
// the lines "$$SOE" and "$$EOE"; the header above names the target, the
// centre ("Center body name"), the frame ("Reference frame", and in older
// tables "Coordinate systm"), the units ("Output units": KM-S, KM-D, AU-D)
// and, in the Julian Date column (JDTDB, JDCT, JDTT, JDUT) or the start
// time, the time scale.

#include <string>
#include <string_view>

#include "model/TrajectoryTable.h"

namespace kestrane {

// A text holding a line "$$SOE": a table of this kind, to be read or refused
// by ParseHorizonsVectorTable.
bool IsHorizonsVectorTable(std::string_view text);

// The table as one segment; ETrajectoryError naming the line for a header
// that does not name the centre, frame, units or time scale, or names one
// that cannot be turned (a centre other than the Sun, the solar-system
// barycentre, the Earth-Moon barycentre or a planet; a site on a body; a
// frame of date or of a body), for a row that cannot be read, and for a table
// without states or cut short (no "$$EOE").
TTrajectoryTable ParseHorizonsVectorTable(std::string_view text, const std::string& fileName);

}  // namespace kestrane
