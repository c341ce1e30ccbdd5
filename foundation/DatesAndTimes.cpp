#include "foundation/DatesAndTimes.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "foundation/Errors.h"
#include "foundation/NumberText.h"
#include "foundation/Text.h"

namespace kestrane {

namespace {

constexpr std::array<const char*, 12> MonthNames = {"January",   "February", "March",    "April",
                                                    "May",       "June",     "July",     "August",
                                                    "September", "October",  "November", "December"};

// Separators of typed strings besides the blank.
constexpr std::string_view DateDelimiters = "./";
constexpr std::string_view TimeDelimiters = ".:";

// Latest Julian-calendar day number of DateRecToJD; later ones are Gregorian.
constexpr Extended LastJulianDayNumber = 2299170;
// First day number (1582 October 15) that JDToDateRec reads as Gregorian.
constexpr Extended FirstGregorianDayNumber = 2299161;

// Truncation toward zero and rounding to nearest (ties to even) without
// switching the x87 rounding mode: std::trunc, std::nearbyint and the
// integer conversions each switch it and back, which stalls the unit and
// made JDToDateRec about ten times slower. Adding 1.5 * 2^63 leaves no
// fraction bits in the 64-bit significand, so the sum rounds x to the
// nearest integer in the unit's round-to-nearest mode (|x| below 2^62).
constexpr bool ExtendedIsX87 = std::numeric_limits<Extended>::digits == 64;

Extended Nearest(Extended x) {
    constexpr Extended Shift = 0x1.8p63L;
    if (!ExtendedIsX87 || !(std::fabs(x) < 0x1p62L)) return std::nearbyint(x);
    return (x + Shift) - Shift;
}

Extended Trunc(Extended x) {
    if (!ExtendedIsX87 || !(std::fabs(x) < 0x1p62L)) return std::trunc(x);
    Extended r = Nearest(x);
    if (x >= 0 ? r > x : r < x) r += x >= 0 ? -1 : 1;
    return r;
}

// A whole number as a 32-bit field (exact through a double, whose conversion
// needs no mode switch); one that no field can hold is an invalid
// operation, as the arithmetic unit's conversion would report.
std::int32_t ToField(Extended whole) {
    if (!(whole >= std::numeric_limits<std::int32_t>::min() && whole <= std::numeric_limits<std::int32_t>::max()))
        throw EInvalidOp("invalid floating point operation");
    return static_cast<std::int32_t>(static_cast<double>(whole));
}

bool IsDelimiter(char c, std::string_view delimiters) {
    return delimiters.find(c) != std::string_view::npos;
}

// One downward scan of the cleaning: positions length-1 down to 2 (counted
// from 1); a blank goes when the character now after it is a blank or a
// delimiter, or the character before it is a delimiter. Returns whether
// anything was deleted.
bool DeleteSurplusBlanks(std::string& s, std::string_view delimiters) {
    if (s.size() < 3) return false;
    // Built back to front: `kept` holds, reversed, what now follows position i.
    std::string kept;
    kept.reserve(s.size());
    kept += s.back();
    bool deleted = false;
    for (std::size_t i = s.size() - 2; i >= 1; --i) {
        const char next = kept.back();
        const bool surplus =
            s[i] == ' ' && (next == ' ' || IsDelimiter(next, delimiters) || IsDelimiter(s[i - 1], delimiters));
        if (surplus)
            deleted = true;
        else
            kept += s[i];
    }
    kept += s.front();
    s.assign(kept.rbegin(), kept.rend());
    return deleted;
}

// The items of a typed date or time string: blanks trimmed, surplus blanks
// removed, then split at every blank and delimiter (each one separates, so
// two delimiters in a row give an empty item).
std::vector<std::string> SplitTypedString(std::string_view text, std::string_view delimiters) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    std::string s(text);
    // The scan is repeated length-2 times at most; a scan that deletes
    // nothing leaves the string as it is for all the remaining ones.
    const std::size_t repetitions = s.size() >= 2 ? s.size() - 2 : 0;
    for (std::size_t k = 0; k < repetitions; ++k)
        if (!DeleteSurplusBlanks(s, delimiters)) break;
    std::vector<std::string> items(1);
    for (const char c : s) {
        if (c == ' ' || IsDelimiter(c, delimiters))
            items.emplace_back();
        else
            items.back() += c;
    }
    return items;
}

std::string ItemCountMessage(const char* kind, std::size_t count) {
    return "invalid number of arguments in " + std::string(kind) + "-string (" + std::to_string(count) + ")";
}

std::string ItemMessage(const char* what, const char* kind, const std::string& item) {
    return std::string(what) + " in " + kind + "-string (" + item + ")";
}

std::string ValueMessage(const char* what, const char* kind, long long value) {
    return std::string(what) + " out of range in " + kind + "-string (" + std::to_string(value) + ")";
}

std::string RangeMessage(Extended jd, const char* direction) {
    return "date " + FormatGeneral(jd) + " " + direction + " range (" + FormatGeneral(MinJD) + " .. " +
           FormatGeneral(MaxJD) + ")";
}

bool IsEra(std::string_view item) {
    return SameText(item, "BC") || SameText(item, "AD");
}

std::string TwoDigits(std::int32_t v) {
    std::string s = std::to_string(v);
    return v >= 0 && v < 10 ? "0" + s : s;
}

// Texts of the packed format code fields.
constexpr std::array<const char*, 10> JointTexts = {" ", "  ", "   ", "-", " - ", ",", ", ", " , ", "/", " / "};
constexpr std::array<const char*, 5> DateSeparatorTexts = {" ", ".", "/", ", ", "-"};
constexpr std::array<const char*, 3> TimeSeparatorTexts = {" ", ".", ":"};

template <std::size_t N>
const char* FieldText(const std::array<const char*, N>& texts, std::uint32_t value) {
    return value < N ? texts[value] : texts[0];  // unassigned field values read as 0
}

}  // namespace

