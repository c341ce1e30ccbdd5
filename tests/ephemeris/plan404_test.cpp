/*
 * Checks the planetary series from their text tables up to the record that callers fill in.
 * BodySeries supplies a body's parsed table and EvaluateSeries combines it with the shared
 * fundamental arguments into longitude, latitude and distance; Plan404 does the same for a record
 * and adds the equatorial vector. The series are held against stored values, and the record is
 * then held against the series. The frame tests rely on shared obliquity state, which has to be
 * set for J2000.0 first. The parser tests take a small valid text, spoil one place and look for
 * the matching message.
 */
#include "ephemeris/plan404/Plan404.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ephemeris/Frames.h"
#include "ephemeris/plan404/BodySeries.h"
#include "ephemeris/plan404/DataText.h"
#include "ephemeris/plan404/EvaluateSeries.h"
#include "ephemeris/plan404/FundamentalArguments.h"
#include "ephemeris/plan404/J2000Frame.h"
#include "ephemeris/plan404/SeriesTable.h"

namespace kestrane {
namespace {

// ---------------------------------------------------------------------------
// Reference values computed from the published algorithm.

struct TCheckRow {
    double JD;
    std::string Body;
    // Angles in radians. R is compared as a ratio, not as a difference.
    double Lon, Lat, R;
};

// A missing file gives an empty list and an unreadable row is dropped silently. The caller
// therefore asserts that rows exist and that each body occurs at least once; a single lost row
// goes unnoticed.
std::vector<TCheckRow> ReadCheckValues() {
    std::ifstream file(KX_SOURCE_DIR "/ephemeris/data/planets/check-values.csv");
    std::vector<TCheckRow> rows;
    std::string line;
    std::getline(file, line);  // column names
    while (std::getline(file, line)) {
        if (line.empty()) continue;
        for (char& c : line)
            if (c == ',') c = ' ';
        std::istringstream fields(line);
        TCheckRow row;
        fields >> row.JD >> row.Body >> row.Lon >> row.Lat >> row.R;
        if (fields) rows.push_back(row);
    }
    return rows;
}

// The names are those of the check file, the numbers those of TPlan404Data::Body. Number 3 is the
// barycentre of Earth and Moon, not the Earth.
const std::map<std::string, std::int32_t> LibraryBody = {
    {"mercury", 1}, {"venus", 2},  {"emb", 3},     {"mars", 4},  {"jupiter", 5},
    {"saturn", 6},  {"uranus", 7}, {"neptune", 8}, {"pluto", 9},
};

TEST(Plan404Series, ReproducesEveryCheckValue) {
    const std::vector<TCheckRow> rows = ReadCheckValues();
    ASSERT_FALSE(rows.empty()) << "check-values.csv not read";
    std::map<std::string, int> rowsPerBody;
    for (const TCheckRow& row : rows) {
        SCOPED_TRACE(row.Body + " at JD " + std::to_string(row.JD));
        ASSERT_TRUE(LibraryBody.contains(row.Body));
        ++rowsPerBody[row.Body];
        const TSeriesTable* table = BodySeries(LibraryBody.at(row.Body));
        ASSERT_NE(table, nullptr);
        const TSpherical p = EvaluateSeries(*table, BodySeriesArguments(), row.JD);
        // The values carry 15 significant digits. 1e-13 is far below the
        // smallest coefficient of any file (1e-5 arcsec = 5e-11 rad), so a
        // single dropped or misread term fails.
        EXPECT_NEAR(static_cast<double>(p.Lon), row.Lon, 1e-13);
        EXPECT_NEAR(static_cast<double>(p.Lat), row.Lat, 1e-13);
        // A ratio gives Mercury and Pluto the same relative tolerance, though their distances
        // differ about a hundredfold.
        EXPECT_NEAR(static_cast<double>(p.R / row.R), 1.0, 1e-13);
    }
    // Every body is covered, so a file that failed to load cannot hide.
    EXPECT_EQ(rowsPerBody.size(), LibraryBody.size());
}

TEST(Plan404Series, SphericalOutputIsTheEclipticSeries) {
    for (const auto& [name, body] : LibraryBody) {
        SCOPED_TRACE(name);
        TPlan404Data data{};
        data.JD = 2460000.5;
        data.Body = body;
        ASSERT_EQ(Plan404(&data), Plan404Success);
        const TSpherical p = EvaluateSeries(*BodySeries(body), BodySeriesArguments(), data.JD);
        // Equality without a tolerance: the record must hold the series result merely rounded to
        // double, with no further arithmetic in between.
        EXPECT_EQ(data.Spherical[0], static_cast<double>(p.Lon));
        EXPECT_EQ(data.Spherical[1], static_cast<double>(p.Lat));
        EXPECT_EQ(data.Spherical[2], static_cast<double>(p.R));
    }
}

// ---------------------------------------------------------------------------
// The equatorial output.

TEST(Plan404Equator, UsesTheObliquityTheFrameMachineryGivesForJ2000) {
    Obliquity(2451545.0L);
    // Exact equality is required because Plan404 turns its vectors with the constant, while other
    // code reads the obliquity from the shared state.
    EXPECT_EQ(CurrentObliquity().Eps, ObliquityJ2000);
}

TEST(Plan404Equator, TurningBackGivesTheEclipticVector) {
    // The frame machinery's own turn back, with the obliquity of J2000.0.
    Obliquity(2451545.0L);
    for (const auto& [name, body] : LibraryBody) {
        // About 3300 years before J2000.0, the epoch itself, and 100 years after it.
        for (double jd : {1246232.5, 2451545.0, 2488069.5}) {
            SCOPED_TRACE(name + " at JD " + std::to_string(jd));
            TPlan404Data data{};
            data.JD = jd;
            data.Body = body;
            ASSERT_EQ(Plan404(&data), Plan404Success);
            const TVector3 equatorial{data.Rectangular[0], data.Rectangular[1], data.Rectangular[2]};
            const TSpherical polar = EvaluateSeries(*BodySeries(body), BodySeriesArguments(), jd);
            // Built from the Extended series result rather than from data.Spherical, so that the
            // rounding of the rectangular output is the only one in the comparison.
            const TVector3 expected{polar.R * std::cos(polar.Lat) * std::cos(polar.Lon),
                                    polar.R * std::cos(polar.Lat) * std::sin(polar.Lon), polar.R * std::sin(polar.Lat)};
            // Works with the obliquity last computed, the one set before the loop. Computing it
            // for jd inside the loop would turn the vector by a different angle.
            const TVector3 back = EquatorialToEclipticVector(equatorial);
            // The output is rounded to double: a few units of 1e-16 relative.
            const Extended tolerance = 1e-15L * polar.R;
            EXPECT_NEAR(back.X, expected.X, tolerance);
            EXPECT_NEAR(back.Y, expected.Y, tolerance);
            EXPECT_NEAR(back.Z, expected.Z, tolerance);
            // A rotation keeps the length, so this check holds whatever the obliquity and
            // separates a wrong scale from a wrong angle.
            const Extended length =
                std::sqrt(equatorial.X * equatorial.X + equatorial.Y * equatorial.Y + equatorial.Z * equatorial.Z);
            EXPECT_NEAR(length / polar.R, 1.0L, 1e-15L);
        }
    }
}

TEST(Plan404Equator, TurnsTheEclipticNorthPoleTowardsNegativeY) {
    // The ecliptic pole lies at right ascension 18h: (0, -sin e, cos e).
    const TVector3 pole = EclipticToEquatorialJ2000({0, 0, 1});
    // The turn is about the X axis, which leaves X untouched, so no rounding is allowed for.
    EXPECT_EQ(pole.X, 0);
    EXPECT_NEAR(pole.Y, -std::sin(ObliquityJ2000), 1e-18L);
    EXPECT_NEAR(pole.Z, std::cos(ObliquityJ2000), 1e-18L);
    // The same angle as 23 degrees 26' 21.448".
    EXPECT_NEAR(ObliquityJ2000 * 180 / 3.14159265358979323846L, 23.4392911111L, 1e-10L);
}

TEST(Plan404Equator, BarycentreAtJ2000IsWhereTheEarthIs) {
    // Independent figure: the Earth at 2000 January 1.5 TT is at about
    // (-0.1771, 0.8874, 0.3847) AU in the J2000 mean equatorial frame; the
    // barycentre lies within 3.2e-5 AU of it.
    TPlan404Data data{};
    data.JD = 2451545.0;
    data.Body = 3;
    ASSERT_EQ(Plan404(&data), Plan404Success);
    // The four-decimal figures are off by up to 5e-5 and the barycentre by up to 3.2e-5, so 5e-4
    // leaves room for both and still catches a wrong axis or sign.
    EXPECT_NEAR(data.Rectangular[0], -0.1771, 5e-4);
    EXPECT_NEAR(data.Rectangular[1], 0.8874, 5e-4);
    EXPECT_NEAR(data.Rectangular[2], 0.3847, 5e-4);
}

// ---------------------------------------------------------------------------
// The record as a caller sees it: 64 raw little-endian bytes.

TEST(Plan404Record, ReadsAndWritesTheDocumentedByteOffsets) {
    unsigned char bytes[64];
    // A pattern other than zero makes a stray write of zeros to the inputs or the tail visible.
    std::memset(bytes, 0xA5, sizeof bytes);
    const double jd = 2451545.0;
    const std::int32_t body = 5;
    // The layout is the date at 0, three spherical doubles at 8, three rectangular doubles at 32,
    // the body number at 56 and four unused bytes at 60, 64 in all. Moving a field breaks callers
    // that fill the bytes themselves.
    std::memcpy(bytes + 0, &jd, 8);
    std::memcpy(bytes + 56, &body, 4);
    unsigned char before[64];
    std::memcpy(before, bytes, 64);

    TPlan404Data data;
    // Copied instead of cast, since a char array has neither the alignment nor the type of the
    // record.
    std::memcpy(&data, bytes, 64);
    ASSERT_EQ(Plan404(&data), Plan404Success);
    std::memcpy(bytes, &data, 64);

    // Inputs and the unused tail are untouched.
    EXPECT_EQ(std::memcmp(bytes + 0, before + 0, 8), 0);
    // Eight bytes cover the body number and the unused four behind it.
    EXPECT_EQ(std::memcmp(bytes + 56, before + 56, 8), 0);
    // Outputs are where the layout puts them.
    double spherical[3], rectangular[3];
    std::memcpy(spherical, bytes + 8, 24);
    std::memcpy(rectangular, bytes + 32, 24);
    const TSpherical p = EvaluateSeries(*BodySeries(body), BodySeriesArguments(), jd);
    EXPECT_EQ(spherical[2], static_cast<double>(p.R));
    EXPECT_NEAR(std::hypot(rectangular[0], rectangular[1], rectangular[2]), spherical[2], 1e-14);
}

TEST(Plan404Record, RejectsBadInputsWithZeroOutputs) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct TCase {
        std::int32_t Body;
        double JD;
        std::int32_t Expected;
    };
    // The int32 extremes are there for the range check: an index computed as Body - 1 before the
    // check would overflow at the minimum.
    const TCase cases[] = {
        {0, 2451545.0, Plan404BadBody},
        {10, 2451545.0, Plan404BadBody},
        {-1, 2451545.0, Plan404BadBody},
        {std::numeric_limits<std::int32_t>::min(), 2451545.0, Plan404BadBody},
        {std::numeric_limits<std::int32_t>::max(), 2451545.0, Plan404BadBody},
        {3, nan, Plan404BadDate},
        {3, inf, Plan404BadDate},
        {9, -inf, Plan404BadDate},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE("body " + std::to_string(c.Body) + ", JD " + std::to_string(c.JD));
        TPlan404Data data;
        // Filled with non-zero bytes so that the zeros expected below must have been written by
        // the call. The inputs are set afterwards, or the fill would overwrite them.
        std::memset(&data, 0x5A, sizeof data);
        data.JD = c.JD;
        data.Body = c.Body;
        EXPECT_EQ(Plan404(&data), c.Expected);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(data.Spherical[i], 0.0);
            EXPECT_EQ(data.Rectangular[i], 0.0);
        }
        EXPECT_EQ(data.Body, c.Body);
        // Compared as bytes because a NaN is not equal to itself.
        EXPECT_EQ(std::memcmp(&data.JD, &c.JD, sizeof c.JD), 0);
    }
    EXPECT_EQ(Plan404(nullptr), Plan404NoRecord);
}

