#pragma once
// The extension of a save dialog's chosen file type.

#include <QString>

class QFileDialog;

namespace kestrane {

// The extension a file type filter names, "mp4" for "MPEG-4 video (*.mp4)":
// the last "*." pattern, without its closing parenthesis; empty when the
// filter names none.
QString FileTypeExtension(const QString& filter);

// Makes a name typed without an extension take that of the file type chosen
// in the dialog, as the dialog's default suffix follows every choice.
void ExtensionFollowsFileType(QFileDialog& files);

}  // namespace kestrane
