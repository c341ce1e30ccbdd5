#include "foundation/qt/QtPrompter.h"

#include <QApplication>
#include <QMessageBox>
#include <iostream>

#include "foundation/qt/QtText.h"

namespace kestrane {

namespace {

QWidget* Owner(QWidget* parent) {
    return parent ? parent : QApplication::activeWindow();
}

bool quietPrompters = false;

void ToStandardError(const std::string& text) {
    std::cerr << QApplication::applicationName().toStdString() << ": " << text << '\n';
}

}  // namespace

QString MessageBoxText(const std::string& text) {
    return ToQString(text).replace("\r\n", "\n").replace('\r', '\n');
}

void TQtPrompter::SetQuiet(bool quiet) {
    quietPrompters = quiet;
}

bool TQtPrompter::Quiet() {
    return quietPrompters;
}

void TQtPrompter::Inform(const std::string& text) {
    if (quietPrompters) return ToStandardError(text);
    QMessageBox::information(Owner(parent_), QApplication::applicationName(), MessageBoxText(text));
}

bool TQtPrompter::Confirm(const std::string& text) {
    if (quietPrompters) return false;
    return QMessageBox::question(Owner(parent_), QApplication::applicationName(), MessageBoxText(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void TQtPrompter::Error(const std::string& text) {
    if (quietPrompters) return ToStandardError(text);
    QMessageBox::critical(Owner(parent_), QApplication::applicationName(), MessageBoxText(text));
}

}  // namespace kestrane
