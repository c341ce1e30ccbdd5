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

QString MessageBoxText(const std::string& text) {
    return ToQString(text).replace("\r\n", "\n").replace('\r', '\n');
}

void TQtPrompter::Inform(const std::string& text) {
    QMessageBox::information(Owner(parent_), QApplication::applicationName(), MessageBoxText(text));
}

bool TQtPrompter::Confirm(const std::string& text) {
    return QMessageBox::question(Owner(parent_), QApplication::applicationName(), MessageBoxText(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void TQtPrompter::Error(const std::string& text) {
    QMessageBox::critical(Owner(parent_), QApplication::applicationName(), MessageBoxText(text));
}

}  // namespace kestrane