std::string MonthName(int m) {
    return m >= 1 && m <= 12 ? MonthNames[static_cast<std::size_t>(m - 1)] : "";
}

int MonthIndex(std::string_view s) {
    for (int m = 1; m <= 12; ++m) {
        const std::string_view name = MonthNames[static_cast<std::size_t>(m - 1)];
        if (SameText(s, name) || SameText(s, name.substr(0, 3))) return m;
    }
    return 0;
}

bool IsLeapYear(int year) {
    if (year > 1582) return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    if (year >= 1) return year % 4 == 0;
    return (static_cast<long long>(year) + 1) % 4 == 0;  // 1 BC, 5 BC, 9 BC ...
}

int DaysInMonth(int month, int year) {
    switch (month) {
        case 1:
        case 3:
        case 5:
        case 7:
        case 8:
        case 10:
        case 12: return 31;
        case 4:
        case 6:
        case 9:
        case 11: return 30;
        case 2: return IsLeapYear(year) ? 29 : 28;
        default: return 0;
    }
}

int ValidateDate(const TDateRec& r) {
    int code = 0;
    if (r.Year == 0) code = 1;
    if (r.Month < 1 || r.Month > 12) code = 2;
    // Day 0 is no day either: the first day of every month is 1.
    if (r.Day < 1 || r.Day > DaysInMonth(r.Month, r.Year)) code = 3;
    if (r.Year == 1582 && r.Month == 10 && r.Day >= 5 && r.Day <= 14) code = 4;
    return code;
}

