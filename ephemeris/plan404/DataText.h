#pragma once
// Reading the plain-text coefficient files of the planetary series: lines split
// into tokens, numbers read the way the original C tables were read (decimal
// literals rounded once to IEEE double, independent of the process locale), and
// every fault reported with the file name and line number.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/Errors.h"
#include "foundation/Types.h"

namespace kestrane {

// A coefficient file that does not follow its layout. The files are build data,
// so this surfaces at the first use of the theory.
class ESeriesTableError : public Exception {
public:
    using Exception::Exception;
};

// One non-empty, non-comment line of a data file, split at blanks.
struct TDataLine {
    int Number = 0;                        // 1-based line number in the file
    std::vector<std::string_view> Tokens;  // views into the file text
};

// Splits text into its data lines; lines starting with '#' and blank lines are skipped.
std::vector<TDataLine> SplitDataLines(std::string_view text);

// Reads cursor-th token of line as a real (decimal literal, rounded to Extended)
// and advances cursor; throws ESeriesTableError naming source and line when the
// token is missing or is not a complete number.
Extended ReadReal(const TDataLine& line, std::size_t& cursor, std::string_view source);

// As ReadReal, for a decimal integer that fits in int.
int ReadInteger(const TDataLine& line, std::size_t& cursor, std::string_view source);

// Checks that the cursor-th token equals expected (a marker such as "L") and advances.
void ReadMarker(const TDataLine& line, std::size_t& cursor, std::string_view expected, std::string_view source);

// Builds the message "<source> line <n>: <what>" for an ESeriesTableError.
std::string DataErrorText(std::string_view source, int lineNumber, std::string_view what);

}  // namespace kestrane
