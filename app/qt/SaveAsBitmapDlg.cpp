/*
 * Runs the export of the scene as a square picture: a dialog collects the file name and the size,
 * and SaveAsBitmap takes them from it, has the picture written and updates the settings. The
 * widgets hold what is being edited, while state_ holds the folder, the proposed name and the
 * rules for both. ChooseFile and RunModal are replaceable functions, so the whole path can run
 * without a window on the screen.
 */
#include "app/qt/SaveAsBitmapDlg.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/ImageExport.h"
#include "app/qt/FileTypeExtension.h"
#include "engine/qt/ImageFiles.h"
#include "foundation/qt/ErrorBoundary.h"
#include "foundation/qt/QtText.h"

namespace kestrane {

// The rows must all exist before any value is set: a change of the file name reaches for ok_,
// which BuildButtons creates last, and SetSize writes to size_.
TSaveAsBitmapDlg::TSaveAsBitmapDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SaveAsBitmapDlg"));
    setWindowTitle(QStringLiteral("Save as graphic file"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(BuildFileRow());
    layout->addLayout(BuildSizeRow());
    layout->addLayout(BuildButtons());
    // Ties the window to the size its layout asks for, so it cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    UseStandardFileDialog();
    RunModal = [this] { return exec() == QDialog::Accepted; };
    SetSize(state_.Size());
}

QHBoxLayout* TSaveAsBitmapDlg::BuildFileRow() {
    fileName_ = new QLineEdit(this);
    fileName_->setObjectName(QStringLiteral("FileNameEdit"));
    fileName_->setAccessibleName(QStringLiteral("File name"));
    fileName_->setMinimumWidth(300);
    auto* browse = new QToolButton(this);
    browse->setObjectName(QStringLiteral("SBFileName"));
    browse->setText(QStringLiteral("..."));
    browse->setAccessibleName(QStringLiteral("..."));
    browse->setToolTip(QStringLiteral("Save as graphic file"));
    // textChanged also fires for setText, so a name proposed by the program switches "OK" just as
    // typing does.
    connect(fileName_, &QLineEdit::textChanged, this,
            [this](const QString& text) { ok_->setEnabled(TSaveAsGraphicState::CanAccept(ToStdString(text))); });
    // A cancelled file dialog returns nothing and leaves both the field and state_ as they were.
    connect(browse, &QToolButton::clicked, this, GuardedSlot([this] {
                if (const auto chosen = ChooseFile(state_.Folder(), state_.ProposedName())) SetProposal(*chosen);
            }));
    auto* row = new QHBoxLayout;
    row->addWidget(fileName_, 1);
    row->addWidget(browse);
    return row;
}

QHBoxLayout* TSaveAsBitmapDlg::BuildSizeRow() {
    size_ = new QSpinBox(this);
    size_->setObjectName(QStringLiteral("SESize"));
    size_->setAccessibleName(QStringLiteral("Graphic size (square):"));
    size_->setRange(TSaveAsGraphicState::MinSize, TSaveAsGraphicState::MaxSize);
    size_->setSingleStep(TSaveAsGraphicState::SizeStep);
    auto* label = new QLabel(QStringLiteral("Graphic &size (square):"), this);
    // The buddy makes Alt+S in the label move the focus to the spin box.
    label->setBuddy(size_);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(size_);
    row->addWidget(new QLabel(QStringLiteral("pixels"), this));
    row->addStretch();
    return row;
}

QHBoxLayout* TSaveAsBitmapDlg::BuildButtons() {
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("OKBtn"));
    ok_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    // Buttons in a dialog are auto-default unless told otherwise; without this, "Cancel" would
    // become the default button on getting the focus and Enter would press it instead of "OK".
    cancel->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok_);
    row->addWidget(cancel);
    return row;
}

void TSaveAsBitmapDlg::UseStandardFileDialog() {
    ChooseFile = [this](const std::string& folder, const std::string& name) -> std::optional<std::string> {
        QFileDialog files(this, QStringLiteral("Save as graphic file"), ToQString(folder),
                          QStringLiteral("portable network graphics (PNG) (*.png);;bitmap graphics (BMP) (*.bmp);;"
                                         "scalable vector graphics (SVG) (*.svg);;portable document (PDF) (*.pdf)"));
        files.setAcceptMode(QFileDialog::AcceptSave);
        // Added to a name typed without an extension; it matches the first filter in the list.
        files.setDefaultSuffix(QStringLiteral("png"));
        ExtensionFollowsFileType(files);
        files.selectFile(ToQString(name));
        if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty()) return std::nullopt;
        return ToStdString(files.selectedFiles().front());
    };
}

void TSaveAsBitmapDlg::SetProposal(const std::string& fullName) {
    state_.SetProposal(fullName);
    // The field gets the text state_ derives from the full name, not the full name itself.
    fileName_->setText(ToQString(state_.FileNameText()));
}

void TSaveAsBitmapDlg::SetSize(int size) {
    state_.SetSize(size);
    size_->setValue(state_.Size());
}

// Read from the spin box because state_ is not told when the user changes the value there.
int TSaveAsBitmapDlg::Size() const {
    return size_->value();
}

std::string TSaveAsBitmapDlg::FinalFileName() {
    return state_.FinalFileName(ToStdString(fileName_->text()));
}

// The size is stored before the writing and the folder after it. Opened with 500 and confirmed
// with 800, a run whose writing throws leaves BitmapSize at 800 and BitmapPath unchanged; a
// cancelled dialog changes neither.
std::optional<std::string> SaveAsBitmap(TSaveAsBitmapDlg& dialog, TSolarSystem& engine, const std::string& documentName,
                                        const TDateRec& date, TImageExportSettings& settings) {
    dialog.SetProposal(GraphicProposal(documentName, settings.BitmapPath));
    dialog.SetSize(settings.BitmapSize);
    if (!dialog.RunModal()) return std::nullopt;
    // Has to come before dialog.Folder() below, since this call moves the dialog's folder to that
    // of the final name.
    const std::string file = dialog.FinalFileName();
    settings.BitmapSize = dialog.Size();
    WriteExportPicture(engine, settings.BitmapSize, date, file);
    // Only a folder that was written to is proposed again.
    settings.BitmapPath = dialog.Folder();
    return file;
}

}  // namespace kestrane
