/*
 * Turns the embedded lunar texts into one TLunarTheory and sums its integer tables for a date.
 * ReadLunarTheory reads the fitted constants first, because the mean arguments and the explicit
 * terms may name them, and then fills the six series tables; the readers check layout, index
 * ranges and completeness, so that evaluation need not. LunarTheory keeps the result as a constant
 * shared by its callers. EvaluateLunarSeries needs angles that the caller has set beforehand and
 * adds to sums that the caller resets and scales between tables.
 */
#include "ephemeris/LunarSeries.h"

#include <cstdint>
#include <string>

#include "ephemeris/DataRows.h"

extern const char kxMoonArgumentsText[];
extern const char kxMoonMainLonDistText[];
extern const char kxMoonMainLatText[];
extern const char kxMoonT1LonDistText[];
extern const char kxMoonT1LatText[];
extern const char kxMoonT2LonDistText[];
extern const char kxMoonT2LatText[];
extern const char kxMoonExplicitTermsText[];

namespace kestrane {

namespace {

constexpr int kFittedConstants = 25;
using TFittedConstants = Extended[kFittedConstants];

// A number, or "zNN" naming one of the fitted constants.
Extended RealOrFitted(const std::string& field, const TFittedConstants& z, const char* what) {
    // Only a leading z selects a constant: "z12" passes "12" to DataInt and gives z[12], while
    // "-0.5" is read as a number.
    if (!field.empty() && field[0] == 'z') {
        const int k = DataInt(field.substr(1), what);
        if (k < 0 || k >= kFittedConstants) DataError(what, "no fitted constant " + field);
        return z[k];
    }
    return DataReal(field, what);
}

constexpr const char* kArgumentsWhat = "lunar mean arguments";

// The fitted constants z0..z24 ("z index value" rows).
void ReadFittedConstants(const std::vector<TDataRow>& rows, TFittedConstants& z) {
    constexpr const char* what = kArgumentsWhat;
    // Marks the indexes already filled: a second row for an index is refused, and the last loop
    // finds gaps, so that no constant is left at its initial zero.
    bool zSeen[kFittedConstants] = {};
    for (const TDataRow& row : rows) {
        // Rows with another tag are passed over here; ReadMeanArguments goes through the same
        // rows, skips z and refuses whatever is not arg.
        if (row[0] != "z") continue;
        if (row.size() != 3) DataError(what, "a fitted constant needs index and value");
        const int k = DataInt(row[1], what);
        if (k < 0 || k >= kFittedConstants || zSeen[k]) DataError(what, "bad fitted-constant index");
        z[k] = DataReal(row[2], what);
        zSeen[k] = true;
    }
    for (bool seen : zSeen)
        if (!seen) DataError(what, "a fitted constant is missing");
}

// The mean arguments ("arg name c0 c1 a0 a1 ..." rows).
void ReadMeanArguments(const std::vector<TDataRow>& rows, const TFittedConstants& z, TLunarTheory& theory) {
    constexpr const char* what = kArgumentsWhat;
    // In the order of TLunarArgument, since the position found becomes the index into
    // theory.Arguments. Case matters: L and l are different arguments.
    static const char* const names[kLunarArguments] = {"Ve", "Ea", "Ma", "Ju", "Sa", "L", "D", "M", "l", "F"};
    bool argSeen[kLunarArguments] = {};
    for (const TDataRow& row : rows) {
        if (row[0] == "z") continue;
        if (row[0] != "arg" || row.size() < 5 || row.size() > 4 + 9) DataError(what, "malformed row");
        int index = -1;
        for (int i = 0; i < kLunarArguments; ++i)
            if (row[1] == names[i]) index = i;
        if (index < 0 || argSeen[index]) DataError(what, "unknown or repeated argument " + row[1]);
        argSeen[index] = true;
        TLunarMeanArgument& a = theory.Arguments[index];
        a.C0 = DataReal(row[2], what);
        a.C1 = DataReal(row[3], what);
        // A row of 5 fields has A[0] alone and degree 0; the longest one allowed, 13 fields, gives
        // degree 8, the last index of A.
        a.Degree = static_cast<int>(row.size()) - 5;
        for (int k = 0; k <= a.Degree; ++k) a.A[k] = RealOrFitted(row[4 + k], z, what);
    }
    for (bool seen : argSeen)
        if (!seen) DataError(what, "an argument is missing");
}

// The explicit terms of the three blocks; a term feeding several accumulators
// takes consecutive rows with the same number. Amplitudes may name z12..z24.
void ReadExplicitTerms(const TFittedConstants& z, TLunarTheory& theory) {
    const std::vector<TDataRow> terms = DataRows(kxMoonExplicitTermsText);
    constexpr const char* termsWhat = "lunar explicit terms";
    // Ties a block's name in the text to the vector it fills and to the number of terms expected
    // there, counted after the rows of one term are merged.
    struct TBlockInfo {
        const char* Name;
        std::vector<TLunarExplicitTerm>* Terms;
        std::size_t Count;
    } blocks[] = {{"second", &theory.Second, 15}, {"first", &theory.First, 17}, {"short", &theory.Short, 36}};
    std::string lastBlock;
    int lastTerm = -1;
    for (const TDataRow& row : terms) {
        if (row.size() != 16) DataError(termsWhat, "a row needs 16 fields");
        TBlockInfo* block = nullptr;
        for (TBlockInfo& b : blocks)
            if (row[0] == b.Name) block = &b;
        if (!block) DataError(termsWhat, "unknown block " + row[0]);
        const int number = DataInt(row[1], termsWhat);

        TLunarExplicitTerm term{};
        for (int i = 0; i < kLunarArguments; ++i) {
            const int k = DataInt(row[3 + i], termsWhat);
            // The multiplier is stored in eight bits; without this test the cast could change its
            // value.
            if (k < -127 || k > 127) DataError(termsWhat, "multiplier out of range");
            term.Multipliers[i] = static_cast<std::int8_t>(k);
        }
        // Compacts the multipliers so that evaluation meets no zeros: 2 for Ea, -3 for Ma and 0
        // elsewhere give the factors {1, 2} and {2, -3} with FactorCount 2.
        for (int i = 0; i < kLunarArguments; ++i)
            if (term.Multipliers[i] != 0) term.Factors[term.FactorCount++] = {i, term.Multipliers[i]};
        term.Constant = DataReal(row[13], termsWhat);

        TLunarExplicitTerm::TFeed feed{};
        // In the order of TLunarFeed, because the position found is cast to that enumeration.
        static const char* const feeds[] = {"lon0", "lon1", "lon2", "lon3", "dist", "distT", "lat", "lat0"};
        int f = -1;
        for (int i = 0; i < 8; ++i)
            if (row[2] == feeds[i]) f = i;
        if (f < 0) DataError(termsWhat, "unknown accumulator " + row[2]);
        feed.Feed = static_cast<TLunarFeed>(f);
        feed.CosAmp = RealOrFitted(row[14], z, termsWhat);
        feed.SinAmp = RealOrFitted(row[15], z, termsWhat);

        // A continuation must follow its term directly in the same block, so back() exists and is
        // that term. The angle is stored once, hence the comparison of multipliers and constant;
        // only the feed of the new row is kept.
        const bool continues = row[0] == lastBlock && number == lastTerm;
        if (continues) {
            TLunarExplicitTerm& previous = block->Terms->back();
            for (int i = 0; i < kLunarArguments; ++i)
                if (previous.Multipliers[i] != term.Multipliers[i])
                    DataError(termsWhat, "rows of one term with different arguments");
            if (previous.Constant != term.Constant) DataError(termsWhat, "rows of one term with different constants");
            if (previous.FeedCount == 4) DataError(termsWhat, "a term feeds more than four accumulators");
            previous.Feeds[previous.FeedCount++] = feed;
        } else {
            // Terms count from 1 in each block: after two stored terms only number 3 is accepted.
            // This also refuses a return to an earlier term once another row has come between.
            if (number != static_cast<int>(block->Terms->size()) + 1) DataError(termsWhat, "terms out of order");
            term.Feeds[0] = feed;
            term.FeedCount = 1;
            block->Terms->push_back(term);
        }
        lastBlock = row[0];
        lastTerm = number;
    }
    for (const TBlockInfo& b : blocks)
        if (b.Terms->size() != b.Count) DataError(termsWhat, std::string("wrong number of terms in ") + b.Name);
}

// A coefficient split into high and low parts, 10000 hi + lo.
std::int32_t HighLow(int high, int low, const char* what) {
    // Formed in 64 bits so that the range test sees the true value. The low part has its own sign:
    // 3 and -250 give 29750, -3 and -250 give -30250.
    const std::int64_t value = 10000LL * high + low;
    if (value < INT32_MIN || value > INT32_MAX) DataError(what, "coefficient out of range");
    return static_cast<std::int32_t>(value);
}

// Reads one table; the type fixes what follows the four multipliers: two split pairs for type 1,
// two plain integers for type 2, one split pair for type 3 and one plain integer for type 4.
TLunarSeriesTable ReadSeriesTable(const char* text, int type, std::size_t rowCount, const char* what) {
    static const std::size_t fieldCounts[] = {0, 8, 6, 6, 5};
    TLunarSeriesTable table;
    table.Type = type;
    for (const TDataRow& fields : DataRows(text)) {
        if (fields.size() != fieldCounts[type]) DataError(what, "wrong number of fields");
        TLunarSeriesTable::TRow row{};
        std::int8_t multipliers[kDelaunayArguments];
        // LunarCoordinates fills the angle tables up to these same limits, and the two must agree:
        // Of by itself accepts multiples up to 6 for each argument, and a multiple 5 of M would
        // read an entry left at zero.
        DataMultipliers(fields, kDelaunayMultiples, multipliers, what);
        row.Angles = TAngleCombination::Of(multipliers, kDelaunayArguments);
        int c[4] = {};
        // The field count checked above keeps i - 4 within the four elements of c.
        for (std::size_t i = 4; i < fields.size(); ++i) c[i - 4] = DataInt(fields[i], what);
        switch (type) {
            case 1:
                row.Lon = HighLow(c[0], c[1], what);
                row.Dist = HighLow(c[2], c[3], what);
                row.AddsDistance = c[3] != 0;
                break;
            case 2:
                row.Lon = c[0];
                row.Dist = c[1];
                row.AddsDistance = true;
                break;
            case 3: row.Lat = HighLow(c[0], c[1], what); break;
            default: row.Lat = c[0]; break;
        }
        table.Rows.push_back(row);
    }
    if (table.Rows.size() != rowCount) DataError(what, "wrong number of rows");
    return table;
}

TLunarTheory ReadLunarTheory() {
    TLunarTheory theory;
    const std::vector<TDataRow> argumentRows = DataRows(kxMoonArgumentsText);
    TFittedConstants z = {};
    ReadFittedConstants(argumentRows, z);
    ReadMeanArguments(argumentRows, z, theory);
    ReadExplicitTerms(z, theory);
    // The number after the text is the table type, which also selects the sums in
    // EvaluateLunarSeries; the next one is the exact row count, so a shortened text is refused.
    theory.MainLonDist = ReadSeriesTable(kxMoonMainLonDistText, 1, 118, "main lunar longitude and distance table");
    theory.MainLat = ReadSeriesTable(kxMoonMainLatText, 3, 77, "main lunar latitude table");
    theory.T1LonDist = ReadSeriesTable(kxMoonT1LonDistText, 1, 38, "lunar longitude and distance table in T");
    theory.T1Lat = ReadSeriesTable(kxMoonT1LatText, 4, 16, "lunar latitude table in T");
    theory.T2LonDist = ReadSeriesTable(kxMoonT2LonDistText, 2, 25, "lunar longitude and distance table in T^2");
    theory.T2Lat = ReadSeriesTable(kxMoonT2LatText, 4, 12, "lunar latitude table in T^2");
    return theory;
}

}  // namespace

// The first call reads the tables while other threads wait for it. If reading raises an exception,
// nothing is kept and the next call tries again.
const TLunarTheory& LunarTheory() {
    static const TLunarTheory theory = ReadLunarTheory();
    return theory;
}

// Longitude and latitude take coefficient times sine, distance coefficient times cosine. Types 1
// and 2 leave Lat alone, types 3 and 4 leave Lon and Dist alone. The sums stay in the tables'
// integer units.
void EvaluateLunarSeries(const TLunarSeriesTable& table, const TMultipleAngles& angles, TLunarSums& sums) {
    // Local sums stay in registers: the compiler cannot prove that the rows do
    // not alias the caller's sums and would store them after every row.
    Extended sv, cv;
    if (table.Type == 1 || table.Type == 2) {
        Extended lon = sums.Lon, dist = sums.Dist;
        for (const TLunarSeriesTable::TRow& row : table.Rows) {
            angles.Combine(row.Angles, sv, cv);
            lon += Extended(row.Lon) * sv;
            if (row.AddsDistance) dist += Extended(row.Dist) * cv;
        }
        sums.Lon = lon;
        sums.Dist = dist;
    } else {
        Extended lat = sums.Lat;
        for (const TLunarSeriesTable::TRow& row : table.Rows) {
            angles.Combine(row.Angles, sv, cv);
            lat += Extended(row.Lat) * sv;
        }
        sums.Lat = lat;
    }
}

}  // namespace kestrane
