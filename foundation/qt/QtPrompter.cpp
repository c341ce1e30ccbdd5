#include "foundation/qt/QtPrompter.h"

#include <QApplication>
#include <QMessageBox>

#include "foundation/qt/QtText.h"

namespace kestrane {

namespace {

QWidget* Owner(QWidget* parent) {
    return parent ? parent : QApplication::activeWindow();
}

// The system's messages break lines with CR LF or a lone CR; a message box
// breaks them at LF only.
QString BoxText(const std::string& text) {
    QString box = ToQString(text);
    box.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return box;
}

}  // namespace

void TQtPrompter::Inform(const std::string& text) {
    QMessageBox::information(Owner(parent_), QApplication::applicationName(), BoxText(text));
}

bool TQtPrompter::Confirm(const std::string& text) {
    return QMessageBox::question(Owner(parent_), QApplication::applicationName(), BoxText(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void TQtPrompter::Error(const std::string& text) {
    QMessageBox::critical(Owner(parent_), QApplication::applicationName(), BoxText(text));
}

}  // namespace kestrane
