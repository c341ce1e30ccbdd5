#pragma once
// Julian Dates and calendar dates: conversions both ways (Julian calendar up to
// 1582 October 4, Gregorian from October 15; BC years without a year 0), the
// parsers of typed date and time strings, date texts, and the current UT.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/Types.h"

namespace kestrane {

// A calendar date and time. Year is the historical number (-1 = 1 BC, never 0);
// ZoneOffset is the minutes to add to UT to get the clock time shown.
struct TDateRec {
    std::int32_t Day = 1;
    std::int32_t Month = 1;
    std::int32_t Year = 2000;
    std::int32_t Hour = 0;
    std::int32_t Minute = 0;
    std::int32_t Second = 0;
    std::int32_t ZoneOffset = 0;
    friend bool operator==(const TDateRec&, const TDateRec&) = default;
};

// The accepted Julian Dates: 4713 BC January 1, 12:00 UT to AD 6239 July 12, 12:00 UT.
constexpr Extended MinJD = 0;
constexpr Extended MaxJD = 4000000;

// Packed format codes of FormatDateRec used by the system.
constexpr std::uint32_t DateTimeFormat = 287322913;  // 2000/01/05  09:07
constexpr std::uint32_t DateFormat = 18886656;       // 2000/01/05
constexpr std::uint32_t TimeFormat = 801;            // 09:07
constexpr std::uint32_t CaptionFormat = 587211553;   // 2000 January 5   09:07

std::string MonthName(int m);          // "January".."December"; "" outside 1..12
int MonthIndex(std::string_view s);    // full name or first three letters, any case; else 0
bool IsLeapYear(int year);             // historical year number
int DaysInMonth(int month, int year);  // 0 for a month outside 1..12
// 0 valid, 1 year 0, 2 month outside 1..12, 3 day below 1 or beyond the month's last day,
// 4 a day 5..14 of October 1582; the tests run in this order and a later match wins.
int ValidateDate(const TDateRec& r);

Extended DateRecToJD(const TDateRec& r);
// The record showing jd in the zone `offset` minutes from UT.
void JDToDateRec(int offset, TDateRec& r, Extended jd);
TDateRec JDToDateRec(int offset, Extended jd);

// EUnderflow / EOverflow when r lies outside MinJD..MaxJD; r then holds the boundary date.
void CheckDateRange(TDateRec& r);
// Sets Day, Month, Year of r from a date string (delimiters "./" and blanks).
void ParseDate(std::string_view s, TDateRec& r);
// Sets Hour, Minute, Second of r from a time string (delimiters ".:" and blanks).
void ParseTime(std::string_view s, TDateRec& r);

std::string FormatDateRec(const TDateRec& r, std::uint32_t code, char decimalSeparator = '.');
std::string DateTimeText(const TDateRec& r);
std::string DateText(const TDateRec& r);
std::string TimeText(const TDateRec& r);

// The present instant in UT, whole seconds, ZoneOffset 0.
void CurrentUT(TDateRec& r);
TDateRec CurrentUT();

// Astronomical year number plus the fraction of the year elapsed (365.248-day years).
Extended JDToDecimalYear(Extended jd);

}  // namespace kestrane
