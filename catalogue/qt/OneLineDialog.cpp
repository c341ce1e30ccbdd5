/*
 * Builds a dialog that asks for one line of text, with the caller supplying the captions and
 * object names. The constructor wires the buttons to accept and reject, showing empties the edit,
 * and Text() reads it once the dialog has closed.
 */
#include "catalogue/qt/OneLineDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrane {

TOneLineDialog::TOneLineDialog(const QString& objectName, const QString& caption, const QString& label,
                               const QString& editName, QWidget* parent)
    : QDialog(parent) {
    // Qt parent ownership frees the layout, label, edit and buttons with the dialog, so there is
    // no delete here.
    setObjectName(objectName);
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed dialog border
    auto* text = new QLabel(label, this);
    Edit_ = new QLineEdit(this);
    Edit_->setObjectName(editName);
    Edit_->setAccessibleName(label);
    text->setBuddy(Edit_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("OKBtn");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("CancelBtn");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(text);
    layout->addWidget(Edit_);
    layout->addWidget(buttons);
}

void TOneLineDialog::showEvent(QShowEvent* event) {
    // Clearing on show, not on close, leaves the typed text readable after exec() returns.
    Edit_->clear();
    Edit_->setFocus();
    QDialog::showEvent(event);
}

QString TOneLineDialog::Text() const {
    return Edit_->text();
}

}  // namespace kestrane
