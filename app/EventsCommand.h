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

#include "events/EventFinder.h"

namespace kestrane {

// True when the arguments ask for the events.
bool IsEventsCommandLine(const std::vector<std::string>& args);

// The CSV of the events: a header line "date_ut,kind,bodies,value,unit", then
// one line per event, the date as "YYYY-MM-DD hh:mm:ss" (UT), the bodies
// joined by " & ", the value with 6 decimals.
void WriteEventsCsv(const std::vector<TEvent>& events, std::ostream& out);

// Returns 0 on success, 2 on a usage error (with a one-line message on err),
// 1 when the document cannot be read.
int RunEventsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kestrane
