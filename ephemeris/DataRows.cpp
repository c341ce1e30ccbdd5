/*
 * Cuts an embedded text into rows of string fields and converts single fields to numbers on
 * demand, so that each table's parser checks its own row shape. DataRows runs first, and the other
 * readers work on its rows or fields. A field that is not a number raises EConvertError, a row
 * that breaks a rule goes through DataError, and both messages begin with the table's name.
 */
#include "ephemeris/DataRows.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "foundation/Errors.h"

namespace kestrane {

std::vector<TDataRow> DataRows(const char* text) {
    std::vector<TDataRow> rows;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream fields(line);
        TDataRow row;
        std::string field;
        while (fields >> field) row.push_back(field);
        // The empty test must come first, since row[0][0] needs a field. Rows that pass hold at
        // least one field, so DataPolynomial can read row[0] unchecked.
        if (row.empty() || row[0][0] == '#') continue;
        rows.push_back(std::move(row));
    }
    return rows;
}

Extended DataReal(const std::string& field, const char* what) {
    const char* begin = field.c_str();
    char* end = nullptr;
    // strtold does not clear errno on success, so an ERANGE left by an earlier call would reject a
    // good field.
    errno = 0;
    const Extended x = std::strtold(begin, &end);
    if (end == begin || *end != '\0' || errno == ERANGE)
        throw EConvertError(std::string(what) + ": '" + field + "' is not a valid floating point value");
    return x;
}

int DataInt(const std::string& field, const char* what) {
    const char* begin = field.c_str();
    char* end = nullptr;
    errno = 0;
    const long n = std::strtol(begin, &end, 10);
    // Where long is wider than int, ERANGE alone would let 3000000000 through to the cast.
    if (end == begin || *end != '\0' || errno == ERANGE || n < -2147483647L - 1 || n > 2147483647L)
        throw EConvertError(std::string(what) + ": '" + field + "' is not a valid integer value");
    return static_cast<int>(n);
}

void DataMultipliers(const TDataRow& row, std::span<const int> limits, std::int8_t* multipliers, const char* what) {
    if (row.size() < limits.size()) DataError(what, "a row without all its multipliers");
    bool any = false;
    for (std::size_t i = 0; i < limits.size(); ++i) {
        const int k = DataInt(row[i], what);
        if (k < -limits[i] || k > limits[i]) DataError(what, "multiplier beyond the multiple-angle table");
        multipliers[i] = static_cast<std::int8_t>(k);
        any = any || k != 0;
    }
    if (!any) DataError(what, "a row without argument");
}

std::vector<Extended> DataPolynomial(const std::vector<TDataRow>& rows, const std::string& series, const char* what) {
    std::vector<Extended> coefficients;
    std::vector<bool> seen;
    for (const TDataRow& row : rows) {
        if (row[0] != series) continue;
        if (row.size() != 3) DataError(what, "malformed row of " + series);
        const int power = DataInt(row[1], what);
        if (power < 0 || power > 64) DataError(what, "power out of range in " + series);
        // Powers may come in any order: 2 first makes three slots, and 0 and 1 fill theirs later.
        // The seen flags tell an unfilled slot from a coefficient that is really 0.
        if (static_cast<int>(coefficients.size()) <= power) {
            coefficients.resize(power + 1, 0);
            seen.resize(power + 1, false);
        }
        if (seen[power]) DataError(what, "repeated power in " + series);
        seen[power] = true;
        coefficients[power] = DataReal(row[2], what);
    }
    if (coefficients.empty()) DataError(what, "no coefficients of " + series);
    for (bool s : seen)
        if (!s) DataError(what, "missing power in " + series);
    return coefficients;
}

void DataError(const char* what, const std::string& message) {
    throw Exception(std::string(what) + ": " + message);
}

}  // namespace kestrane
