#pragma once
// The list of events as text: the date of an event and the CSV that the
// command line prints and the Events window saves.

#include <iosfwd>
#include <string>
#include <vector>

#include "events/EventFinder.h"

namespace kestrane {

// "YYYY-MM-DD hh:mm:ss" of jd, to the nearest second (UT as the picture takes its dates).
std::string EventDateText(Extended jd);

// The bodies of an event: "Mars & Sun", "Jupiter & Saturn", "Earth".
std::string EventBodiesText(const TEvent& event);

// A header line "date_ut,kind,bodies,value,unit", then one line per event,
// the value with 6 decimals; a field with a comma, quote or line break is quoted.
void WriteEventsCsv(const std::vector<TEvent>& events, std::ostream& out);

}  // namespace kestrane
