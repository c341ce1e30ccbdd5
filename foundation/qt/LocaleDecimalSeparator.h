#pragma once
// The decimal separator of the user's locale, for the number fields of the
// windows: the number code of foundation/ reads and writes one ASCII character.

namespace kestrane {

// The separator of the default QLocale; "." where it is not a single ASCII character.
char LocaleDecimalSeparator();

}  // namespace kestrane
