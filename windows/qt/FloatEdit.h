#pragma once
// TFloatEdit: a one-line edit for a real number with a range and a number of
// decimals. The text is checked when the focus moves to another control of
// the window and whenever Value is read; bad input is answered with a
// message, and the text always shows the accepted value in fixed-point form
// with the user's decimal separator. The rules are TFloatValue's.

#include <QLineEdit>
#include <memory>

#include "foundation/Prompter.h"
#include "windows/FloatValue.h"

namespace kestrane {

class TFloatEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TFloatEdit(QWidget* parent = nullptr);
    ~TFloatEdit() override;

    // Checks the text first (a message for bad input), then returns the accepted value.
    Extended Value();
    // Stores the value without a range check and shows it.
    void SetValue(Extended value);

    Extended MinValue() const { return value_.MinValue; }
    void SetMinValue(Extended value) { value_.MinValue = value; }
    Extended MaxValue() const { return value_.MaxValue; }
    void SetMaxValue(Extended value) { value_.MaxValue = value; }
    int Digits() const { return value_.Digits; }
    void SetDigits(int digits);

    // Where the messages go: message boxes over this edit unless set (a test
    // answers them). Not owned; nullptr restores the message boxes.
    void SetPrompter(TPrompter* prompter);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Checks the text, tells the user what was wrong, and shows the accepted value.
    void Validate();
    void ShowValue();

    TFloatValue value_;
    std::unique_ptr<TPrompter> messageBoxes_;
    TPrompter* prompter_;
    bool validating_ = false;  // a message box takes the focus while it is up
};

}  // namespace kestrane
