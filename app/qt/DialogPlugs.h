#pragma once
// The modal dialogs of the main window in the running orrery, each created
// once and owned by the main window: "User defined lines" (SBLines), "Show
// satellites" (SBShowSatellites), "Spacecrafts" (SBShowSpacecrafts, with the
// address of "get more spacecraft data files" from "kx.ini"), "Print"
// (ActPrint) and "Save as graphic file" (ActSaveAsBitmap, with the folder and
// size of "kx.ini") and "Save animation" (ActSaveAnimation), "Tracks" (ActTracks). Each button is one step of windows/DialogSteps.h or of
// the print and export units on the engine, then a new picture.

#include <QObject>
#include <QPrinter>

#include "app/qt/SecondaryWindows.h"

class QWidget;

namespace kestrane {

class TDirectionsDlg;
class TOrreryHub;
class TPrintDlg;
class TPrompter;
class TSatellitesDlg;
class TSaveAsBitmapDlg;
class TSaveAnimationDlg;
class TTracksDlg;
class TSelectSpacecraftsDlg;

class TDialogPlugs : public QObject {
    Q_OBJECT
public:
    // The dialogs are children of `owner` (the main window); the spacecraft
    // dialog's messages go to `prompter`.
    TDialogPlugs(TOrreryHub& hub, TPrompter& prompter, QWidget& owner);
    ~TDialogPlugs() override;

private:
    void Open(TSecondaryWindow window);
    void PrintPicture();
    void SavePicture();
    void SaveAnimation();
    void EditTracks();

    TOrreryHub& hub_;
    TPrompter& prompter_;
    QPrinter printer_{QPrinter::HighResolution};
    TDirectionsDlg* lines_;
    TSatellitesDlg* satellites_;
    TSelectSpacecraftsDlg* spacecraft_;
    TPrintDlg* print_;
    TSaveAsBitmapDlg* saveAsBitmap_;
    TSaveAnimationDlg* saveAnimation_;
    TTracksDlg* tracks_;
};

}  // namespace kestrane
