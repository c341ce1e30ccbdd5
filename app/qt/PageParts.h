#pragma once
// Building blocks of the control panel's pages: named buttons, group boxes
// and check boxes with their object and accessible names set.

#include <QCheckBox>
#include <QGroupBox>
#include <QToolButton>

#include "foundation/qt/SwitchBindings.h"

namespace kestrane {

// A group box with the caption (its accessible name too) and a tight layout
// margin for the 156-pixel panel.
QGroupBox* MakeGroup(const QString& objectName, const QString& caption, QWidget* parent);

// A flat button showing a caption; its accessible name is the caption, or
// the hint when the caption is a picture or ":::".
QToolButton* MakeButton(const QString& objectName, const QString& caption, const QString& hint, QWidget* parent,
                        bool checkable = false);

QCheckBox* MakeCheckBox(const QString& objectName, const QString& caption, QWidget* parent);

// Check buttons apply their state from `toggled`, which every change sends
// (a click, the keyboard, a screen reader's "Toggle"); they are bound to
// their switches with TSwitchBindings, and a state shown from the program
// goes through ShowChecked (foundation/qt/SwitchBindings.h).

// Tight margins and spacing of the pages' layouts.
inline constexpr int PageMargin = 1;
inline constexpr int PageSpacing = 1;

// The layout of a group's controls: indented under the group's title, no
// margin on the right.
void TightenGroupLayout(QLayout* layout);

}  // namespace kestrane
