/*
 * Asks for a search text in a fixed-size dialog and hands it over as a standard string. The edit
 * is reset on every showing, and SearchText() is read after the dialog is accepted.
 */
#include "catalogue/qt/SearchDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/qt/QtText.h"

namespace kestrane {

TSearchDlg::TSearchDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("SearchDlg");
    setWindowTitle("Search name");
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed dialog border
    auto* label = new QLabel("Name to search:", this);
    Edit_ = new QLineEdit(this);
    Edit_->setObjectName("ESearch");
    Edit_->setAccessibleName("Name to search:");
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

void TSearchDlg::showEvent(QShowEvent* event) {
    // The reset belongs to showing because the caller reads the edit only after the dialog has
    // hidden.
    Edit_->clear();
    Edit_->setFocus();
    QDialog::showEvent(event);
}

std::string TSearchDlg::SearchText() const {
    // The text is not trimmed, so leading and trailing blanks take part in the search, and an
    // empty edit gives an empty string.
    return ToStdString(Edit_->text());
}

}  // namespace kestrane
