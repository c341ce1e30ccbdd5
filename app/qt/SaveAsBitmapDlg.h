#pragma once
// The save-as-graphic dialog "Save as graphic file" (file name, "...", the
// square size) and the image export it starts: the scene painted as the
// export picture and written as PNG, BMP, SVG or PDF.

#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "app/SaveAsGraphic.h"
#include "engine/SolarSystem.h"

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace kestrane {

class TSaveAsBitmapDlg : public QDialog {
    Q_OBJECT

public:
    explicit TSaveAsBitmapDlg(QWidget* parent = nullptr);

    // A full file name: its folder becomes the dialog's, the field shows it
    // (or "default.png" when it names no file).
    void SetProposal(const std::string& fullName);
    void SetSize(int size);
    int Size() const;
    const std::string& Folder() const { return state_.Folder(); }
    // The file to write for the field's text; the dialog's folder follows it.
    std::string FinalFileName();

    // The file dialog of "..." (folder and name to start from); the chosen
    // file, or nothing when cancelled. Tests answer it instead of a person.
    std::function<std::optional<std::string>(const std::string& folder, const std::string& name)> ChooseFile;
    // Shows the dialog modally; true on "OK". Tests drive the dialog instead.
    std::function<bool()> RunModal;

private:
    // The file name with "...", the size, "OK" and "Cancel".
    QHBoxLayout* BuildFileRow();
    QHBoxLayout* BuildSizeRow();
    QHBoxLayout* BuildButtons();
    // ChooseFile through Qt's file dialog.
    void UseStandardFileDialog();

    TSaveAsGraphicState state_;
    QLineEdit* fileName_ = nullptr;
    QSpinBox* size_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// The image settings of the main window, kept in the settings file.
struct TImageExportSettings {
    std::string BitmapPath;  // folder of the last export, with its trailing separator
    int BitmapSize = 500;    // side of the square image, pixels
};

// The action "Save as bitmap": proposes a file from the document's name,
// shows the dialog, remembers the size, paints the picture, writes it and
// then remembers its folder (a folder that could not be written is not). Returns the file written, nothing when cancelled; raises
// the writers' Exception ("Error Opening File ...!", "Error Writing PNG
// File!"). The main window paints its own view again afterwards.
std::optional<std::string> SaveAsBitmap(TSaveAsBitmapDlg& dialog, TSolarSystem& engine, const std::string& documentName,
                                        const TDateRec& date, TImageExportSettings& settings);

}  // namespace kestrane
