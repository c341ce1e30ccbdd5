#pragma once
// The font dialog of the description window: Qt's font dialog (name, style,
// size, underline and strike-out) with the text colour below it, as the
// platform's font dialog offers it.

#include <QColor>
#include <QFont>
#include <optional>

class QWidget;

namespace kestrane {

struct TFontChoice {
    QFont Font;
    QColor Color;
};

// Shows the dialog modally with `initial`; nothing when it is cancelled.
std::optional<TFontChoice> ChooseFontAndColor(QWidget* parent, const TFontChoice& initial);

}  // namespace kestrane
