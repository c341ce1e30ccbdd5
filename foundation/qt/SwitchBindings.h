#pragma once
// Check buttons bound to switches, in one line each, like a property binding:
// a check box, a checkable tool button or an exclusive group of buttons is
// tied to one switch of the program's state. The user's change (a click, a
// key, a screen reader's "Toggle") reaches the state from `toggled`, through
// the error boundary; ShowAll sets every button from the state without a
// signal, so that the program's own updates never come back as the user's.

#include <QObject>
#include <functional>
#include <vector>

class QAbstractButton;
class QButtonGroup;

namespace kestrane {

// Sets a check button from the program, keeping it and its group quiet.
void ShowChecked(QAbstractButton* button, bool checked);

class TSwitchBindings {
public:
    // The connections end with `context` (the window that owns the buttons).
    explicit TSwitchBindings(QObject& context) : context_(context) {}

    // An on/off switch: `apply` gets every change of the button; ShowAll shows `value`.
    QAbstractButton* Bind(QAbstractButton* button, std::function<bool()> value, std::function<void(bool)> apply);
    // A switch of several values, one button of `group` each (the value is
    // the button's id): the button that goes down applies its id, the one
    // that goes up with it says nothing. A value without a button leaves the
    // buttons as they are.
    QButtonGroup* Bind(QButtonGroup* group, std::function<int()> value, std::function<void(int)> apply);

    // Every bound button shows its switch again.
    void ShowAll() const;

private:
    QObject& context_;
    std::vector<std::function<void()>> shows_;
};

}  // namespace kestrane
