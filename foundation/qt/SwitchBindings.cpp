/*
 * Ties buttons to values in both directions: a toggle calls apply through GuardedSlot, and ShowAll
 * sets the buttons from value with signals blocked, so that showing a value does not apply it
 * again.
 */
#include "foundation/qt/SwitchBindings.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QSignalBlocker>

#include "foundation/qt/ErrorBoundary.h"

namespace kestrane {

void ShowChecked(QAbstractButton* button, bool checked) {
    const QSignalBlocker quietButton(button);
    // A group emits signals of its own for its buttons, so it is silenced too; QSignalBlocker
    // accepts the null group of a lone button.
    const QSignalBlocker quietGroup(button->group());
    button->setChecked(checked);
}

QAbstractButton* TSwitchBindings::Bind(QAbstractButton* button, std::function<bool()> value,
                                       std::function<void(bool)> apply) {
    QObject::connect(button, &QAbstractButton::toggled, &context_, GuardedSlot(std::move(apply)));
    shows_.push_back([button, value = std::move(value)] { ShowChecked(button, value()); });
    return button;
}

QButtonGroup* TSwitchBindings::Bind(QButtonGroup* group, std::function<int()> value, std::function<void(int)> apply) {
    QObject::connect(group, &QButtonGroup::idToggled, &context_,
                     GuardedSlot([apply = std::move(apply)](int id, bool down) {
                         // In an exclusive group the button that goes up is reported as well; it
                         // is ignored.
                         if (down) apply(id);
                     }));
    shows_.push_back([group, value = std::move(value)] {
        if (QAbstractButton* button = group->button(value())) ShowChecked(button, true);
    });
    return group;
}

void TSwitchBindings::ShowAll() const {
    for (const auto& show : shows_) show();
}

}  // namespace kestrane
