#pragma once
// A date record from its calendar fields, for tests and benchmarks; the
// fields left out are zero (UT, no zone offset).

#include "foundation/DatesAndTimes.h"

namespace kestrane::testing {

constexpr TDateRec Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                        int zoneOffset = 0) {
    TDateRec r;
    r.Year = year;
    r.Month = month;
    r.Day = day;
    r.Hour = hour;
    r.Minute = minute;
    r.Second = second;
    r.ZoneOffset = zoneOffset;
    return r;
}

}  // namespace kestrane::testing