TEST(Plan404Record, ConcurrentFirstCallsAgree) {
    // Each test runs in a fresh process, so these threads race for the first parse.
    constexpr int threadCount = 8;
    // Sized before any thread starts: each thread writes only its own element, and the vector must
    // not reallocate while they run.
    std::vector<TPlan404Data> results(threadCount);
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i)
        threads.emplace_back([&results, i] {
            results[i].JD = 2415020.5;
            // Eight threads take the bodies 1 to 8, one each.
            results[i].Body = 1 + i % 9;
            Plan404(&results[i]);
        });
    // The results may be read only after the join.
    for (std::thread& t : threads) t.join();
    for (int i = 0; i < threadCount; ++i) {
        TPlan404Data again{};
        again.JD = 2415020.5;
        again.Body = 1 + i % 9;
        ASSERT_EQ(Plan404(&again), Plan404Success);
        // The threads do not check their return codes, but a failed call leaves zeros, which
        // differ from the vector computed here.
        EXPECT_EQ(std::memcmp(again.Rectangular, results[i].Rectangular, sizeof again.Rectangular), 0);
    }
}

// ---------------------------------------------------------------------------
// Malformed tables are reported with file and line.

const std::string ValidTable =
    "# comment\n"
    "body: test\n"
    "kind: planet\n"
    "arguments: 2\n"
    "max_harmonic: 2 1\n"
    "max_power: 1\n"
    "distance: 1.5\n"
    "timescale: 3652500.0\n"
    "scale: 1.0\n"
    "terms: 2\n"
    "poly_terms: 1\n"
    "trig_terms: 1\n"
    "poly 1 L 1 2 B 3 4 R 5 6\n"
    "trig 2 2 1 -1 2 1 L 1 2 3 4 B 5 6 7 8 R 9 10 11 12\n";

