#pragma once
// Trajectory files into spacecraft files: a JPL Horizons vector table or a
// CCSDS orbit ephemeris message is read, every state is brought to the
// frame of spacecraft files (heliocentric ecliptic of J2000.0, AU; the Sun's
// place around another centre from the theories, model/TrajectoryFrames.h)
// and to the theories' time argument, and becomes a point of the track. A
// state around a planet is also kept as a point of that planet's track, so
// that the planetocentric drawing shows it without the theory's error.

#include <filesystem>
#include <string>
#include <string_view>

#include "model/SpacecraftFile.h"
#include "model/TrajectoryTable.h"

namespace kestrane {

// A text that one of the readers takes: a Horizons vector table ("$$SOE")
// or an orbit ephemeris message ("CCSDS_OEM_VERS" first).
bool IsTrajectoryText(std::string_view text);

// The file's table in spacecraft file form: its name (the file name's stem
// when the table names none), equinox J2000.0, the heliocentric track and the
// planetocentric tracks of the planets the file is centred on.
// ETrajectoryError naming the line for epochs that do not increase (across
// segments too), an epoch whose time scale cannot be turned (UTC before
// 1972), an epoch outside the calendar or a position outside the range of
// spacecraft files (model/ValueRanges.h).
TSpacecraftFileData TrajectoryToSpacecraft(const TTrajectoryTable& table, const std::string& fileName);

// Reads the text with the reader its form asks for and turns it;
// ETrajectoryError for a text of neither form.
TSpacecraftFileData ImportTrajectory(std::string_view text, const std::string& fileName);

// Reads the whole file (bounded, a FIFO is not waited on) and imports it;
// ETrajectoryError also when the file cannot be read.
TSpacecraftFileData ImportTrajectoryFile(const std::filesystem::path& path);

}  // namespace kestrane
