#include "app/qt/DialogPlugs.h"

#include "app/AnimationExport.h"
#include "app/qt/OrreryHub.h"
#include "app/qt/PrintDlg.h"
#include "app/qt/SaveAnimationDlg.h"
#include "app/qt/SaveAsBitmapDlg.h"
#include "app/qt/TracksDlg.h"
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
      saveAsBitmap_(new TSaveAsBitmapDlg(&owner)),
      saveAnimation_(new TSaveAnimationDlg(&owner)),
      tracks_(new TTracksDlg(&owner)) {
    spacecraft_->SetPrompter(&prompter_);
    // Read only: the address is the installation's, not the user's.
    spacecraft_->SetFilesUrl(SpacecraftFilesUrl(hub_.State().SettingsProfile()));
    connect(&hub_, &TOrreryHub::windowRequested, this, GuardedSlot([this](TSecondaryWindow w) { Open(w); }));
    for (const TSecondaryWindow w :
         {TSecondaryWindow::Lines, TSecondaryWindow::Satellites, TSecondaryWindow::Spacecraft, TSecondaryWindow::Print,
          TSecondaryWindow::SaveAsBitmap, TSecondaryWindow::SaveAnimation, TSecondaryWindow::Tracks}) {
        hub_.SetWindowAvailable(w, true);
    }
}

TDialogPlugs::~TDialogPlugs() {
    // The print dialog refers to the printer, which goes with this object.
    for (QWidget* dialog : std::initializer_list<QWidget*>{lines_, satellites_, spacecraft_, print_, saveAsBitmap_,
                                                           saveAnimation_, tracks_})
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
        case TSecondaryWindow::SaveAnimation: SaveAnimation(); break;
        case TSecondaryWindow::Tracks: EditTracks(); break;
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

void TDialogPlugs::SaveAnimation() {
    TMainWindowState& state = hub_.State();
    // The animation is painted on a copy of the scene, so that the picture
    // on the screen stays as it is and may go on changing while the frames
    // are written.
    saveAnimation_->MakeEngine = [&state] { return AnimationScene(state.Engine(), state.SpacecraftFolders()); };
    saveAnimation_->Prepare(AnimationProposal(state.DocumentName(), state.Settings().BitmapPath), state.TimeStep(),
                            state.TimeUnit(), state.Engine().Date());
    saveAnimation_->exec();
}

void TDialogPlugs::EditTracks() {
    TMainWindowState& state = hub_.State();
    tracks_->ShowTracks(state.Engine());
    const QMetaObject::Connection repaint =
        connect(tracks_, &TTracksDlg::tracksChanged, this, [&state] { state.BodiesChanged(); });
    tracks_->exec();
    disconnect(repaint);
}

}  // namespace kestrane
