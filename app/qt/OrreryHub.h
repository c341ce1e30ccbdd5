#pragma once
// The one object between the widgets and the scene: it owns the engine, the
// main window's state and their timers, turns the state's change reports
// into signals (one per kind of change), paints the scene into an image, and
// is the plug-in point of the secondary windows.
//
// A widget makes one call into State() per user action (through the error
// boundary) and redraws from State() and Engine() when a signal says so; no
// widget reads another widget.
//
// Plugging in a secondary window (the monitor, description, selection, data
// files, lines, satellites, spacecraft, print and save-as-graphic windows):
//   - its share of documents and settings and the monitor's refresh on every
//     date, centre and body change: State().Plug(window) with a TSceneWindow
//     (app/SceneWindow.h);
//   - its button: SetWindowAvailable(window, true) enables it; a click comes
//     as windowRequested(window), or for the monitor and description toggles
//     as windowShowRequested(window, shown) and windowStayOnTopRequested;
//   - a window that hides itself calls WindowShown(window, false) so its
//     toggle is released; WindowStaysOnTop(window, on) ticks its box;
//   - the monitor's "Show" calls ShowBody(centre, half width);
//   - a click on a minor body of "&Other objects" comes as minorBodyChosen;
//     its "Rem.", "Clear" and "Show all objects" as minorBodyRemoveRequested,
//     minorBodiesClearRequested and showAllObjectsRequested; the catalogue
//     window reports with MinorBodiesChanged (the list to fill again),
//     ShowAllObjectsDown (the button's state) and CatalogueOpened (whether
//     "Show all objects" has a table to read);
//   - the lines, satellites and spacecraft buttons run the steps of
//     windows/DialogSteps.h on State().Engine() (the spacecraft with
//     State().SpacecraftFolders()) and then call State().BodiesChanged();
//     a window that changed the minor-body lists calls RefreshControls().

#include <QImage>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <set>

#include "app/MainWindowState.h"
#include "app/qt/SecondaryWindows.h"
#include "engine/HitTest.h"
#include "engine/SolarSystem.h"

namespace kestrane {

class TCompanionForm;

class TOrreryHub : public QObject, private TMainWindowListener {
    Q_OBJECT
public:
    // Timers that are not given are QTimers; `now` is the system clock unless given.
    TOrreryHub(TProgramFolders folders, TPrompter& prompter, std::unique_ptr<TTimer> animationTimer = {},
               std::unique_ptr<TTimer> realTimeTimer = {}, std::function<TDateRec()> now = {},
               QObject* parent = nullptr);
    ~TOrreryHub() override;

    TMainWindowState& State() { return *state_; }
    const TMainWindowState& State() const { return *state_; }
    const TSolarSystem& Engine() const { return engine_; }

    // Paints the scene as the main window shows it (the document's colours,
    // screen markers) into `image`, over its whole device-independent size,
    // or into the square `picture` of it when given. The engine keeps no
    // pointer to the image's canvas afterwards.
    void Paint(QImage& image);
    void Paint(QImage& image, const QRect& picture);
    // The body under a point of the picture last painted (HoverRadius pixels
    // around it); the catalogue dots' grid is built on the first question
    // after a paint, never while painting.
    TBodyHit BodyAt(const QPoint& point);

    // --- plug-in points of the secondary windows ---------------------------
    void SetWindowAvailable(TSecondaryWindow window, bool available);
    bool WindowAvailable(TSecondaryWindow window) const { return available_.contains(window); }
    // From the main window's buttons.
    void RequestWindow(TSecondaryWindow window) { emit windowRequested(window); }
    void RequestWindowShown(TSecondaryWindow window, bool shown) { emit windowShowRequested(window, shown); }
    void RequestStayOnTop(TSecondaryWindow window, bool onTop) { emit windowStayOnTopRequested(window, onTop); }
    void ChooseMinorBody(const QString& name) { emit minorBodyChosen(name); }
    void RequestMinorBodyRemoval(const QString& name) { emit minorBodyRemoveRequested(name); }
    void RequestMinorBodiesCleared() { emit minorBodiesClearRequested(); }
    void RequestShowAllObjects(bool down) { emit showAllObjectsRequested(down); }
    // From the secondary windows: a window showed or hid itself, or its
    // stay-on-top state changed (from the settings).
    void WindowShown(TSecondaryWindow window, bool shown) { emit windowShownChanged(window, shown); }
    void WindowStaysOnTop(TSecondaryWindow window, bool onTop) { emit windowStayOnTopChanged(window, onTop); }
    // A companion window (the monitor, the description) behind its toggle:
    // the show and stay-on-top requests for `window` reach `form`, and its
    // hiding releases the toggle. The connections end with `receiver`.
    void BindCompanion(TSecondaryWindow window, TCompanionForm& form, QObject& receiver);
    // Shows or hides the companion window and sets its toggle to the outcome.
    void ShowCompanion(TSecondaryWindow window, TCompanionForm& form, bool shown);
    // The monitor's "Show": the centre (a body number) and the half width of
    // the view in AU (TMainWindowState::ShowBody).
    void ShowBody(int centerObject, Extended dim) { state_->ShowBody(centerObject, dim); }
    void RefreshControls();
    // From the catalogue window: the named minor bodies changed, the list is
    // filled again with its last entry (after "Add") or its first chosen;
    // "Show all objects" is down or up; the catalogue table opened or closed.
    void MinorBodiesChanged(bool chooseLast) { emit minorBodiesChanged(chooseLast); }
    void ShowAllObjectsDown(bool down) { emit showAllObjectsChanged(down); }
    void CatalogueOpened(bool open);
    bool CatalogueOpen() const { return catalogueOpen_; }

signals:
    void dateShown();
    void timeEntriesReset();
    void timeSettingsChanged();
    void viewChanged();
    void controlsChanged();
    void placementChanged();
    void documentNameChanged();
    // The scene became changed since opened or saved, or stopped being so.
    void modifiedChanged();
    // Any of the changes above that needs a new picture.
    void pictureChanged();

    void windowAvailabilityChanged(kestrane::TSecondaryWindow window, bool available);
    void windowRequested(kestrane::TSecondaryWindow window);
    void windowShowRequested(kestrane::TSecondaryWindow window, bool shown);
    void windowStayOnTopRequested(kestrane::TSecondaryWindow window, bool onTop);
    void windowShownChanged(kestrane::TSecondaryWindow window, bool shown);
    void windowStayOnTopChanged(kestrane::TSecondaryWindow window, bool onTop);
    void minorBodyChosen(const QString& name);
    void minorBodyRemoveRequested(const QString& name);
    void minorBodiesClearRequested();
    void showAllObjectsRequested(bool down);
    void minorBodiesChanged(bool chooseLast);
    void showAllObjectsChanged(bool down);
    void catalogueOpenChanged(bool open);

private:
    void DateShown() override;
    void TimeEntriesReset() override { emit timeEntriesReset(); }
    void TimeSettingsChanged() override { emit timeSettingsChanged(); }
    void ViewChanged() override;
    void ControlsChanged() override;
    void PlacementChanged() override { emit placementChanged(); }
    void DocumentNameChanged() override { emit documentNameChanged(); }
    void ModifiedChanged() override { emit modifiedChanged(); }

    TSolarSystem engine_;
    std::unique_ptr<TTimer> animationTimer_;
    std::unique_ptr<TTimer> realTimeTimer_;
    std::unique_ptr<TMainWindowState> state_;
    std::set<TSecondaryWindow> available_;
    TCatalogueDotGrid dots_;
    bool dotsStale_ = true;
    bool catalogueOpen_ = false;
};

}  // namespace kestrane
