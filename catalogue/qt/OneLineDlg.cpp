/*
 * Lays out a reusable question with a label, an edit and two buttons, all worded by the caller.
 * Derived dialogs pass their texts to the constructor and convert what Text() returns, while
 * emptying and focusing the edit happens here.
 */
#include "catalogue/qt/OneLineDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrane {

TOneLineDlg::TOneLineDlg(const QString& objectName, const QString& caption, const QString& label,
                         const QString& editName, QWidget* parent)
    : QDialog(parent) {
    setObjectName(objectName);
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed dialog border
    auto* text = new QLabel(label, this);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(editName);
    edit_->setAccessibleName(label);
    // The buddy link lets a mnemonic in the label, if it has one, move the focus to the edit.
    text->setBuddy(edit_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("OKBtn");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("CancelBtn");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(text);
    layout->addWidget(edit_);
    layout->addWidget(buttons);
}

void TOneLineDlg::showEvent(QShowEvent* event) {
    // Each showing starts blank, so a reused dialog does not offer its last answer; hiding leaves
    // the text alone for Text().
    edit_->clear();
    edit_->setFocus();
    QDialog::showEvent(event);
}

QString TOneLineDlg::Text() const {
    return edit_->text();
}

}  // namespace kestrane
