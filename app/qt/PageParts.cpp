/*
 * Makes the pages' widgets with names for lookup and for screen readers, and sets the shared tight
 * layout.
 */
#include "app/qt/PageParts.h"

#include <QLayout>

namespace kestrane {

QGroupBox* MakeGroup(const QString& objectName, const QString& caption, QWidget* parent) {
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(objectName);
    // A title and a line instead of a frame: the narrow panel needs the width.
    group->setFlat(true);
    // remove works in place, so a copy is changed and the title keeps its shortcut mark:
    // "&Planets" is spoken as "Planets".
    QString spoken = caption;
    group->setAccessibleName(spoken.remove(QLatin1Char('&')));
    return group;
}

QToolButton* MakeButton(const QString& objectName, const QString& caption, const QString& hint, QWidget* parent,
                        bool checkable) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setText(caption);
    button->setCheckable(checkable);
    if (!hint.isEmpty()) button->setToolTip(hint);
    const bool picture = caption.isEmpty() || caption == QStringLiteral(":::");
    // ":::" with the hint "Show satellites" is spoken as the hint. "Show all objects" is spoken as
    // its caption, with the hint as description. "Rem." has no hint and falls back to its caption.
    QString spoken = picture || hint.isEmpty() ? hint : caption;
    if (spoken.isEmpty()) spoken = caption;
    button->setAccessibleName(spoken.remove(QLatin1Char('&')));
    if (!hint.isEmpty() && !picture) button->setAccessibleDescription(hint);
    return button;
}

QCheckBox* MakeCheckBox(const QString& objectName, const QString& caption, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(objectName);
    QString spoken = caption;
    box->setAccessibleName(spoken.remove(QLatin1Char('&')));
    return box;
}

// Callers wanting another spacing must set it afterwards.
void TightenGroupLayout(QLayout* layout) {
    layout->setContentsMargins(3, 1, 0, 1);
    layout->setSpacing(PageSpacing);
}

}  // namespace kestrane
