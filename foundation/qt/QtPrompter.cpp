/*
 * Puts messages and questions in modal Qt boxes titled with the application name, over the
 * prompter's parent or the active window. One flag shared by all prompters turns Inform and Error
 * into lines on standard error and makes Confirm return false without asking.
 */
#include "foundation/qt/QtPrompter.h"

#include <QApplication>
#include <QMessageBox>
#include <iostream>

#include "foundation/qt/QtText.h"

namespace kestrane {

namespace {

// Evaluated for each box, so a prompter without a parent follows the window active at that moment.
QWidget* Owner(QWidget* parent) {
    return parent ? parent : QApplication::activeWindow();
}

bool quietPrompters = false;

void ToStandardError(const std::string& text) {
    std::cerr << QApplication::applicationName().toStdString() << ": " << text << '\n';
}

}  // namespace

QString MessageBoxText(const std::string& text) {
    // CR LF must go first: replacing lone CRs earlier would turn each pair into two line breaks.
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

TSaveChoice TQtPrompter::AskSaveChanges(const std::string& text) {
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(), MessageBoxText(text),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, Owner(parent_));
    box.setObjectName(QStringLiteral("SaveChangesBox"));
    box.setDefaultButton(QMessageBox::Save);
    // Esc or closing the box counts as Cancel, and any other result that reaches the default below
    // does too, so neither saves nor discards.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Save: return TSaveChoice::Save;
        case QMessageBox::Discard: return TSaveChoice::Discard;
        default: return TSaveChoice::Cancel;
    }
}

void TQtPrompter::Error(const std::string& text) {
    if (quietPrompters) return ToStandardError(text);
    QMessageBox::critical(Owner(parent_), QApplication::applicationName(), MessageBoxText(text));
}

}  // namespace kestrane
