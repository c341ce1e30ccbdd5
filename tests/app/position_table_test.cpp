/*
 * Feeds tables held in memory to ParsePositionTable and checks the track it returns or the text of
 * the ETableError it throws. Rows are accepted either under a plain header line or, in an export,
 * between "$$SOE" and "$$EOE". The second argument supplies the name that starts each message,
 * followed by a line number where one line is at fault. The tests go from accepted layouts to
 * malformed tables and then to numbers that can be read but are out of range.
 */
#include "app/PositionTable.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrane {
namespace {

// An excerpt in the layout of a vector-table export with comma-separated values.
const char* const kExport =
    "*******************************************************************************\n"
    "Target body name: Voyager 2 (spacecraft) (-32)\n"
    "Output units    : AU-D\n"
    "Reference frame : Ecliptic of J2000.0\n"
    "*******************************************************************************\n"
    "            JDTDB,            Calendar Date (TDB),                      X,                      Y,"
    "                      Z,                     VX,                     VY,                     VZ,\n"
    "**************************************************************************************************\n"
    "$$SOE\n"
    "2443376.500000000, A.D. 1977-Aug-21 00:00:00.0000,  8.453460932041052E-01, -5.468282418340212E-01,"
    "  3.015264370786553E-04,  9.026396558612998E-03,  1.450004624566539E-02,  1.337540431575302E-05,\r\n"
    "2443377.500000000, A.D. 1977-Aug-22 00:00:00.0000,  8.543178049128785E-01, -5.322748186520963E-01,"
    "  3.149132580013007E-04,  8.916131011006007E-03,  1.460705186244005E-02,  1.339800399431298E-05,\r\n"
    "$$EOE\n"
    "Column meaning:\n"
    "JDTDB    Julian Day Number, Barycentric Dynamical Time\n";

TEST(PositionTable, ReadsAVectorTableExport) {
    // The calendar date between the Julian Date and X must be skipped, and the rows end in a comma
    // and "\r\n".
    const TTrackData track = ParsePositionTable(kExport, "voyager.csv");
    ASSERT_EQ(track.Points.size(), 2u);
    EXPECT_EQ(track.Start, 2443376.5L);
    EXPECT_EQ(track.End, 2443377.5L);
    EXPECT_EQ(track.Points[0].JD, 2443376.5L);
    // EXPECT_NEAR takes doubles, so both values are rounded first. Doubles near 0.85 lie about
    // 1.1e-16 apart, so a tolerance of 1e-18 demands that the rounded values are equal.
    EXPECT_NEAR(track.Points[0].Position.X, 0.8453460932041052L, 1e-18L);
    EXPECT_NEAR(track.Points[1].Position.Y, -0.5322748186520963L, 1e-18L);
    EXPECT_NEAR(track.Points[1].Position.Z, 3.149132580013007e-4L, 1e-20L);
}

TEST(PositionTable, PlainTablesWithCommasOrBlanks) {
    struct Case {
        const char* text;
        std::size_t count;
        Extended lastY;
    };
    // Between them the rows mix tabs with runs of blanks, put blanks around commas, leave an empty
    // line and use exponents and a plus sign. The last header names no columns at all.
    const Case cases[] = {
        {"JD X Y Z\n2451545 1 2 3\n2451546.5\t1.5  -2.5   3.5\n", 2, -2.5L},
        {"jd,x,y,z\n2451545,1,2,3\n\n2451546,1e-3,+2E-3,3\n", 2, 2e-3L},
        {"header only, rows follow\r\n  2451545 , 0.5 , 0.25 , 0.125 , 99\r\n", 1, 0.25L},  // extra column ignored
    };
    for (const Case& c : cases) {
        const TTrackData track = ParsePositionTable(c.text, "t");
        ASSERT_EQ(track.Points.size(), c.count) << c.text;
        EXPECT_EQ(track.Points.back().Position.Y, c.lastY) << c.text;
        EXPECT_EQ(track.Start, track.Points.front().JD);
        EXPECT_EQ(track.End, track.Points.back().JD);
    }
}

// Shared by the two tests below: the first compares the whole message, the second only its
// beginning.
struct Case {
    const char* text;
    const char* message;
};

TEST(PositionTable, BadTablesNameTheFileAndLine) {
    // Lines are counted from 1, header included. An empty field still counts as a field, so "1,,3"
    // fails as a number while "2451545 1 2" fails as too short. Dates must strictly increase, so
    // an equal one is refused like an earlier one. 1e99999 exceeds even an 80-bit long double and
    // counts as no number.
    const Case cases[] = {
        {"JD X Y Z\n2451545 1 2 3\n2451546 1 two 3\n",
         "t.txt:3: expected Julian Date, X, Y, Z (AU); \"two\" is not a number in row \"2451546 1 two 3\""},
        {"JD X Y Z\n2451545 1 2\n", "t.txt:2: expected Julian Date, X, Y, Z (AU) in row \"2451545 1 2\""},
        {"JD,X,Y,Z\n2451545,1,,3\n",
         "t.txt:2: expected Julian Date, X, Y, Z (AU); \"\" is not a number in row \"2451545,1,,3\""},
        {"JD X Y Z\n2451546 1 2 3\n2451545 1 2 3\n",
         "t.txt:3: the Julian Date 2451545 is not later than the one of the row before"},
        {"JD X Y Z\n2451545 1 2 3\n2451545 1 2 3\n",
         "t.txt:3: the Julian Date 2451545 is not later than the one of the row before"},
        {"JD X Y Z\n", "t.txt: the table holds no positions"},
        {"", "t.txt: the table holds no positions"},
        {"x\n$$SOE\n2451545,1,2,3\n", "t.txt: the table has \"$$SOE\" but no \"$$EOE\""},
        {"Output units    : KM-S\n$$SOE\n2451545,1,2,3\n$$EOE\n",
         "t.txt:1: the positions must be in AU, the table's output units are kilometres"},
        {"JD X Y Z\n2451545 1 2 1e99999\n",
         "t.txt:2: expected Julian Date, X, Y, Z (AU); \"1e99999\" is not a number in row \"2451545 1 2 1e99999\""},
    };
    for (const Case& c : cases) {
        try {
            ParsePositionTable(c.text, "t.txt");
            // Reached only if the table was accepted; without it a missing error would pass
            // unnoticed.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const ETableError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(PositionTable, ValuesThatASpacecraftFileCannotHoldAreRefused) {
    // These numbers are well formed but out of range: 1e4000 and 2e6 are too large, and 1e-3000 is
    // not zero but would become zero in a double. The fourth case shows that later rows are
    // checked too.
    const Case cases[] = {
        {"JD X Y Z\n2451545 1 2 1e4000\n", "t.txt:2: the coordinate "},
        {"JD X Y Z\n2451545 1 2e6 3\n", "t.txt:2: the coordinate "},
        {"JD X Y Z\n2451545 1e-3000 0 0\n", "t.txt:2: the coordinate "},
        {"JD X Y Z\n2451545 1 2 3\n2451546 -2e6 2 3\n", "t.txt:3: the coordinate "},
        {"JD X Y Z\n1e4000 1 2 3\n", "t.txt:2: the Julian Date "},
        {"JD X Y Z\n-5 1 2 3\n", "t.txt:2: the Julian Date "},
    };
    for (const Case& c : cases) {
        try {
            ParsePositionTable(c.text, "t.txt");
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const ETableError& e) {
            // The message goes on after this beginning, so only its start is compared.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
    // The limits themselves are accepted: dates 0 and 4000000, coordinates 1e6 and -1e6, and a
    // true zero.
    EXPECT_EQ(ParsePositionTable("JD X Y Z\n0 1e6 -1e6 0\n4000000 0 0 0\n", "t.txt").Points.size(), 2u);
}

}  // namespace
}  // namespace kestrane
