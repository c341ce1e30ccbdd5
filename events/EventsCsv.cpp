/*
 * Formats events as text, joining the date and body names into CSV lines in the order the events
 * are given.
 */
#include "events/EventsCsv.h"

#include <cstdio>
#include <ostream>

#include "foundation/DatesAndTimes.h"

namespace kestrane {

namespace {

std::string CsvField(const std::string& text) {
    // Text without a comma, quote or line break goes out as it is. Otherwise it is wrapped in
    // quotes and inner quotes are doubled, so a"b,c becomes "a""b,c".
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

}  // namespace

std::string EventDateText(Extended jd) {
    // Half a second is added before the split into fields, so 23:59:59.7 carries into the next day
    // instead of losing its fraction.
    const TDateRec r = JDToDateRec(0, jd + 0.5L / 86400);  // to the nearest second
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", r.Year, r.Month, r.Day, r.Hour, r.Minute,
                  r.Second);
    return text;
}

std::string EventBodiesText(const TEvent& event) {
    return event.Second.empty() ? event.First : event.First + " & " + event.Second;
}

void WriteEventsCsv(const std::vector<TEvent>& events, std::ostream& out) {
    out << "date_ut,kind,bodies,value,unit\n";
    for (const TEvent& e : events) {
        char value[48];
        std::snprintf(value, sizeof value, "%.6Lf", e.Value);
        out << EventDateText(e.JD) << ',' << EventKindText(e.Kind) << ',' << CsvField(EventBodiesText(e)) << ','
            << value << ',' << EventValueUnit(e.Kind) << '\n';
    }
}

}  // namespace kestrane
