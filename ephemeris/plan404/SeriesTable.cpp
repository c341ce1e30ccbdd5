/*
 * Parses the text of one series file into a TSeriesTable, stopping with an exception at the first
 * fault. Eleven header lines come first, in fixed order, and their limits are then used to check
 * each term line. EvaluateSeries indexes its arrays by these harmonics, argument numbers and
 * degrees without checking them again, so the checks here are what keep its accesses in range.
 */
#include "ephemeris/plan404/SeriesTable.h"

#include "ephemeris/plan404/DataText.h"

namespace kestrane {

namespace {

// Bounds that keep the multiple-angle tables and the Horner loops small; the
// real files stay far below them (19 harmonics, power 6, 12 arguments).
constexpr int ArgumentLimit = 64;
constexpr int HarmonicLimit = 100;
constexpr int PowerLimit = 20;

[[noreturn]] void Fail(std::string_view source, int line, const std::string& what) {
    throw ESeriesTableError(DataErrorText(source, line, what));
}

// Reads the header line at index, which must be "key: value...", and returns
// it with the cursor on the first value after checking the value count.
const TDataLine& HeaderLine(const std::vector<TDataLine>& lines, std::size_t index, std::string_view key,
                            std::size_t valueCount, std::size_t& cursor, std::string_view source) {
    // No line exists to blame here, so 0 is passed; real line numbers start at 1.
    if (index >= lines.size()) Fail(source, 0, "header \"" + std::string(key) + ":\" missing");
    const TDataLine& line = lines[index];
    // The colon belongs to the key's token, so "body : x" with a blank before the colon is
    // refused.
    if (line.Tokens[0] != std::string(key) + ":")
        Fail(source, line.Number,
             "header \"" + std::string(key) + ":\" expected, found \"" + std::string(line.Tokens[0]) + "\"");
    if (line.Tokens.size() != valueCount + 1)
        Fail(source, line.Number,
             "header \"" + std::string(key) + ":\" needs " + std::to_string(valueCount) + " value(s), has " +
                 std::to_string(line.Tokens.size() - 1));
    cursor = 1;
    return line;
}

int HeaderInteger(const std::vector<TDataLine>& lines, std::size_t index, std::string_view key, int low, int high,
                  std::string_view source) {
    std::size_t cursor = 0;
    const TDataLine& line = HeaderLine(lines, index, key, 1, cursor, source);
    int value = ReadInteger(line, cursor, source);
    if (value < low || value > high)
        Fail(source, line.Number,
             std::string(key) + " " + std::to_string(value) + " outside " + std::to_string(low) + " .. " +
                 std::to_string(high));
    return value;
}

Extended HeaderPositiveReal(const std::vector<TDataLine>& lines, std::size_t index, std::string_view key,
                            std::string_view source) {
    std::size_t cursor = 0;
    const TDataLine& line = HeaderLine(lines, index, key, 1, cursor, source);
    Extended value = ReadReal(line, cursor, source);
    // Written as a negated comparison so that a NaN is refused too; value <= 0 would let it
    // through. The timescale is later used as a divisor.
    if (!(value > 0)) Fail(source, line.Number, std::string(key) + " must be positive");
    return value;
}

// Callers read the degree before working out the expected token count from it. A negative degree
// must be stopped here, since it would wrap when cast to size_t.
int Degree(const TDataLine& line, std::size_t& cursor, int maxPower, std::string_view source) {
    int degree = ReadInteger(line, cursor, source);
    if (degree < 0 || degree > maxPower)
        Fail(source, line.Number,
             "power " + std::to_string(degree) + " outside 0 .. max_power " + std::to_string(maxPower));
    return degree;
}

void CheckTokenCount(const TDataLine& line, std::size_t expected, std::string_view source) {
    if (line.Tokens.size() != expected)
        Fail(source, line.Number,
             std::string(line.Tokens[0]) + " line has " + std::to_string(line.Tokens.size()) + " tokens, expected " +
                 std::to_string(expected));
}

// poly m  L l_m .. l_0  B b_m .. b_0  R r_m .. r_0
TPolyTerm ParsePolyTerm(const TDataLine& line, int maxPower, std::string_view source) {
    std::size_t cursor = 1;
    TPolyTerm term;
    term.Degree = Degree(line, cursor, maxPower, source);
    // Two leading tokens, then three blocks of a marker and m + 1 coefficients. Degree 1 gives 2 +
    // 3 * 3 = 11 tokens.
    CheckTokenCount(line, 2 + 3 * static_cast<std::size_t>(term.Degree + 2), source);
    static constexpr std::string_view markers[3] = {"L", "B", "R"};
    for (int c = 0; c < 3; ++c) {
        ReadMarker(line, cursor, markers[c], source);
        for (int j = 0; j <= term.Degree; ++j) term.Coefficients[c].push_back(ReadReal(line, cursor, source));
    }
    return term;
}

// trig k  h_1 a_1 .. h_k a_k  m  L C_m S_m .. C_0 S_0  B ..  R ..
TTrigTerm ParseTrigTerm(const TDataLine& line, const std::vector<int>& maxHarmonic, int maxPower,
                        std::string_view source) {
    std::size_t cursor = 1;
    TTrigTerm term;
    int pairs = ReadInteger(line, cursor, source);
    // At least one pair is required because EvaluateSeries starts the angle from Angle[0]
    // unconditionally.
    if (pairs < 1 || pairs > ArgumentLimit)
        Fail(source, line.Number, "argument count " + std::to_string(pairs) + " out of range");
    for (int p = 0; p < pairs; ++p) {
        TArgumentMultiple multiple;
        multiple.Harmonic = ReadInteger(line, cursor, source);
        multiple.Argument = ReadInteger(line, cursor, source);
        if (multiple.Argument < 1 || multiple.Argument > static_cast<int>(maxHarmonic.size()))
            Fail(source, line.Number,
                 "argument number " + std::to_string(multiple.Argument) + " outside 1 .. " +
                     std::to_string(maxHarmonic.size()));
        int limit = maxHarmonic[multiple.Argument - 1];
        // The sine and cosine tables hold exactly max_harmonic entries per argument, at index |h|
        // - 1. A larger harmonic would read another argument's values or run past the end, and
        // zero has no entry. An argument with max_harmonic 0 therefore cannot be used in a term.
        if (multiple.Harmonic == 0 || multiple.Harmonic > limit || multiple.Harmonic < -limit)
            Fail(source, line.Number,
                 "harmonic " + std::to_string(multiple.Harmonic) + " of argument " + std::to_string(multiple.Argument) +
                     " is zero or exceeds max_harmonic " + std::to_string(limit));
        term.Angle.push_back(multiple);
    }
    term.Degree = Degree(line, cursor, maxPower, source);
    // Keyword, k and m make three tokens, the pairs add 2k, and each block has a marker and 2(m +
    // 1) numbers. For k = 2 and m = 1 that is 3 + 4 + 3 * 5 = 22.
    CheckTokenCount(line, 3 + 2 * static_cast<std::size_t>(pairs) + 3 * (2 * static_cast<std::size_t>(term.Degree) + 3),
                    source);
    static constexpr std::string_view markers[3] = {"L", "B", "R"};
    for (int c = 0; c < 3; ++c) {
        ReadMarker(line, cursor, markers[c], source);
        // Cosine and sine coefficients alternate as in the file, so degree 1 stores C_1 S_1 C_0
        // S_0, the order Amplitude steps through.
        for (int j = 0; j < 2 * (term.Degree + 1); ++j) term.Coefficients[c].push_back(ReadReal(line, cursor, source));
    }
    return term;
}

}  // namespace

TSeriesTable ParseSeriesTable(std::string_view text, std::string_view source) {
    const std::vector<TDataLine> lines = SplitDataLines(text);
    TSeriesTable table;
    std::size_t cursor = 0;

    // Tokens are views into text, so the name is copied; the finished table keeps no reference to
    // the file's text.
    table.Body = std::string(HeaderLine(lines, 0, "body", 1, cursor, source).Tokens[1]);

    const TDataLine& kindLine = HeaderLine(lines, 1, "kind", 1, cursor, source);
    if (kindLine.Tokens[1] == "planet")
        table.Kind = TSeriesKind::Planet;
    else if (kindLine.Tokens[1] == "emb")
        table.Kind = TSeriesKind::Emb;
    else
        Fail(source, kindLine.Number, "unknown kind \"" + std::string(kindLine.Tokens[1]) + "\"");

    const int arguments = HeaderInteger(lines, 2, "arguments", 1, ArgumentLimit, source);
    const TDataLine& harmonicLine =
        HeaderLine(lines, 3, "max_harmonic", static_cast<std::size_t>(arguments), cursor, source);
    // HeaderLine has set cursor to 1 and checked that there are exactly as many values as
    // arguments, so the loop consumes the whole line.
    for (int i = 0; i < arguments; ++i) {
        int n = ReadInteger(harmonicLine, cursor, source);
        if (n < 0 || n > HarmonicLimit)
            Fail(source, harmonicLine.Number, "max_harmonic " + std::to_string(n) + " out of range");
        table.MaxHarmonic.push_back(n);
    }
    table.MaxPower = HeaderInteger(lines, 4, "max_power", 0, PowerLimit, source);
    table.Distance = HeaderPositiveReal(lines, 5, "distance", source);
    table.Timescale = HeaderPositiveReal(lines, 6, "timescale", source);
    table.Scale = HeaderPositiveReal(lines, 7, "scale", source);

    const std::size_t termLimit = lines.size();
    // A count above the number of data lines cannot be right, so it is refused at the header.
    const int terms = HeaderInteger(lines, 8, "terms", 0, static_cast<int>(termLimit), source);
    const int polyTerms = HeaderInteger(lines, 9, "poly_terms", 0, terms, source);
    const int trigTerms = HeaderInteger(lines, 10, "trig_terms", 0, terms, source);
    if (polyTerms + trigTerms != terms)
        Fail(source, lines[8].Number, "terms " + std::to_string(terms) + " is not poly_terms + trig_terms");

    constexpr std::size_t headerLines = 11;
    // The subtraction cannot wrap: reading header index 10 has already shown that there are at
    // least 11 lines.
    if (lines.size() - headerLines != static_cast<std::size_t>(terms))
        Fail(source, 0,
             "header announces " + std::to_string(terms) + " terms, file has " +
                 std::to_string(lines.size() - headerLines) + " term lines");

    // Poly and trig lines may be mixed; each goes to its own list in file order.
    for (std::size_t i = headerLines; i < lines.size(); ++i) {
        const TDataLine& line = lines[i];
        if (line.Tokens[0] == "poly")
            table.PolyTerms.push_back(ParsePolyTerm(line, table.MaxPower, source));
        else if (line.Tokens[0] == "trig")
            table.TrigTerms.push_back(ParseTrigTerm(line, table.MaxHarmonic, table.MaxPower, source));
        else
            Fail(source, line.Number, "unknown term type \"" + std::string(line.Tokens[0]) + "\"");
    }
    // The total can be right while the split is wrong: 3 poly and 5 trig announced, but 4 and 4
    // present, passes the earlier count check and is caught here.
    if (table.PolyTerms.size() != static_cast<std::size_t>(polyTerms) ||
        table.TrigTerms.size() != static_cast<std::size_t>(trigTerms))
        Fail(source, 0,
             "file has " + std::to_string(table.PolyTerms.size()) + " poly and " +
                 std::to_string(table.TrigTerms.size()) + " trig lines, header announces " + std::to_string(polyTerms) +
                 " and " + std::to_string(trigTerms));
    return table;
}

}  // namespace kestrane
