/*
 * Checks the calendar, Julian-date, text-parsing and text-formatting functions against tables of
 * inputs with known results. Each table row is one case, and a failed row prints its input through
 * Show or as the text itself, so it can be found in the table. Years in a record are historic: 1
 * BC is -1 and there is no year 0, while typed and formatted years may be astronomical, where 1 BC
 * is 0. The calendar is Julian up to October 4, 1582 and Gregorian from October 15, so many cases
 * sit at that gap, at the year -1 and at both ends of the Julian-date range. Error cases compare
 * the whole message through MessageOf and then look at what became of the record.
 */
#include "foundation/DatesAndTimes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>

#include "foundation/Errors.h"
#include "tests/support/CalendarDate.h"

namespace kestrane {
namespace {

using testing::Date;

// Prints all seven fields, the zone included, because two records that differ just in their zone
// are unequal and would otherwise look the same in a failure.
std::string Show(const TDateRec& r) {
    return std::to_string(r.Year) + "-" + std::to_string(r.Month) + "-" + std::to_string(r.Day) + " " +
           std::to_string(r.Hour) + ":" + std::to_string(r.Minute) + ":" + std::to_string(r.Second) + " zone " +
           std::to_string(r.ZoneOffset);
}

// Runs `parse` and returns the message of the exception of type E it raises.
template <typename E>
std::string MessageOf(const std::function<void()>& parse) {
    // The handler for E has to come first, since the second one also catches whatever derives from
    // std::exception. A wrong type or a missing exception is turned into a text of its own, so the
    // caller's single comparison of messages fails and shows what happened.
    try {
        parse();
    } catch (const E& e) {
        return e.what();
    } catch (const std::exception& e) {
        return std::string("wrong exception: ") + e.what();
    }
    return "no exception";
}

TEST(Calendar, LeapYearsAndMonthLengths) {
    struct Case {
        int year;
        bool leap;
    };
    // Before the reform each fourth year is a leap year, so 1500 is one, while 1700 and 1900
    // follow the Gregorian century rule and are not. Negative years are shifted by one first: -1
    // is astronomical 0 and -5 is astronomical -4, both divisible by 4, but -4 is astronomical -3
    // and is not.
    const Case years[] = {{2000, true}, {1900, false}, {1700, false}, {1600, true}, {1500, true},
                          {2024, true}, {1582, false}, {1584, true},  {4, true},    {1, false},
                          {-1, true},   {-5, true},    {-2, false},   {-4, false}};
    for (const auto& c : years) EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;

    struct MonthCase {
        int month, year, days;
    };
    // October 1582 still counts 31 days although ten of them were skipped, because the length is
    // also the number of its last day. A month outside 1 to 12 has length 0 and raises nothing.
    const MonthCase months[] = {{2, 2000, 29},  {2, 1900, 28},  {2, 1500, 29}, {2, -1, 29},
                                {2, -2, 28},    {10, 1582, 31}, {1, 2001, 31}, {4, 2001, 30},
                                {12, 2001, 31}, {0, 2001, 0},   {13, 2001, 0}};
    for (const auto& c : months) EXPECT_EQ(DaysInMonth(c.month, c.year), c.days) << c.month << "/" << c.year;
}

TEST(Calendar, MonthNamesAndIndexes) {
    EXPECT_EQ(MonthName(1), "January");
    EXPECT_EQ(MonthName(12), "December");
    EXPECT_EQ(MonthName(0), "");
    EXPECT_EQ(MonthName(13), "");
    struct Case {
        const char* text;
        int index;
    };
    // Case does not matter, but the text must be the three-letter form or the full name. Anything
    // between, such as "sept" or "Janu", gives 0, the same result as for a text that is no month
    // at all.
    const Case cases[] = {{"jan", 1},  {"JANUARY", 1}, {"Sep", 9}, {"september", 9}, {"May", 5},
                          {"sept", 0}, {"Janu", 0},    {"", 0},    {"13", 0},        {"Ja", 0}};
    for (const auto& c : cases) EXPECT_EQ(MonthIndex(c.text), c.index) << c.text;
}

TEST(Calendar, ValidateDateLaterTestsWin) {
    struct Case {
        TDateRec r;
        int code;
    };
    // Code 1 stands for the year 0, 3 for a day that the month does not have and 4 for the skipped
    // days of October 1582. A month outside 1 to 12 has no days, so its day fails as well and 3 is
    // the code that comes back. Both edges of the gap, the 4th and the 15th, are valid.
    const Case cases[] = {
        {Date(2000, 1, 1), 0},  {Date(0, 1, 1), 1},      {Date(2000, 0, 1), 3},  // no month has a day 1
        {Date(2000, 13, 0), 3}, {Date(2001, 2, 29), 3},  {Date(2000, 2, 29), 0},
        {Date(2000, 1, 0), 3},  {Date(1582, 10, 5), 4},  {Date(1582, 10, 14), 4},
        {Date(1582, 10, 4), 0}, {Date(1582, 10, 15), 0}, {Date(-1, 12, 31), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ValidateDate(c.r), c.code) << Show(c.r);
}

TEST(JulianDates, DateRecToJD) {
    struct Case {
        TDateRec r;
        Extended jd;
    };
    // A Julian day begins at noon, so a date at midnight ends in .5. For October 4, 1957, midnight
    // is 2436115.5 and 19:26:24 is 69984 of 86400 seconds, or 0.81, which gives 2436116.31. The
    // zone offset is in minutes and is subtracted: 13:00 at offset 60 and 7:00 at offset -300 are
    // both noon in Greenwich.
    const Case cases[] = {
        {Date(2000, 1, 1, 12), 2451545.0L},
        {Date(1582, 10, 15), 2299160.5L},
        {Date(1582, 10, 4), 2299159.5L},
        {Date(1582, 10, 5), 2299160.5L},  // inside the gap: lands on October 15
        {Date(-4713, 1, 1, 12), 0},
        {Date(6239, 7, 12, 12), 4000000},
        {Date(1957, 10, 4, 19, 26, 24), 2436116.31L},
        {Date(333, 1, 27, 12), 1842713.0L},
        {Date(-585, 5, 28, 15, 7, 12), 1507900.13L},  // astronomical year -584
        {Date(1900, 1, 1), 2415020.5L},
        {Date(1600, 12, 31), 2305812.5L},
        {Date(837, 4, 10, 7, 12), 2026871.8L},
        {Date(-1001, 2, 29), 1355866.5L},  // astronomical -1000 is a leap year
        {Date(-1002, 8, 17, 21, 36), 1355671.4L},
        {Date(1, 1, 1), 1721423.5L},
        {Date(-1, 12, 31), 1721422.5L},
        {Date(2000, 1, 1, 13, 0, 0, 60), 2451545.0L},  // one hour east of Greenwich
        {Date(2000, 1, 1, 7, 0, 0, -300), 2451545.0L},
    };
    // A tolerance of 1e-9 day is about 0.09 milliseconds, far below the one-second resolution of a
    // record.
    for (const auto& c : cases) EXPECT_NEAR(DateRecToJD(c.r), c.jd, 1e-9L) << Show(c.r);
}

TEST(JulianDates, JDToDateRec) {
    struct Case {
        int offset;
        Extended jd;
        TDateRec r;
    };
    // The offset is added to the time and also stored in the record: noon at offset 60 reads
    // 13:00, and at -720 it reads 0:00 of the same day. The time is rounded to whole seconds, so
    // the rows with 59.4 and 59.6 seconds lie on either side of the step.
    const Case cases[] = {
        {0, 4000000, Date(6239, 7, 12, 12)},
        {0, 2299160.5L, Date(1582, 10, 15)},
        {0, 2299159.5L, Date(1582, 10, 4)},
        {0, 0, Date(-4713, 1, 1, 12)},
        {0, 2451545.0L, Date(2000, 1, 1, 12)},
        {60, 2451545.0L, Date(2000, 1, 1, 13, 0, 0, 60)},
        {-720, 2451545.0L, Date(2000, 1, 1, 0, 0, 0, -720)},
        {0, 2436116.31L, Date(1957, 10, 4, 19, 26, 24)},
        {0, 1507900.13L, Date(-585, 5, 28, 15, 7, 12)},
        {0, 1721422.5L, Date(-1, 12, 31)},
        {0, 1721423.5L, Date(1, 1, 1)},
        // 23:59:59.6 rounds to 60 seconds and carries into the next day.
        {0, 2451544.5L + (23 * 3600 + 59 * 60 + 59.6L) / 86400, Date(2000, 1, 2)},
        {0, 2451544.5L + (23 * 3600 + 59 * 60 + 59.4L) / 86400, Date(2000, 1, 1, 23, 59, 59)},
        {0, 2451604.5L - 0.3L / 86400, Date(2000, 3, 1)},  // carry across February 29
    };
    for (const auto& c : cases) {
        // Starts with values that no row expects, zone 999 among them, so a field that the
        // function forgets to set makes the comparison fail.
        TDateRec r = Date(1, 1, 1, 1, 1, 1, 999);
        JDToDateRec(c.offset, r, c.jd);
        EXPECT_EQ(r, c.r) << Show(r) << " for " << static_cast<double>(c.jd);
        EXPECT_EQ(JDToDateRec(c.offset, c.jd), c.r);
    }
}

TEST(JulianDates, RoundTripOverTheWholeRange) {
    // The step has a fraction, so the time of day changes along with the date from one pass to the
    // next.
    for (Extended jd = MinJD; jd <= MaxJD; jd += 1234.56789L) {
        for (const int offset : {0, 330, -600}) {
            const TDateRec r = JDToDateRec(offset, jd);
            ASSERT_EQ(ValidateDate(r), 0) << Show(r);
            // A record holds whole seconds, so the way there and back may lose up to half a
            // second, which is the tolerance here.
            ASSERT_NEAR(DateRecToJD(r), jd, 0.5L / 86400 + 1e-9L) << Show(r);
        }
    }
    // Every day around the calendar reform, at midnight: October 4 is followed by October 15.
    for (Extended jd = 2299150.5L; jd <= 2299180.5L; jd += 1) {
        const TDateRec r = JDToDateRec(0, jd);
        ASSERT_EQ(ValidateDate(r), 0) << Show(r);
        // An exact comparison works here: at midnight there is nothing to round, and a number
        // ending in .5 has an exact binary form.
        ASSERT_EQ(DateRecToJD(r), jd) << Show(r);
        const TDateRec next = JDToDateRec(0, jd + 1);
        const bool reform = r.Year == 1582 && r.Month == 10 && r.Day == 4;
        // The remainder wraps the last day of a month to 1: day 30 of 31 gives 30 % 31 + 1 = 31,
        // and day 31 gives 31 % 31 + 1 = 1. The loop runs from September 25 to November 4, so it
        // passes two month ends besides the reform.
        EXPECT_EQ(next.Day, reform ? 15 : r.Day % DaysInMonth(r.Month, r.Year) + 1) << Show(r);
    }
}

TEST(JulianDates, CheckDateRangeClampsBeforeRaising) {
    // Julian date 0 is noon of January 1, -4713, so midnight of that day is -0.5, and one common
    // year earlier is -365.5. The message shows the date that was passed in, while the record has
    // already been moved to the nearest end of the range when the exception arrives.
    TDateRec early = Date(-4714, 1, 1);
    EXPECT_EQ(MessageOf<EUnderflow>([&] { CheckDateRange(early); }), "date -365.5 underflows range (0 .. 4000000)");
    EXPECT_EQ(early, Date(-4713, 1, 1, 12));

    TDateRec late = Date(6239, 7, 13, 12);
    EXPECT_EQ(MessageOf<EOverflow>([&] { CheckDateRange(late); }), "date 4000001 overflows range (0 .. 4000000)");
    EXPECT_EQ(late, Date(6239, 7, 12, 12));

    // The boundary is shown in the record's own zone.
    TDateRec zoned = Date(-4714, 6, 1, 0, 0, 0, 60);
    EXPECT_THROW(CheckDateRange(zoned), EUnderflow);
    // Julian date 0 is 12:00 in Greenwich, which reads 13:00 at offset 60; the offset itself
    // survives the clamping.
    EXPECT_EQ(zoned, Date(-4713, 1, 1, 13, 0, 0, 60));

    // The upper end, 4000000, belongs to the range.
    TDateRec inside = Date(6239, 7, 12, 12);
    EXPECT_NO_THROW(CheckDateRange(inside));
    EXPECT_EQ(inside, Date(6239, 7, 12, 12));
}

TEST(TypedDates, ParseDateAccepts) {
    struct Case {
        const char* text;
        TDateRec r;
    };
    // The year comes first, and slashes, points and blanks separate the items. A plain year is
    // astronomical, so 0 becomes -1 and -99 becomes -100; with BC a positive year is historic, so
    // 44 becomes -44, while 0 and -99 are still shifted. If the second number cannot be a month,
    // as in 2000/25/12, it is taken as the day. A day past the end of its month becomes the last
    // day, so February 31, 2000 gives the 29th. Days in the gap of 1582 move to one of its edges:
    // the 7th to the 15th, the 12th to the 4th.
    const Case cases[] = {
        {"2000/1/31", Date(2000, 1, 31)},
        {"2000.01.31", Date(2000, 1, 31)},
        {"2000 Jan 31", Date(2000, 1, 31)},
        {"2000 31 January", Date(2000, 1, 31)},
        {"2000 feb 31", Date(2000, 2, 29)},
        {"-99/3/1", Date(-100, 3, 1)},
        {"0/1/1", Date(-1, 1, 1)},
        {"BC 44 3 15", Date(-44, 3, 15)},
        {"44 3 15 bc", Date(-44, 3, 15)},
        {"2000 1 1 BC", Date(-2000, 1, 1)},
        {"0 1 1 BC", Date(-1, 1, 1)},
        {"-99 1 1 BC", Date(-100, 1, 1)},
        {"2000 1 1 AD", Date(2000, 1, 1)},
        {"ad 2000 1 1", Date(2000, 1, 1)},
        {"2000/25/12", Date(2000, 12, 25)},
        {"2000/12/25", Date(2000, 12, 25)},
        {"1582 10 7", Date(1582, 10, 15)},
        {"1582 10 12", Date(1582, 10, 4)},
        {"1582 10 25", Date(1582, 10, 25)},
        {"2001 2 30", Date(2001, 2, 28)},
        {"2000 4 31", Date(2000, 4, 30)},
        {"2000 / 1 / 1", Date(2000, 1, 1)},
        {"  2000   1    1  ", Date(2000, 1, 1)},
        {"2000/  1  /1", Date(2000, 1, 1)},
        {"6000/1/1", Date(6000, 1, 1)},
        {"-4712/1/2", Date(-4713, 1, 2)},
    };
    for (const auto& c : cases) {
        TDateRec r = Date(1999, 6, 15, 10, 20, 30);
        ParseDate(c.text, r);
        // The time that was in the record beforehand is expected to remain: parsing a date
        // replaces the date fields and leaves the time alone.
        TDateRec expected = c.r;
        expected.Hour = 10;
        expected.Minute = 20;
        expected.Second = 30;
        EXPECT_EQ(r, expected) << c.text << " gave " << Show(r);
    }
}

TEST(TypedDates, ParseDateRejectsAndKeepsTheRecord) {
    struct Case {
        const char* text;
        const char* message;
    };
    // A minus sign does not separate, so "2000-1-1" is a single item, and an empty text counts as
    // one item too. Two slashes in a row enclose an empty item, unlike a run of blanks. With two
    // month names one of them has to serve as the day, and the message names that one. The last
    // row is the lowest 32-bit integer: it converts without error and must then fail the range
    // test, where shifting the year by one beforehand would overflow.
    const Case cases[] = {
        {"2000-1-1", "invalid number of arguments in date-string (1)"},
        {"", "invalid number of arguments in date-string (1)"},
        {"2000/1", "invalid number of arguments in date-string (2)"},
        {"1 2 3 4 5", "invalid number of arguments in date-string (5)"},
        {"2000 1 1 XY", "invalid item in date-string (XY)"},
        {"6001/1/1", "year out of range in date-string (6001)"},
        {"-6000/1/1", "year out of range in date-string (-6000)"},
        {"6001 1 1 BC", "year out of range in date-string (6001)"},
        {"2000/13/13", "month out of range in date-string (13)"},
        {"2000/0/5", "month out of range in date-string (0)"},
        {"2000/1/0", "day out of range in date-string (0)"},
        {"2000/1/-3", "day out of range in date-string (-3)"},
        {"2000/x/1", "'x' is not a valid integer value"},
        {"2000//1", "'' is not a valid integer value"},
        {"2000 jan feb", "'jan' is not a valid integer value"},
        {"year 1 1", "'year' is not a valid integer value"},
        {"-2147483648/1/1", "year out of range in date-string (-2147483648)"},
    };
    for (const auto& c : cases) {
        const TDateRec before = Date(1999, 6, 15, 10, 20, 30);
        TDateRec r = before;
        // Even when the last item is the bad one, the record must be unchanged, so nothing may be
        // stored in it before all items have passed.
        EXPECT_EQ(MessageOf<EConvertError>([&] { ParseDate(c.text, r); }), c.message) << c.text;
        EXPECT_EQ(r, before) << c.text;
    }
}

TEST(TypedDates, ParseDateBeforeTheRangeLeavesTheFirstDate) {
    TDateRec r = Date(2000, 6, 15);
    // The astronomical year -4713 is -4714 in the record. It passes the limit on typed years but
    // lies before Julian date 0, so the clamping of CheckDateRange shows: unlike after the
    // conversion errors above, the record does not keep its old date.
    EXPECT_EQ(MessageOf<EUnderflow>([&] { ParseDate("-4713/1/1", r); }), "date -365.5 underflows range (0 .. 4000000)");
    EXPECT_EQ(r, Date(-4713, 1, 1, 12));
}

TEST(TypedTimes, ParseTimeAccepts) {
    struct Case {
        const char* text;
        int hour, minute, second;
    };
    // Seconds may be left out and are then 0. PM adds 12 to the hours 1 and 11, giving 13 and 23,
    // but leaves 12 and 13 as they are.
    const Case cases[] = {
        {"12:30", 12, 30, 0},     {"12.30", 12, 30, 0},      {"12 30", 12, 30, 0},       {"12:30:15", 12, 30, 15},
        {"1:30 PM", 13, 30, 0},   {"1:30:15 am", 1, 30, 15}, {"1:30:15 pm", 13, 30, 15}, {"12:00 AM", 12, 0, 0},
        {"12:00 PM", 12, 0, 0},   {"11:30 pm", 23, 30, 0},   {"13:00 PM", 13, 0, 0},     {"0:0:0", 0, 0, 0},
        {"23:59:59", 23, 59, 59}, {" 7 : 05 ", 7, 5, 0},
    };
    for (const auto& c : cases) {
        // The date and the zone offset differ from the defaults, so the comparison also proves
        // that parsing a time does not touch them.
        TDateRec r = Date(1999, 6, 15, 10, 20, 30, 60);
        ParseTime(c.text, r);
        EXPECT_EQ(r, Date(1999, 6, 15, c.hour, c.minute, c.second, 60)) << c.text << " gave " << Show(r);
    }
}

TEST(TypedTimes, ParseTimeRejectsAndKeepsTheRecord) {
    struct Case {
        const char* text;
        const char* message;
    };
    // With two items the second is read as minutes, so "12 AM" fails on 'AM' as a number. The mark
    // has to be an item of its own: "7:05pm" holds the items 7 and 05pm. A fourth item is accepted
    // just as an AM or PM mark, which is why 1:2:3:4 complains about the 4.
    const Case cases[] = {
        {"12", "invalid number of arguments in time-string (1)"},
        {"", "invalid number of arguments in time-string (1)"},
        {"1:2:3:4:5", "invalid number of arguments in time-string (5)"},
        {"1:2:3:4", "invalid item in time-string (4)"},
        {"1:30:15 xm", "invalid item in time-string (xm)"},
        {"12 AM", "'AM' is not a valid integer value"},
        {"7:05pm", "'05pm' is not a valid integer value"},
        {"24:00", "hour out of range in time-string (24)"},
        {"-1:00", "hour out of range in time-string (-1)"},
        {"10:60", "minutes out of range in time-string (60)"},
        {"10:-1", "minutes out of range in time-string (-1)"},
        {"10:30:60", "seconds out of range in time-string (60)"},
        {"10:30:60 PM", "seconds out of range in time-string (60)"},
        {"10:3x", "'3x' is not a valid integer value"},
        {"10::30", "'' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        const TDateRec before = Date(1999, 6, 15, 10, 20, 30);
        TDateRec r = before;
        EXPECT_EQ(MessageOf<EConvertError>([&] { ParseTime(c.text, r); }), c.message) << c.text;
        EXPECT_EQ(r, before) << c.text;
    }
}

// A packed format code from its fields.
std::uint32_t Code(unsigned joint, unsigned datePart, unsigned dateSeparator, unsigned order, bool astronomicalYear,
                   bool twoDigitMonthDay, unsigned timePart, unsigned timeSeparator, bool twoDigitHour) {
    // Each number has four bits and is not masked, so a value above 15 would spill into the field
    // above it. The two flags on the date side share one group of four, at bits 13 and 12.
    // DateFormat, for example, comes out as 0x01203000: date part 1, separator 2 and both flags.
    return joint << 28 | datePart << 24 | dateSeparator << 20 | order << 16 | unsigned{astronomicalYear} << 13 |
           unsigned{twoDigitMonthDay} << 12 | timePart << 8 | timeSeparator << 4 | unsigned{twoDigitHour};
}

TEST(DateTexts, SystemCodesAreTheirFields) {
    // Ties the named constants to the bit layout that Code uses. The formatting cases below mix
    // both kinds of code, so they rest on this agreement.
    EXPECT_EQ(DateTimeFormat, Code(1, 1, 2, 0, true, true, 3, 2, true));
    EXPECT_EQ(DateFormat, Code(0, 1, 2, 0, true, true, 0, 0, false));
    EXPECT_EQ(TimeFormat, Code(0, 0, 0, 0, false, false, 3, 2, true));
    EXPECT_EQ(CaptionFormat, Code(2, 3, 0, 0, true, false, 3, 2, true));
}

TEST(DateTexts, FormatDateRec) {
    struct Case {
        TDateRec r;
        std::uint32_t code;
        const char* text;
    };
    // One-digit month, day and hour make missing or extra padding visible, and the 30 seconds show
    // that hours and minutes are cut off, not rounded.
    const TDateRec jan5 = Date(2000, 1, 5, 9, 7, 30);
    // Date part 1 gives the month as a number, 2 its short and 3 its full name. The orders 0 to 5
    // are year-month-day, year-day-month, month-year-day, month-day-year, day-year-month and
    // day-month-year. Historic years have at least three digits, and BC stands on the outer side
    // of the year: before it at the start, after it at the end. Time parts 1 and 2 add a decimal
    // day with four or five places: 9:07:30 is 32850 of 86400 seconds, or 0.380208, hence 5.3802
    // and 5.38021.
    const Case cases[] = {
        {jan5, DateTimeFormat, "2000/01/05  09:07"},
        {jan5, DateFormat, "2000/01/05"},
        {jan5, TimeFormat, "09:07"},
        {jan5, CaptionFormat, "2000 January 5   09:07"},
        {Date(2003, 1, 5, 9, 5), CaptionFormat, "2003 January 5   09:05"},
        {Date(2000, 12, 25, 23, 59, 59), DateTimeFormat, "2000/12/25  23:59"},  // seconds never round up
        {Date(-1, 1, 1), DateFormat, "0/01/01"},
        {Date(-100, 3, 1), DateFormat, "-99/03/01"},
        {Date(-4713, 1, 1, 12), CaptionFormat, "-4712 January 1   12:00"},
        {Date(-44, 3, 15), Code(0, 1, 2, 0, false, true, 0, 0, false), "BC 044/03/15"},
        {Date(-44, 3, 15), Code(0, 1, 1, 5, false, true, 0, 0, false), "15.03.044 BC"},
        {Date(-1, 3, 15), Code(0, 1, 1, 1, false, false, 0, 0, false), "BC 001.15.3"},
        {Date(7, 3, 15), Code(0, 1, 4, 0, false, false, 0, 0, false), "007-3-15"},
        {jan5, Code(0, 2, 3, 3, false, true, 0, 0, false), "Jan, 05, 2000"},
        {jan5, Code(0, 3, 1, 5, true, false, 0, 0, false), "5.January 2000"},  // blank after the full name
        {jan5, Code(0, 3, 2, 1, true, false, 0, 0, false), "2000/5/January"},  // nothing after it at the end
        {jan5, Code(0, 2, 0, 2, true, false, 0, 0, false), "Jan 2000 5"},
        {jan5, Code(0, 1, 0, 4, true, false, 0, 0, false), "5 2000 1"},
        {jan5, Code(0, 0, 0, 0, false, false, 4, 1, false), "9.07.30"},
        {jan5, Code(0, 0, 0, 0, false, false, 4, 0, true), "09 07 30"},
        {jan5, Code(0, 1, 2, 0, true, false, 1, 0, false), "2000/1/5.3802"},
        {jan5, Code(0, 1, 2, 0, true, false, 2, 0, false), "2000/1/5.38021"},
        {jan5, Code(0, 1, 2, 0, true, true, 1, 0, false), "2000/01/05.3802"},
        {Date(2000, 1, 15, 12), Code(0, 1, 2, 0, true, false, 2, 0, false), "2000/1/15.50000"},
        {jan5, Code(0, 0, 0, 0, false, false, 1, 0, false), ""},  // a decimal day needs a date
        {jan5, Code(4, 1, 2, 0, true, true, 3, 2, true), "2000/01/05 - 09:07"},
        {jan5, Code(9, 1, 2, 0, true, true, 4, 2, true), "2000/01/05 / 09:07:30"},
        {jan5, Code(6, 1, 1, 5, true, true, 3, 2, false), "05.01.2000, 9:07"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDateRec(c.r, c.code), c.text) << Show(c.r) << " code " << c.code;
    // The last argument replaces the decimal point of the day and leaves the separators of the
    // date alone.
    EXPECT_EQ(FormatDateRec(jan5, Code(0, 1, 2, 0, true, false, 1, 0, false), ','), "2000/1/5,3802");
    EXPECT_EQ(DateTimeText(jan5), "2000/01/05  09:07");
    EXPECT_EQ(DateText(jan5), "2000/01/05");
    EXPECT_EQ(TimeText(jan5), "09:07");
}

TEST(JulianDates, CurrentUTFollowsTheSystemClock) {
    using namespace std::chrono;
    // The clock is read on both sides of the call, so the result can be bounded from below and
    // above however long the call takes.
    const auto before = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    TDateRec r = Date(1, 1, 1, 1, 1, 1, 99);
    CurrentUT(r);
    const auto after = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    EXPECT_EQ(r.ZoneOffset, 0);
    EXPECT_EQ(ValidateDate(r), 0);
    // Unix time 0 is JD 2440587.5.
    const Extended jd = DateRecToJD(r);
    // The slack of 1e-6 day is about 0.09 seconds: enough for rounding in the arithmetic, too
    // little to hide an error of a whole second.
    EXPECT_GE(jd, 2440587.5L + static_cast<Extended>(before) / 86400 - 1e-6L);
    EXPECT_LE(jd, 2440587.5L + static_cast<Extended>(after) / 86400 + 1e-6L);
    EXPECT_EQ(CurrentUT().ZoneOffset, 0);
}

TEST(JulianDates, JDToDecimalYear) {
    struct Case {
        Extended jd;
        Extended year;
    };
    // The fraction is the number of days since January 1, 0:00, divided by 365.248 whatever the
    // length of the year. In 1582, January to September have 273 days and October 4 more before
    // the gap, so October 15 is 277 days after the start of the year.
    const Case cases[] = {
        {2451545.0L, 2000 + 0.5L / 365.248L},       {2451544.5L, 2000},
        {2451544.5L + 366, 2001 + 0.0L / 365.248L}, {1721057.5L + 10, 0 + 10 / 365.248L},  // 1 BC counts as year 0
        {1720692.5L + 100, -1 + 100 / 365.248L},                                           // 2 BC as year -1
        {2299160.5L, 1582 + 277 / 365.248L},  // October 15, 1582 after the 10 skipped days
    };
    for (const auto& c : cases) EXPECT_NEAR(JDToDecimalYear(c.jd), c.year, 1e-12L) << static_cast<double>(c.jd);
}

}  // namespace
}  // namespace kestrane
