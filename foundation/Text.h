#pragma once
// Case rules for names the user types or files hold (section and key names,
// month names, field and table names, file extensions): ASCII letters only,
// so the rules do not depend on the locale.

#include <string>
#include <string_view>

namespace kestrane {

// a and b are equal when ASCII letters are compared without regard to case.
bool SameText(std::string_view a, std::string_view b);
// The text with its ASCII letters in upper or lower case.
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);

}  // namespace kestrane
