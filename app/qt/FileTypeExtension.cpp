/*
 * Takes the extension out of a filter's text and passes it to the dialog whenever the user picks a
 * file type.
 */
#include "app/qt/FileTypeExtension.h"

#include <QFileDialog>

namespace kestrane {

QString FileTypeExtension(const QString& filter) {
    const qsizetype star = filter.lastIndexOf(QStringLiteral("*."));
    if (star < 0) return {};
    // Of "Images (*.png *.jpg)" this leaves "jpg)"; the parenthesis is cut off below.
    QString extension = filter.mid(star + 2);
    const qsizetype end = extension.indexOf(QLatin1Char(')'));
    if (end >= 0) extension.truncate(end);
    return extension.trimmed();
}

void ExtensionFollowsFileType(QFileDialog& files) {
    QObject::connect(&files, &QFileDialog::filterSelected, &files, [&files](const QString& filter) {
        const QString extension = FileTypeExtension(filter);
        // A filter without an extension leaves the earlier suffix in force.
        if (!extension.isEmpty()) files.setDefaultSuffix(extension);
    });
}

}  // namespace kestrane
