#pragma once
// `orrery [DOCUMENT] --events --from DATE --to DATE [--bodies LIST]
// [--kinds LIST] [--apparent]`: the events of the span as CSV on the output.
// The bodies are planets, the Moon and the document's named minor bodies
// (default: the eight planets other than the Earth, and the Earth for its
// apsides); the kinds are the group words of events/EventFinder.h (default:
// all).

#include <iosfwd>
#include <string>
#include <vector>

namespace kestrane {

// True when the arguments ask for the events.
bool IsEventsCommandLine(const std::vector<std::string>& args);

// Returns 0 on success, 2 on a usage error (with a one-line message on err),
// 1 when the document cannot be read.
int RunEventsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kestrane