// Changes the first occurrence only, so a pattern must be long enough to hit the intended line. A
// pattern that is not found fails the test instead of quietly leaving the text valid; an empty
// replacement deletes it.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(Plan404Tables, ValidTableParsesWithItsValues) {
    const TSeriesTable t = ParseSeriesTable(ValidTable, "test.txt");
    EXPECT_EQ(t.Body, "test");
    EXPECT_EQ(t.Kind, TSeriesKind::Planet);
    EXPECT_EQ(t.MaxHarmonic, (std::vector<int>{2, 1}));
    EXPECT_EQ(t.Distance, 1.5L);
    ASSERT_EQ(t.PolyTerms.size(), 1u);
    // A poly line of power 1 has two coefficients for each of L, B and R, one per power from 0.
    EXPECT_EQ(t.PolyTerms[0].Coefficients[SeriesR], (std::vector<Extended>{5, 6}));
    ASSERT_EQ(t.TrigTerms.size(), 1u);
    ASSERT_EQ(t.TrigTerms[0].Angle.size(), 2u);
    // The line "trig 2 2 1 -1 2 1" reads as two pairs of harmonic and argument, (2, 1) and (-1,
    // 2), followed by the power 1. Each coordinate then has two coefficients per power, four here.
    EXPECT_EQ(t.TrigTerms[0].Angle[1].Harmonic, -1);
    EXPECT_EQ(t.TrigTerms[0].Angle[1].Argument, 2);
    EXPECT_EQ(t.TrigTerms[0].Coefficients[SeriesB], (std::vector<Extended>{5, 6, 7, 8}));
}

