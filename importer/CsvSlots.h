#pragma once
// Comma-separated input for the fixed-column importer: the texts of chosen
// columns of a CSV row are put into slots of CsvSlotWidth characters, one
// after the other, so that a definition addresses column k of the choice as
// the field starting at k * CsvSlotWidth + 1. The choice is made by the
// column names of the file's header line.

#include <string>
#include <string_view>
#include <vector>

#include "importer/ImportDefinition.h"

namespace kestrane {

inline constexpr int CsvSlotWidth = MaxFieldLength;
// Slots a definition can address (the last one starts at most at MaxFieldStart).
inline constexpr int MaxCsvSlots = (MaxFieldStart - 1) / CsvSlotWidth + 1;

// The fields of a CSV row: separated by commas, a field in double quotes may
// hold commas and doubled quotes; surrounding blanks are kept (the importer
// trims field texts itself).
std::vector<std::string> SplitCsvRow(std::string_view row);

// For every wanted name ("full_name|name" lists alternatives, the first one
// present wins) the index of its column in the header row, or -1. Names are
// compared without regard to case.
std::vector<int> CsvColumnIndexes(std::string_view header, const std::vector<std::string>& wanted);

// The row as slots: slot k holds the text of column indexes[k] (blanks for -1
// or a missing column), cut to CsvSlotWidth characters, blank-padded.
std::string CsvRowToSlots(std::string_view row, const std::vector<int>& indexes);

// The slot a field of a CSV definition addresses.
inline int CsvSlotOf(const TFieldColumns& columns) {
    return (columns.Start - 1) / CsvSlotWidth;
}

}  // namespace kestrane
