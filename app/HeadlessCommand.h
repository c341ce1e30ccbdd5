#pragma once
// The orrery's command line without windows: render the scene into a PNG or
// BMP file, print the monitor table of a body, or build a spacecraft file.
// It builds the start scene, applies the scene options and never writes
// settings or "last.sky".

#include <iosfwd>
#include <string>
#include <vector>

#include "app/CommandExitCodes.h"

namespace kestrane {

// The text of --help.
std::string HeadlessUsage();

// args: the program's arguments after its own name. Output goes to out (UTF-8),
// a one-line message to err on failure. Returns 0 on success, 2 on a usage
// error, 1 on any other error.
int RunHeadlessCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kestrane