// Every literal reads to the correctly rounded Extended value, whether it
// takes the quick way (short decimals) or the general one, bit for bit as
// from_chars reads it.
TEST(Plan404Tables, NumbersReadAsFromChars) {
    // The reference reading. An error from from_chars is not looked at and would leave 0, so the
    // tokens have to be literals it accepts, for instance without a leading plus sign.
    auto expected = [](const std::string& token) {
        Extended value = 0;
        std::from_chars(token.data(), token.data() + token.size(), value);
        return value;
    };
    // Wraps the token in a line of its own; the cursor is the index of the next token to read.
    auto read = [](const std::string& token) {
        TDataLine line;
        line.Number = 1;
        line.Tokens = {token};
        std::size_t cursor = 0;
        return ReadReal(line, cursor, "test.txt");
    };
    std::vector<std::string> tokens = {
        "0",
        "-0",
        "0.0",
        "-0.00",
        "35.85255",
        "-0.07712",
        "53810162857.56026",
        "3.8709830979999998e-01",
        "3652500.0",
        "1e27",
        "1e28",
        "1E-27",
        "1e-28",
        "9999999999999999999",
        "18446744073709551617",
        "0.1",
        "0.3",
        "-2.5e+3",
        "7.",
        ".5",
        "0000000000000000000001.5",
        "1234567890.123456789",
    };
    // And many of the shapes of the files: random digits, points and exponents.
    std::mt19937_64 random(20260918);
    // The fixed seed makes a failing token come back on the next run.
    for (int k = 0; k < 20000; ++k) {
        std::string token = random() % 2 ? "-" : "";
        // Up to 21 digits, so that some mantissas no longer fit in 64 bits, whose largest value
        // has 20 digits.
        const int length = 1 + static_cast<int>(random() % 21);
        // From 0 to length: 0 puts the point before the first digit, and length gives a number
        // without a point.
        const int point = static_cast<int>(random() % (length + 1));
        for (int d = 0; d < length; ++d) {
            if (d == point) token += '.';
            token += static_cast<char>('0' + random() % 10);
        }
        // A third of the tokens get an exponent, from -35 to 34.
        if (random() % 3 == 0) token += "e" + std::to_string(static_cast<int>(random() % 70) - 35);
        tokens.push_back(token);
    }
    for (const std::string& token : tokens) {
        const Extended want = expected(token), got = read(token);
        // The 80-bit format fills ten bytes; the rest of the object is padding with no defined
        // content. Comparing bytes also tells -0 from 0, which == would not.
        EXPECT_EQ(std::memcmp(&want, &got, 10), 0) << token;
    }
}

