#pragma once
// "Spacecrafts": the spacecraft files to show ("available" and "selected"
// with the move buttons), how much of each trajectory is drawn, the
// planetocentric switch and a button leading to more spacecraft files. The
// lists and moves are TSpacecraftLists'; the main window's step around the
// dialog is ChooseSpacecraft (windows/DialogSteps.h).

#include <QDialog>
#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/Prompter.h"
#include "windows/DialogSteps.h"
#include "windows/SpacecraftChoice.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;

namespace kestrane {

class TFloatEdit;

class TSelectSpacecraftsDlg : public QDialog, public TSpacecraftDialog {
    Q_OBJECT
public:
    // Hands a web address to the desktop's browser; false when it could not.
    using TUrlOpener = std::function<bool(const QUrl&)>;

    explicit TSelectSpacecraftsDlg(QWidget* parent = nullptr);
    ~TSelectSpacecraftsDlg() override;

    // Empties "selected", then takes the choice's entries, trajectory mode,
    // spans and switch, and the folders to scan when shown.
    void SetChoice(const TSpacecraftChoice& choice, const TSpacecraftFolders& folders) override;
    bool Execute() override;
    // The lists, mode and switch as they stand, the spans as read on "OK".
    TSpacecraftChoice Choice() const override;

    // The address of "get more spacecraft data files" (SpacecraftFilesUrl of
    // kx.ini); anything but a web address leaves the default.
    void SetFilesUrl(const std::string& url);
    const std::string& FilesUrl() const { return filesUrl_; }
    // How the address is opened: the desktop's URL handler unless set (a test
    // records the call instead).
    void SetUrlOpener(TUrlOpener opener) { openUrl_ = std::move(opener); }
    // Where the messages of the dialog and its edits go: message boxes unless
    // set. Not owned; nullptr restores the message boxes.
    void SetPrompter(TPrompter* prompter);

protected:
    // The folders are scanned again each time the dialog is shown, so a file
    // made meanwhile (orrery --make-spc) is offered without a restart.
    void showEvent(QShowEvent* event) override;

private:
    void Rescan();
    void MoveToSelected();
    void MoveAllToSelected();
    void MoveToAvailable();
    void MoveAllToAvailable();
    void ChooseMode(TSpacecraftTrajectoryMode mode);
    void OpenFilesPage();
    void Accept();
    // Both lists and the move buttons from lists_.
    void ShowLists();

    TSpacecraftLists lists_;
    TSpacecraftFolders folders_;
    TSpacecraftTrajectoryMode mode_ = TSpacecraftTrajectoryMode::stmPast;
    Extended daysBack_ = 0;
    Extended daysAhead_ = 0;
    std::string filesUrl_ = DefaultSpacecraftFilesUrl;
    TUrlOpener openUrl_;
    std::unique_ptr<TPrompter> messageBoxes_;
    TPrompter* prompter_;

    QListWidget* available_;
    QListWidget* selected_;
    QPushButton* add_;
    QPushButton* addAll_;
    QPushButton* remove_;
    QPushButton* removeAll_;
    QButtonGroup* modes_;
    QGroupBox* userSpans_;
    TFloatEdit* daysBackEdit_;
    TFloatEdit* daysAheadEdit_;
    QCheckBox* planetocentric_;
};

}  // namespace kestrane
