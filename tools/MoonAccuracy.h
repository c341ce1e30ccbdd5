#pragma once
// The Moon's section of the accuracy report.

namespace kestrane {

// Prints the largest differences of the lunar series, and of MoonPosition in
// the mean ecliptic of date, from the Moon's check values (arcseconds, km).
void ReportMoon();

}  // namespace kestrane