// Julian Date (UT) of the record; dates up to 1582 October 14 as written are
// Julian-calendar dates, later ones Gregorian.
Extended DateRecToJD(const TDateRec& r) {
    const Extended h = r.Hour + static_cast<Extended>(r.Minute) / 60 + static_cast<Extended>(r.Second) / 3600;
    const Extended y = static_cast<Extended>(r.Year) + (r.Year < 0 ? 1 : 0);
    const Extended c = (y + 4800) * 12 + r.Month - 3;
    Extended j = Trunc(((c - Trunc(c / 12) * 12) * 2 + 365 * c + 7) / 12) + r.Day + Trunc(c / 48) - 32083;
    if (j > LastJulianDayNumber) j = j + Trunc(c / 4800) - Trunc(c / 1200) + 38;
    return j + h / 24 - 0.5L - static_cast<Extended>(r.ZoneOffset) / 1440;
}

// Calendar date and clock time of jd in the zone `offset` minutes from UT;
// seconds rounded to the nearest whole one, with the carry into the date.
void JDToDateRec(int offset, TDateRec& r, Extended jd) {
    const Extended J = jd + 0.5L + static_cast<Extended>(offset) / 1440;
    Extended Z = Trunc(J);
    const Extended F = J - Z;

    const Extended hours = 24 * F;
    std::int32_t hour = ToField(Trunc(hours));
    const Extended minutes = (hours - hour) * 60;
    std::int32_t minute = ToField(Trunc(minutes));
    std::int32_t second = ToField(Nearest((minutes - minute) * 60));  // ties to even
    if (second == 60) {
        second = 0;
        ++minute;
    }
    if (minute == 60) {
        minute = 0;
        ++hour;
    }
    if (hour == 24) {
        hour = 0;
        Z += 1;
    }

    Extended A = Z;
    if (Z >= FirstGregorianDayNumber) {
        const Extended alpha = Trunc((Z - 1867216.25L) / 36524.25L);
        A = Z + 1 + alpha - Trunc(alpha / 4);
    }
    const Extended B = A + 1524;
    const Extended C = Trunc((B - 122.1L) / 365.25L);
    const Extended D = Trunc(365.25L * C);
    const Extended E = Trunc((B - D) / 30.6001L);
    const std::int32_t day = ToField(B - D - Trunc(30.6001L * E));
    const std::int32_t month = ToField(E < 14 ? E - 1 : E - 13);
    std::int32_t year = ToField(month > 2 ? C - 4716 : C - 4715);
    if (year <= 0) --year;  // historical numbering: no year 0

    r.Day = day;
    r.Month = month;
    r.Year = year;
    r.Hour = hour;
    r.Minute = minute;
    r.Second = second;
    r.ZoneOffset = offset;
}

TDateRec JDToDateRec(int offset, Extended jd) {
    TDateRec r;
    JDToDateRec(offset, r, jd);
    return r;
}

void CheckDateRange(TDateRec& r) {
    const Extended jd = DateRecToJD(r);
    if (jd < MinJD) {
        JDToDateRec(r.ZoneOffset, r, MinJD);
        throw EUnderflow(RangeMessage(jd, "underflows"));
    }
    if (jd > MaxJD) {
        JDToDateRec(r.ZoneOffset, r, MaxJD);
        throw EOverflow(RangeMessage(jd, "overflows"));
    }
}