TEST(Plan404Tables, MalformedTablesAreReported) {
    struct TCase {
        std::string From, To, Message;
    };
    const TCase cases[] = {
        {"R 9 10 11 12", "R 9 10 11", "test.txt line 14: trig line has 21 tokens, expected 22"},
        {"R 5 6", "R 5 6 7", "line 13: poly line has 12 tokens"},
        {"B 3 4", "X 3 4", "found \"X\" where \"B\" was expected"},
        {"trig 2 2 1", "trig 2 3 1", "harmonic 3 of argument 1 is zero or exceeds max_harmonic 2"},
        {"-1 2 1 L", "0 2 1 L", "harmonic 0"},
        {"-1 2 1 L", "-1 3 1 L", "argument number 3 outside 1 .. 2"},
        {"poly 1 L 1 2 B 3 4 R 5 6", "poly 2 L 1 2 3 B 3 4 5 R 5 6 7", "power 2 outside 0 .. max_power 1"},
        {"R 5 6", "R 5 6x", "\"6x\" is not a finite number"},
        {"distance: 1.5", "distance: nan", "\"nan\" is not a finite number"},
        {"distance: 1.5", "distance: -1.5", "distance must be positive"},
        {"distance: 1.5", "distance: 1,5", "\"1,5\" is not a finite number"},
        {"kind: planet", "kind: comet", "unknown kind \"comet\""},
        {"max_harmonic: 2 1", "max_harmonic: 2", "header \"max_harmonic:\" needs 2 value(s), has 1"},
        {"distance: 1.5\ntimescale: 3652500.0", "timescale: 3652500.0\ndistance: 1.5",
         "line 7: header \"distance:\" expected, found \"timescale:\""},
        {"terms: 2", "terms: 3", "terms 3 is not poly_terms + trig_terms"},
        {"terms: 2\npoly_terms: 1\ntrig_terms: 1", "terms: 3\npoly_terms: 1\ntrig_terms: 2",
         "header announces 3 terms, file has 2 term lines"},
        {"poly_terms: 1\ntrig_terms: 1", "poly_terms: 0\ntrig_terms: 2", "file has 1 poly and 1 trig lines"},
        {"poly 1", "sine 1", "unknown term type \"sine\""},
        {"poly 1 L 1 2 B 3 4 R 5 6\ntrig 2 2 1 -1 2 1 L 1 2 3 4 B 5 6 7 8 R 9 10 11 12\n", "",
         "header announces 2 terms, file has 0 term lines"},
        {"scale: 1.0\nterms: 2\npoly_terms: 1\ntrig_terms: 1\npoly 1 L 1 2 B 3 4 R 5 6\n"
         "trig 2 2 1 -1 2 1 L 1 2 3 4 B 5 6 7 8 R 9 10 11 12\n",
         "", "header \"scale:\" missing"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.To);
        const std::string text = Replace(ValidTable, c.From, c.To);
        try {
            ParseSeriesTable(text, "test.txt");
            // Reached only if the spoiled table was accepted; without it a missing exception would
            // pass.
            ADD_FAILURE() << "accepted";
        } catch (const ESeriesTableError& e) {
            // Searches for a part of the message, so a case may leave out the file name or the
            // line.
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
        }
    }
}

