#include "windows/qt/FloatEdit.h"

#include <QFocusEvent>

#include "foundation/qt/ErrorBoundary.h"
#include "foundation/qt/LocaleDecimalSeparator.h"
#include "foundation/qt/QtPrompter.h"
#include "foundation/qt/QtText.h"

namespace kestrane {

TFloatEdit::TFloatEdit(QWidget* parent)
    : QLineEdit(parent), messageBoxes_(std::make_unique<TQtPrompter>(this)), prompter_(messageBoxes_.get()) {
    value_.DecimalSeparator = LocaleDecimalSeparator();
    ShowValue();
}

TFloatEdit::~TFloatEdit() = default;

Extended TFloatEdit::Value() {
    Validate();
    return value_.Value();
}

void TFloatEdit::SetValue(Extended value) {
    value_.SetValue(value);
    ShowValue();
}

void TFloatEdit::SetDigits(int digits) {
    value_.Digits = digits;
    ShowValue();
}

void TFloatEdit::SetPrompter(TPrompter* prompter) {
    prompter_ = prompter ? prompter : messageBoxes_.get();
}

void TFloatEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Only a move to another control of the window counts as leaving the
    // edit; switching windows or opening a menu does not.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
    Guarded([this] { Validate(); });
}

void TFloatEdit::Validate() {
    if (validating_) return;
    const TFloatCheck check = value_.Check(ToStdString(text()));
    // The text shows the accepted value in every case, already while the
    // message is up.
    ShowValue();
    if (check.Message.empty()) return;
    if (check.Outcome == TFloatCheckOutcome::NotANumber) setFocus();
    validating_ = true;
    const struct TDone {
        bool& Flag;
        ~TDone() { Flag = false; }
    } done{validating_};
    prompter_->Inform(check.Message);
}

void TFloatEdit::ShowValue() {
    setText(ToQString(value_.Text()));
}

}  // namespace kestrane
