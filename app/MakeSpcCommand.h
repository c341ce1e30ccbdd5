#pragma once
// The command that builds a spacecraft trajectory file from position tables:
//
//   orrery --make-spc TABLE OUT.spc --name NAME [--id N] [--equinox JD]
//          [--launch TEXT] [--planet INDEX TABLE]...
//   orrery --make-spc TRAJECTORY OUT.spc [--name NAME] [--id N] [--launch TEXT]
//   orrery --make-spc --help
//
// TRAJECTORY is a JPL Horizons vector table or a CCSDS orbit ephemeris
// message (model/TrajectoryImport.h): it is turned into heliocentric ecliptic
// J2000 positions, and named by the file unless --name is given.
// TABLE holds heliocentric ecliptic positions (app/PositionTable.h); each
// --planet adds the planetocentric track of planet INDEX (0 Earth to 8 Pluto)
// from another table. The identifier defaults to 4000, the equinox to
// J2000.0 (JD 2451545.0), the launch text to empty.

#include <iosfwd>
#include <string>
#include <vector>

namespace kestrane {

// Exit status of the command.
inline constexpr int kMakeSpcOk = 0;
inline constexpr int kMakeSpcFailed = 1;      // a table or the output file failed
inline constexpr int kMakeSpcUsageError = 2;  // the arguments are wrong

// args: the program's arguments after its own name, the first being
// "--make-spc". Reports to out on success and to err otherwise; no output
// file is written unless every table has been read.
int RunMakeSpcCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kestrane
