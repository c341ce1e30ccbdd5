#pragma once
// The orrery's fixed files. "kx.ini", "last.sky", "template.sky" and the
// spacecraft files live in the program folder, or in the user's data
// folder when the program folder cannot be written (foundation/ProgramFolders.h).

#include "foundation/ProgramFolders.h"

namespace kestrane {

inline constexpr const char* LastSceneFileName = "last.sky";
inline constexpr const char* TemplateFileName = "template.sky";

}  // namespace kestrane
