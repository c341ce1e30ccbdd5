#pragma once
// CCSDS Orbit Ephemeris Messages (OEM, CCSDS 502.0-B, versions 1.0 to 3.0)
// in their keyword = value text form (KVN): a header ("CCSDS_OEM_VERS = ..",
// creation date, originator), then one or more segments, each a metadata
// block between META_START and META_STOP (OBJECT_NAME, CENTER_NAME,
// REF_FRAME, TIME_SYSTEM, ...) followed by state lines "epoch X Y Z VX VY VZ"
// (km, km/s), optionally with accelerations (km/s²), and optionally
// covariance blocks (COVARIANCE_START .. COVARIANCE_STOP). COMMENT lines and
// blank lines may stand anywhere; only the positions are kept.

#include <string>
#include <string_view>

#include "model/TrajectoryTable.h"

namespace kestrane {

// A text whose first line that is not blank starts with "CCSDS_OEM_VERS".
bool IsOrbitEphemerisMessage(std::string_view text);

// The message's segments; ETrajectoryError naming the line for a centre,
// frame or time system that cannot be turned, a metadata block without one of
// them, an epoch or state line that cannot be read, a version other than 1,
// 2 or 3, and a message without states.
TTrajectoryTable ParseOrbitEphemerisMessage(std::string_view text, const std::string& fileName);

}  // namespace kestrane