void ParseDate(std::string_view s, TDateRec& r) {
    std::vector<std::string> items = SplitTypedString(s, DateDelimiters);
    if (items.size() != 3 && items.size() != 4) throw EConvertError(ItemCountMessage("date", items.size()));
    const bool withEra = items.size() == 4;
    if (withEra && IsEra(items[0])) std::rotate(items.begin(), items.begin() + 1, items.end());

    // Typed in astronomical numbering: 0 is 1 BC, -1 is 2 BC.
    const long long typedYear = StrToInt(items[0]);
    bool bc = typedYear <= 0;
    const long long yearNumber = bc ? 1 - typedYear : typedYear;
    if (withEra) {
        if (!IsEra(items[3])) throw EConvertError(ItemMessage("invalid item", "date", items[3]));
        if (SameText(items[3], "BC")) bc = true;
    }
    if (yearNumber > 6000) throw EConvertError(ItemMessage("year out of range", "date", items[0]));

    std::string* monthItem = &items[1];
    std::string* dayItem = &items[2];
    int month = 0;
    int day = 0;
    if (MonthIndex(*monthItem) != 0 || MonthIndex(*dayItem) != 0) {
        if (MonthIndex(*dayItem) != 0) std::swap(monthItem, dayItem);
        month = MonthIndex(*monthItem);
        day = StrToInt(*dayItem);
    } else {
        month = StrToInt(*monthItem);
        day = StrToInt(*dayItem);
        if (month > 12 && day >= 1 && day <= 12) std::swap(month, day);  // 2000/25/12 is December 25
    }
    if (month < 1 || month > 12) throw EConvertError(ValueMessage("month", "date", month));
    if (day < 1) throw EConvertError(ValueMessage("day", "date", day));

    r.Day = day;
    r.Month = month;
    r.Year = static_cast<std::int32_t>(bc ? -yearNumber : yearNumber);
    switch (ValidateDate(r)) {
        case 3:  // beyond the month's end: its last day
            r.Day = DaysInMonth(r.Month, r.Year);
            break;
        case 4:  // inside the calendar reform gap: the nearer existing day
            r.Day = r.Day < 10 ? 15 : 4;
            break;
        default: break;
    }
    CheckDateRange(r);
}

void ParseTime(std::string_view s, TDateRec& r) {
    const std::vector<std::string> items = SplitTypedString(s, TimeDelimiters);
    const std::size_t count = items.size();
    if (count < 2 || count > 4) throw EConvertError(ItemCountMessage("time", count));

    // AM and PM in any case; messages name the items as typed.
    const std::string last = UpperCase(items.back());
    const bool lastIsHalfDay = last == "AM" || last == "PM";
    const bool afternoon = count >= 3 && last == "PM";
    if (count == 4 && !lastIsHalfDay) throw EConvertError(ItemMessage("invalid item", "time", items[3]));

    int hour = StrToInt(items[0]);
    if (hour < 0 || hour > 23) throw EConvertError(ValueMessage("hour", "time", hour));
    if (afternoon && hour < 12) hour += 12;  // 12 AM and 12 PM both stay 12

    const int minute = StrToInt(items[1]);
    if (minute < 0 || minute > 59) throw EConvertError(ValueMessage("minutes", "time", minute));

    int second = 0;
    if (count == 4 || (count == 3 && !lastIsHalfDay)) {
        second = StrToInt(items[2]);
        if (second < 0 || second > 59) throw EConvertError(ValueMessage("seconds", "time", second));
    }

    r.Hour = hour;
    r.Minute = minute;
    r.Second = second;
}

