#pragma once
// The program's icon, drawn rather than stored: the Sun with two orbits and
// their planets on a night-blue square. The window, the about and
// information boxes and the desktop entry's image files all come from here.

#include <QIcon>
#include <QImage>

namespace kestrane {

// The icon at `size` x `size` pixels, with a transparent surround.
QImage ProgramIconImage(int size);
// The icon at the usual sizes of window decorations and menus.
QIcon ProgramIcon();

}  // namespace kestrane
