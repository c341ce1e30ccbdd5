#pragma once
// The one object between the widgets and the scene: it owns the engine, the
// main window's state and their timers, turns the state's change reports
// into signals (one per kind of change), paints the scene into an image, and
// is the plug-in point of the secondary windows.
//
// A widget makes one call into State() per user action (through the error
// boundary) and redraws from State() and Engine() when a signal says so; no
// widget reads another widget. A secondary window plugs its share of
// documents and settings into State().Plug (app/SceneWindow.h); what only a
// window can do (open itself, show a body, read the whole catalogue) is asked
// of it with one Request... call here, which it receives as a signal.

#include <QImage>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <set>

#include "app/MainWindowState.h"
#include "app/qt/SecondaryWindows.h"
#include "engine/BackgroundDotGrid.h"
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
    // around it). The catalogue dots' grid is built on another thread after
    // the first question of a picture; until it is ready the answers leave
    // the dots out, and hoverDotsReady comes when it is.
    TBodyHit BodyAt(const QPoint& point);

    // --- plug-in points of the secondary windows ---------------------------
    void SetWindowAvailable(TSecondaryWindow window, bool available);
    bool WindowAvailable(TSecondaryWindow window) const { return available_.contains(window); }
    // From the main window's buttons.
    void RequestWindow(TSecondaryWindow window) { emit windowRequested(window); }
    void RequestWindowShown(TSecondaryWindow window, bool shown) { emit windowShowRequested(window, shown); }
    void RequestStayOnTop(TSecondaryWindow window, bool onTop) { emit windowStayOnTopRequested(window, onTop); }
    void ChooseMinorBody(const QString& name) { emit minorBodyChosen(name); }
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
    // A window changed what the pages show (the minor-body lists): they show
    // the engine again, which is no edit of the scene.
    void RefreshControls();
    // From the catalogue window: "Show all objects" is down or up; the
    // catalogue table opened or closed.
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
    // The catalogue dots of the last picture can be found under the mouse now.
    void hoverDotsReady();

    void windowAvailabilityChanged(kestrane::TSecondaryWindow window, bool available);
    void windowRequested(kestrane::TSecondaryWindow window);
    void windowShowRequested(kestrane::TSecondaryWindow window, bool shown);
    void windowStayOnTopRequested(kestrane::TSecondaryWindow window, bool onTop);
    void windowShownChanged(kestrane::TSecondaryWindow window, bool shown);
    void windowStayOnTopChanged(kestrane::TSecondaryWindow window, bool onTop);
    void minorBodyChosen(const QString& name);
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
    void MinorBodiesChanged(bool chooseLast) override { emit minorBodiesChanged(chooseLast); }

    TSolarSystem engine_;
    std::unique_ptr<TTimer> animationTimer_;
    std::unique_ptr<TTimer> realTimeTimer_;
    std::unique_ptr<TMainWindowState> state_;
    std::set<TSecondaryWindow> available_;
    // Stopped before the state and the engine go.
    TBackgroundDotGrid dots_;
    bool catalogueOpen_ = false;
};

}  // namespace kestrane