std::string FormatDateRec(const TDateRec& r, std::uint32_t code, char decimalSeparator) {
    const std::uint32_t joint = (code >> 28) & 0xF;
    const std::uint32_t datePart = (code >> 24) & 0x3;
    const std::uint32_t dateSeparator = (code >> 20) & 0x7;
    const std::uint32_t order = (code >> 16) & 0x7;
    const bool astronomicalYear = (code >> 13) & 1;
    const bool twoDigitMonthDay = (code >> 12) & 1;
    const std::uint32_t timePart = (code >> 8) & 0x7;
    const std::uint32_t timeSeparator = (code >> 4) & 0x3;
    const bool twoDigitHour = code & 1;

    std::string dateText;
    if (datePart != 0) {
        std::string year;
        if (astronomicalYear) {
            year = std::to_string(static_cast<long long>(r.Year) + (r.Year < 0 ? 1 : 0));
        } else {
            const long long number = r.Year < 0 ? -static_cast<long long>(r.Year) : r.Year;
            year = std::to_string(number);
            if (year.size() < 3) year.insert(0, 3 - year.size(), '0');
            if (r.Year < 0) year = order <= 1 ? "BC " + year : year + " BC";
        }

        std::string month;
        if (datePart == 1)
            month = twoDigitMonthDay ? TwoDigits(r.Month) : std::to_string(r.Month);
        else if (datePart == 2)
            month = MonthName(r.Month).substr(0, 3);
        else
            month = MonthName(r.Month);

        std::string day;
        if (timePart == 1 || timePart == 2) {
            const Extended hours =
                r.Hour + static_cast<Extended>(r.Minute) / 60 + static_cast<Extended>(r.Second) / 3600;
            day = FormatFixed(r.Day + hours / 24, 8, timePart == 1 ? 4 : 5, decimalSeparator);
            if (twoDigitMonthDay && r.Day >= 0 && r.Day < 10) day.insert(0, "0");
        } else {
            day = twoDigitMonthDay ? TwoDigits(r.Day) : std::to_string(r.Day);
        }

        const std::string separator = FieldText(DateSeparatorTexts, dateSeparator);
        const std::string* fields[3];
        switch (order) {
            case 1:
                fields[0] = &year;
                fields[1] = &day;
                fields[2] = &month;
                break;
            case 2:
                fields[0] = &month;
                fields[1] = &year;
                fields[2] = &day;
                break;
            case 3:
                fields[0] = &month;
                fields[1] = &day;
                fields[2] = &year;
                break;
            case 4:
                fields[0] = &day;
                fields[1] = &year;
                fields[2] = &month;
                break;
            case 5:
                fields[0] = &day;
                fields[1] = &month;
                fields[2] = &year;
                break;
            default:
                fields[0] = &year;
                fields[1] = &month;
                fields[2] = &day;
                break;
        }
        for (int i = 0; i < 3; ++i) {
            dateText += *fields[i];
            if (i < 2) dateText += (datePart == 3 && fields[i] == &month) ? std::string(" ") : separator;
        }
    }

    std::string timeText;
    if (timePart == 3 || timePart == 4) {
        const char* separator = FieldText(TimeSeparatorTexts, timeSeparator);
        timeText = twoDigitHour ? TwoDigits(r.Hour) : std::to_string(r.Hour);
        timeText += separator;
        timeText += TwoDigits(r.Minute);
        if (timePart == 4) {
            timeText += separator;
            timeText += TwoDigits(r.Second);
        }
    }

    if (!dateText.empty() && !timeText.empty()) return dateText + FieldText(JointTexts, joint) + timeText;
    return dateText.empty() ? timeText : dateText;
}

std::string DateTimeText(const TDateRec& r) {
    return FormatDateRec(r, DateTimeFormat);
}
std::string DateText(const TDateRec& r) {
    return FormatDateRec(r, DateFormat);
}
std::string TimeText(const TDateRec& r) {
    return FormatDateRec(r, TimeFormat);
}

// The system clock counts UT seconds (without leap seconds) since 1970, so the
// local time plus the zone and daylight bias is read off it directly.
void CurrentUT(TDateRec& r) {
    using namespace std::chrono;
    const auto now = floor<seconds>(system_clock::now());
    const auto today = floor<days>(now);
    const year_month_day date(today);
    const hh_mm_ss<seconds> clock(now - today);
    r.Year = static_cast<int>(date.year());
    r.Month = static_cast<int>(static_cast<unsigned>(date.month()));
    r.Day = static_cast<int>(static_cast<unsigned>(date.day()));
    r.Hour = static_cast<int>(clock.hours().count());
    r.Minute = static_cast<int>(clock.minutes().count());
    r.Second = static_cast<int>(clock.seconds().count());
    r.ZoneOffset = 0;
    JDToDateRec(0, r, DateRecToJD(r));
    CheckDateRange(r);
}

TDateRec CurrentUT() {
    TDateRec r;
    CurrentUT(r);
    return r;
}

Extended JDToDecimalYear(Extended jd) {
    const TDateRec r = JDToDateRec(0, jd);
    const int year = r.Year > 0 ? r.Year : r.Year + 1;
    TDateRec newYear;
    newYear.Day = 1;
    newYear.Month = 1;
    newYear.Year = r.Year;
    return year + (jd - DateRecToJD(newYear)) / 365.248L;
}

}  // namespace kestrane
