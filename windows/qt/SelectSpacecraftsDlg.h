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
#include <optional>
#include <string>
#include <vector>

#include "foundation/Prompter.h"
#include "foundation/qt/SwitchBindings.h"
#include "windows/DialogSteps.h"
#include "windows/SpacecraftChoice.h"

class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QListWidget;
class QPushButton;

namespace kestrane {

class TFloatEdit;

class TSelectSpacecraftsDlg : public QDialog, public TSpacecraftDialog {
    Q_OBJECT
public:
    // Hands a web address to the desktop's browser; false when it could not.
    using TUrlOpener = std::function<bool(const QUrl&)>;
    // Asks for the trajectory file to import; empty when cancelled.
    using TTrajectoryChooser = std::function<std::string(QWidget* parent)>;
    // Asks for the imported spacecraft's name, offering `proposed`; none when cancelled.
    using TNameAsker = std::function<std::optional<std::string>(QWidget* parent, const std::string& proposed)>;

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
    // How "Import trajectory..." asks for the file and the name: the file
    // dialog and a line edit box unless set (a test answers instead).
    void SetTrajectoryChooser(TTrajectoryChooser chooser) { chooseTrajectory_ = std::move(chooser); }
    void SetNameAsker(TNameAsker asker) { askName_ = std::move(asker); }
    // "Import trajectory...": a JPL Horizons vector table or a CCSDS orbit
    // ephemeris message becomes a ".spc" file in the first spacecraft folder
    // under a name the user may change; the lists are read again and the new
    // spacecraft is chosen. Nothing is written when the file is refused.
    void ImportTrajectory();

    // Where the messages of the dialog and its edits go: message boxes unless
    // set. Not owned; nullptr restores the message boxes.
    void SetPrompter(TPrompter* prompter);

protected:
    // The folders are scanned again each time the dialog is shown, so a file
    // made meanwhile (orrery --make-spc) is offered without a restart.
    void showEvent(QShowEvent* event) override;

private:
    // The two lists with the move buttons between them.
    QGridLayout* BuildLists();
    QGroupBox* BuildTrajectoryGroup();
    QGroupBox* BuildUserSpans();
    // "get more spacecraft data files", "Import trajectory...", "OK" and "Cancel".
    QHBoxLayout* BuildBottomRow();
    // The file dialog and the line edit box of "Import trajectory...".
    void UseStandardQuestions();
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
    bool showPlanetocentric_ = false;
    std::string filesUrl_ = DefaultSpacecraftFilesUrl;
    TUrlOpener openUrl_;
    TTrajectoryChooser chooseTrajectory_;
    TNameAsker askName_;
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
    // The trajectory mode and the planetocentric switch.
    TSwitchBindings switches_;
};

}  // namespace kestrane
