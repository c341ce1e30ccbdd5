#pragma once
// Text tables of tabulated positions, the input of the ".spc" converter: one
// position per row, Julian Date, X, Y, Z in AU, the values separated by
// commas or blanks; the first line is a header. An ephemeris service's vector
// table export is also read: when a line "$$SOE" is present, the rows are the
// lines between it and "$$EOE", a calendar date text after the Julian Date is
// skipped, and columns after Z (velocities) are ignored.

#include <filesystem>
#include <string_view>

#include "foundation/Errors.h"
#include "model/SpacecraftFile.h"

namespace kestrane {

// A table that cannot be read as positions; the message starts with the file
// name and, for a bad row, its line number ("table.csv:7: ...").
class ETableError : public Exception {
public:
    using Exception::Exception;
};

// The rows of the table text as a track: its points in row order, Start and
// End the first and last Julian Dates. Julian Dates must increase from row to
// row and lie in the calendar's range, coordinates within the range of
// spacecraft files (model/ValueRanges.h). fileName only labels messages.
TTrackData ParsePositionTable(std::string_view text, const std::string& fileName);

// Reads the whole file (bounded) and parses it; ETableError also when the
// file cannot be read or is no regular file (a FIFO is not waited on).
TTrackData ReadPositionTable(const std::filesystem::path& path);

}  // namespace kestrane
