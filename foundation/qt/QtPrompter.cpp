#include "foundation/qt/QtPrompter.h"

#include <QApplication>
#include <QMessageBox>

#include "foundation/qt/QtText.h"

namespace kestrane {

namespace {

QWidget* Owner(QWidget* parent) {
    return parent ? parent : QApplication::activeWindow();
}

}  // namespace

void TQtPrompter::Inform(const std::string& text) {
    QMessageBox::information(Owner(parent_), QApplication::applicationName(), ToQString(text));
}

bool TQtPrompter::Confirm(const std::string& text) {
    return QMessageBox::question(Owner(parent_), QApplication::applicationName(), ToQString(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void TQtPrompter::Error(const std::string& text) {
    QMessageBox::critical(Owner(parent_), QApplication::applicationName(), ToQString(text));
}

}  // namespace kestrane
