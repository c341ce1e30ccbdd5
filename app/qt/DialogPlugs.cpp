#include "app/qt/DialogPlugs.h"

#include "app/qt/OrreryHub.h"
#include "app/qt/PrintDlg.h"
#include "app/qt/SaveAsBitmapDlg.h"
#include "foundation/IniFile.h"
#include "foundation/qt/ErrorBoundary.h"
#include "windows/DialogSteps.h"
#include "windows/qt/DirectionsDlg.h"
#include "windows/qt/SatellitesDlg.h"
#include "windows/qt/SelectSpacecraftsDlg.h"

namespace kestrane {

TDialogPlugs::TDialogPlugs(TOrreryHub& hub, TPrompter& prompter, QWidget& owner)
    : hub_(hub),
      prompter_(prompter),
      lines_(new TDirectionsDlg(&owner)),
      satellites_(new TSatellitesDlg(&owner)),
      spacecraft_(new TSelectSpacecraftsDlg(&owner)),
      print_(new TPrintDlg(printer_, &owner)),
      saveAsBitmap_(new TSaveAsBitmapDlg(&owner)) {
    spacecraft_->SetPrompter(&prompter_);
    // Read only: the address is the installation's, not the user's.
    spacecraft_->SetFilesUrl(SpacecraftFilesUrl(hub_.State().SettingsProfile()));
    connect(&hub_, &TOrreryHub::windowRequested, this, GuardedSlot([this](TSecondaryWindow w) { Open(w); }));
    for (const TSecondaryWindow w :
         {TSecondaryWindow::Lines, TSecondaryWindow::Satellites, TSecondaryWindow::Spacecraft, TSecondaryWindow::Print,
          TSecondaryWindow::SaveAsBitmap}) {
        hub_.SetWindowAvailable(w, true);
    }
}

TDialogPlugs::~TDialogPlugs() {
    // The print dialog refers to the printer, which goes with this object.
    for (QWidget* dialog : std::initializer_list<QWidget*>{lines_, satellites_, spacecraft_, print_, saveAsBitmap_})
        delete dialog;
}

void TDialogPlugs::Open(TSecondaryWindow window) {
    TMainWindowState& state = hub_.State();
    TSolarSystem& engine = state.Engine();
    switch (window) {
        case TSecondaryWindow::Lines:
            EditUserLines(engine, *lines_);
            state.BodiesChanged();  // repainted after either button
            break;
        case TSecondaryWindow::Satellites:
            ChooseSatellites(engine, *satellites_);
            state.BodiesChanged();
            break;
        case TSecondaryWindow::Spacecraft:
            if (ChooseSpacecraft(engine, *spacecraft_, state.SpacecraftFolders(), prompter_)) state.BodiesChanged();
            break;
        case TSecondaryWindow::Print: PrintPicture(); break;
        case TSecondaryWindow::SaveAsBitmap: SavePicture(); break;
        default: break;
    }
}

void TDialogPlugs::PrintPicture() {
    TMainWindowState& state = hub_.State();
    // The printed page is painted on its own canvas, which the engine does
    // not keep; the picture on the screen stays as it is.
    kestrane::PrintPicture(*print_, printer_, state.Engine(), state.CurrentDate());
}

void TDialogPlugs::SavePicture() {
    TMainWindowState& state = hub_.State();
    TSettings& settings = state.Settings();
    TImageExportSettings image{settings.BitmapPath, settings.BitmapSize};
    // The size is taken on "OK", also when the file cannot be written; the
    // folder only once the file was written (SaveAsBitmap).
    const auto keep = [&] {
        settings.BitmapPath = image.BitmapPath;
        settings.BitmapSize = image.BitmapSize;
    };
    try {
        kestrane::SaveAsBitmap(*saveAsBitmap_, state.Engine(), state.DocumentName(), state.CurrentDate(), image);
    } catch (...) {
        keep();
        throw;
    }
    keep();
}

}  // namespace kestrane
