/*
 * Asks for the name of a new table in a fixed-size dialog with one edit. Showing it empties the
 * edit, accepting or cancelling closes it, and TableName() then gives the trimmed entry.
 */
#include "catalogue/qt/TableNameDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/qt/QtText.h"

namespace kestrane {

TTableNameDlg::TTableNameDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("TableNameDlg");
    setWindowTitle("New table");
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed dialog border
    auto* label = new QLabel("Table name:", this);
    Edit_ = new QLineEdit(this);
    Edit_->setObjectName("EName");
    Edit_->setAccessibleName("Table name:");
    label->setBuddy(Edit_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("OKBtn");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("CancelBtn");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(label);
    layout->addWidget(Edit_);
    layout->addWidget(buttons);
}

void TTableNameDlg::showEvent(QShowEvent* event) {
    // Emptied here and not on closing, because the name is read after the dialog has gone.
    Edit_->clear();
    Edit_->setFocus();
    QDialog::showEvent(event);
}

std::string TTableNameDlg::TableName() const {
    // Blanks inside the name stay: "  my table " gives "my table". An entry of blanks alone gives
    // an empty string, which the caller has to expect even after "OK".
    return ToStdString(Edit_->text().trimmed());
}

}  // namespace kestrane
