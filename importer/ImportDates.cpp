/*
 * Reads a date field in the format the definition names and gives a Julian Date. Calendar formats
 * are split into year, month and day, which all pass through CalendarDay and its validation.
 * Failures come back as one negative marker instead of an exception, so that a bad date costs the
 * caller a line and not the run.
 */
#include "importer/ImportDates.h"

#include <optional>

#include "foundation/DatesAndTimes.h"
#include "foundation/Errors.h"
#include "foundation/Mathematics.h"
#include "foundation/NumberText.h"
#include "importer/LineFields.h"

namespace kestrane {

namespace {

constexpr Extended Unreadable = -1;

std::optional<int> ReadInteger(std::string_view text) {
    try {
        return StrToInt(text);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

// Julian Date of a calendar day at 0h UT, or -1 for a day that does not exist.
Extended CalendarDay(int year, int month, int day) {
    TDateRec r;
    r.Year = year;
    r.Month = month;
    r.Day = day;
    r.Hour = r.Minute = r.Second = r.ZoneOffset = 0;
    // Validation comes before the conversion, so DateRecToJD sees only dates that ValidateDate
    // accepts.
    if (ValidateDate(r) != 0) return Unreadable;
    return DateRecToJD(r);
}

// Packed month "1".."9", "A".."C" and day "1".."9", "A".."V"; 0 when outside.
int PackedDigit(char c, int highest) {
    int v = 0;
    if (c >= '1' && c <= '9')
        v = c - '0';
    else if (c >= 'A' && c <= 'Z')
        v = c - 'A' + 10;
    // 'V' is 21 + 10 = 31, the last day; as a month, 'D' gives 13, is above 12 and becomes 0.
    return v <= highest ? v : 0;
}

Extended PackedDate(std::string_view t) {
    if (t.size() < 5) return Unreadable;
    int century;
    switch (t[0]) {
        case 'I': century = 1800; break;
        case 'J': century = 1900; break;
        case 'K': century = 2000; break;
        default: return Unreadable;
    }
    // K107N splits into K = 2000, "10", month 7 and N = 13 + 10 = 23.
    std::optional<int> years = ReadInteger(t.substr(1, 2));
    const int month = PackedDigit(t[3], 12);
    const int day = PackedDigit(t[4], 31);
    if (!years || month == 0 || day == 0) return Unreadable;
    return CalendarDay(century + *years, month, day);
}

}  // namespace

Extended ReadImportDate(std::string_view t, TDateFormat format, Extended fixedEpoch) {
    switch (format) {
        case TDateFormat::JulianDate: {
            std::optional<Extended> jd = ReadNumberField(t);
            return jd ? *jd : Unreadable;
        }
        case TDateFormat::YearMonthDay: {
            // The length is checked first because substr throws when its start lies beyond the
            // end.
            if (t.size() < 8) return Unreadable;
            std::optional<int> y = ReadInteger(t.substr(0, 4)), m = ReadInteger(t.substr(4, 2)),
                               d = ReadInteger(t.substr(6, 2));
            if (!y || !m || !d) return Unreadable;
            return CalendarDay(*y, *m, *d);
        }
        case TDateFormat::YearMonthDecimalDay: {
            if (t.size() < 10) return Unreadable;
            std::optional<int> y = ReadInteger(t.substr(0, 4)), m = ReadInteger(t.substr(5, 2));
            std::optional<Extended> d = ParseReal(t.substr(8), '.');
            if (!y || !m || !d) return Unreadable;
            // "2010 07 23.5" gives day 23 and fraction 0.5. The range is tested before the cast,
            // since converting a number too large for int is undefined.
            const Extended whole = Int(*d);
            if (whole < 1 || whole > 31) return Unreadable;
            const Extended jd = CalendarDay(*y, *m, static_cast<int>(whole));
            // The marker must not take the fraction: -1 + 0.5 would no longer be the value callers
            // know.
            return jd < 0 ? Unreadable : jd + Frac(*d);
        }
        case TDateFormat::PackedMPC: return PackedDate(t);
        case TDateFormat::FixedJD: return fixedEpoch;
    }
    return Unreadable;
}

}  // namespace kestrane
