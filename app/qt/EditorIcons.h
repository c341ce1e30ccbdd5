#pragma once
// The pictures of the description window's tool buttons, drawn here so that
// they look the same on every desktop and need no icon theme.

#include <QIcon>

namespace kestrane {

enum class TEditorIcon { New, AlignLeft, Center, AlignRight, Bold, Italic, Font, Numbering, Color, Undo };

QIcon EditorIcon(TEditorIcon which);

}  // namespace kestrane
