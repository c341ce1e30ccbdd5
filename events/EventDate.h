#pragma once
// The dates of an event search as typed.

#include <string_view>

#include "foundation/Types.h"

namespace kestrane {

// A date in the Time page's forms ("2020/12/21", "2020.12.21"), optionally
// with a time after a blank or "T" ("2020/12/21 18:00"), UT, as a Julian
// Date. Unlike the Time page, which reads "2020/13/1" as January 13 and
// "2021/2/30" as the last day of February, a search refuses a month or a day
// that does not exist: EConvertError naming it, as for any item that does not
// read.
Extended ParseEventDate(std::string_view text);

}  // namespace kestrane
