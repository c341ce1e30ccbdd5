#pragma once
// Reading the embedded coefficient files: blank-separated fields, one row a
// line; empty lines and lines starting with '#' are comments.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/Types.h"

namespace kestrane {

using TDataRow = std::vector<std::string>;

// The rows of an embedded text; `what` names the table in error messages.
std::vector<TDataRow> DataRows(const char* text);

// A field as an extended real (full 64-bit significand) or an integer; a field
// that is not entirely a number raises EConvertError naming the table.
Extended DataReal(const std::string& field, const char* what);
int DataInt(const std::string& field, const char* what);

// The argument multipliers that begin a row of a trigonometric series, one per
// entry of `limits`: each within its limit (the reach of the multiple-angle
// table) and at least one not zero, else EConvertError or Exception naming the table.
void DataMultipliers(const TDataRow& row, std::span<const int> limits, std::int8_t* multipliers, const char* what);

// The coefficients of polynomial `series` from "series power coefficient"
// rows, indexed by power; every power from 0 to the highest must be present once.
std::vector<Extended> DataPolynomial(const std::vector<TDataRow>& rows, const std::string& series, const char* what);

// Raises Exception("<what>: <message>") for a malformed table.
[[noreturn]] void DataError(const char* what, const std::string& message);

}  // namespace kestrane
