#pragma once
// The five date formats of the import definition: a field's text turned into
// a Julian Date (0h for calendar dates), or -1 when it is not readable.

#include <string_view>

#include "foundation/Types.h"
#include "importer/ImportDefinition.h"

namespace kestrane {

// "julian date": the number; "date (YYYYMMDD)"; "date (YYYY MM DD.DDD)";
// "packed (MPC)" such as K107N (2010 July 23, JD 2455400.5); with
// "fixed (JD)" the result is `fixedEpoch` whatever the text holds.
// A calendar date that does not exist (month 13, February 30, a day lost in
// the 1582 calendar reform, year 0) is not readable either.
Extended ReadImportDate(std::string_view text, TDateFormat format, Extended fixedEpoch);

}  // namespace kestrane