// A planet line holds the argument number and three values. An emb line holds the number and 2 to
// 11 values, hence 4 to 13 tokens.
const std::string ValidArguments =
    "planet 1 100.0 10.0 3600\n"
    "planet 2 200.0 20.0 1\n"
    "emb 3 1.0 2.0 3.0\n";

TEST(Plan404Tables, MalformedArgumentFilesAreReported) {
    struct TCase {
        std::string From, To, Message;
    };
    const TCase cases[] = {
        {"planet 2 200.0 20.0 1", "planet 1 200.0 20.0 1", "line 2: argument 1 given twice"},
        {"planet 2 200.0 20.0 1", "planet 2 200.0 20.0", "planet line needs 5 tokens, has 4"},
        {"planet 2", "planet 0", "argument number 0 out of range"},
        {"emb 3 1.0 2.0 3.0", "emb 3 1.0", "emb line needs 4 to 13 tokens, has 3"},
        {"emb 3", "moon 3", "unknown line type \"moon\""},
    };
    // The unchanged text must parse first, so that an error below can only come from the
    // replacement.
    ASSERT_NO_THROW(ParseFundamentalArguments(ValidArguments, "arguments.txt"));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.To);
        try {
            ParseFundamentalArguments(Replace(ValidArguments, c.From, c.To), "arguments.txt");
            ADD_FAILURE() << "accepted";
        } catch (const ESeriesTableError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
        }
    }
}

TEST(Plan404Tables, SeriesUsingAnUndefinedArgumentIsReported) {
    const TSeriesTable table = ParseSeriesTable(ValidTable, "test.txt");
    // The table uses the arguments 1 and 2. Parsing cannot notice that 2 is undefined because the
    // arguments come from a separate text; CheckArgumentsDefined brings the two together.
    const TFundamentalArguments onlyFirst = ParseFundamentalArguments("planet 1 100.0 10.0 3600\n", "a.txt");
    EXPECT_THROW(CheckArgumentsDefined(table, onlyFirst, "test.txt"), ESeriesTableError);
    const TFundamentalArguments both = ParseFundamentalArguments(ValidArguments, "a.txt");
    EXPECT_NO_THROW(CheckArgumentsDefined(table, both, "test.txt"));

    // The barycentre kind adds the Earth's mean longitude even where no term uses it.
    TSeriesTable emb = table;
    emb.Kind = TSeriesKind::Emb;
    // Defines both arguments the terms use, which leaves 3 as the only gap the check can report.
    const TFundamentalArguments noEarth = ParseFundamentalArguments("emb 1 1 2\nemb 2 1 2\n", "a.txt");
    try {
        CheckArgumentsDefined(emb, noEarth, "emb.txt");
        ADD_FAILURE() << "accepted";
    } catch (const ESeriesTableError& e) {
        EXPECT_NE(std::string(e.what()).find("argument 3"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace kestrane
