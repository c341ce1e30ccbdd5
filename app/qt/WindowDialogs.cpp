/*
 * Answers the window's questions with modal Qt dialogs. Opening and saving share RunFileDialog and
 * differ in title and mode; a cancelled dialog becomes an empty optional, so callers need no
 * special value. Colours are converted to Qt's form on the way in and back by FromQColor.
 */
#include "app/qt/WindowDialogs.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>

#include "app/qt/AboutBoxes.h"
#include "engine/qt/QPainterCanvas.h"
#include "foundation/qt/QtText.h"

namespace kestrane {

namespace {

const QString DocumentFilter = QStringLiteral("orbit files (*.sky);;all files (*)");

std::optional<std::string> RunFileDialog(QWidget* parent, const QString& title, QFileDialog::AcceptMode mode,
                                         const TFileProposal& proposal) {
    QFileDialog dialog(parent, title, ToQString(proposal.Folder), DocumentFilter);
    dialog.setObjectName(mode == QFileDialog::AcceptOpen ? QStringLiteral("OpenDialog") : QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Typing "mars" gives "mars.sky"; a name that already has a suffix keeps it.
    dialog.setDefaultSuffix(QStringLiteral("sky"));
    if (!proposal.Name.empty()) dialog.selectFile(ToQString(proposal.Name));
    // The call to exec blocks until the dialog closes.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return ToStdString(QDir::toNativeSeparators(dialog.selectedFiles().front()));
}

}  // namespace

// Red goes in the lowest byte and alpha is dropped: red 255, green 128, blue 0 gives 255 + 128 *
// 256 = 33023.
TColor FromQColor(const QColor& color) {
    return static_cast<TColor>(static_cast<std::uint32_t>(color.red()) |
                               (static_cast<std::uint32_t>(color.green()) << 8) |
                               (static_cast<std::uint32_t>(color.blue()) << 16));
}

std::optional<TColor> TQtWindowDialogs::ChooseColor(TColor color) {
    const QColor chosen = QColorDialog::getColor(ToQColor(color), parent_);
    // Qt reports a cancelled colour dialog as an invalid colour.
    if (!chosen.isValid()) return std::nullopt;
    return FromQColor(chosen);
}

std::optional<std::string> TQtWindowDialogs::OpenDocumentName(const TFileProposal& proposal) {
    return RunFileDialog(parent_, QStringLiteral("Open file"), QFileDialog::AcceptOpen, proposal);
}

std::optional<std::string> TQtWindowDialogs::SaveDocumentName(const TFileProposal& proposal) {
    return RunFileDialog(parent_, QStringLiteral("Save file"), QFileDialog::AcceptSave, proposal);
}

void TQtWindowDialogs::ShowAbout() {
    TAboutBox box(parent_);
    box.exec();
}

}  // namespace kestrane
