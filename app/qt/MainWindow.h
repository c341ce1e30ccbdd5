#pragma once
// The orrery's main window: the paint area on the left and the 156-pixel
// control panel on the right (tool bar, then the Time, View and Objects
// pages), the actions with their shortcuts, the context menu, the zoom by
// Ctrl and the mouse wheel, the square paint area, dropped documents, and
// "kx.ini" and "last.sky" at start and exit.

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/MainWindowState.h"

class QAction;
class QMenu;
class QTabWidget;
class QToolBar;

namespace kestrane {

class TCataloguePlug;
class TDescriptionPlug;
class TDialogPlugs;
class TEventsWindow;
class TMonitorPlug;
class TOrreryHub;
class TPaintArea;
class TPrompter;
class TWindowDialogs;

// What the window needs from outside: its folders, and for tests the
// prompter, the dialogs, the timers and the clock (message boxes, Qt's
// dialogs, QTimers and the system clock when not given).
struct TWindowServices {
    explicit TWindowServices(TProgramFolders folders) : Folders(std::move(folders)) {}
    TProgramFolders Folders;
    TPrompter* Prompter = nullptr;
    TWindowDialogs* Dialogs = nullptr;
    std::unique_ptr<TTimer> AnimationTimer;
    std::unique_ptr<TTimer> RealTimeTimer;
    std::function<TDateRec()> Now;
};

inline constexpr int ControlPanelWidth = 156;

class TMainWindow : public QWidget {
    Q_OBJECT
public:
    explicit TMainWindow(TWindowServices services, QWidget* parent = nullptr);
    ~TMainWindow() override;

    // The window's creation steps: settings, start document, start date
    // (see TMainWindowState::Start), then every control from the state.
    void Start(const std::vector<std::string>& args);

    TOrreryHub& Hub() { return *hub_; }
    TPaintArea& PaintArea() { return *paintArea_; }

    // Makes the paint area square by changing the client size (run when the
    // mouse moves over the paint area, the control panel or the page control).
    void SquarePaintArea();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* MakeAction(const QString& name, const QString& caption, const QString& hint,
                        const QList<QKeySequence>& shortcuts, std::function<void()> effect);
    void CreateActions();
    void CreateControlPanel();
    void ApplyPlacement();
    // The paint area, the control panel, the page control and its tabs.
    std::array<QWidget*, 4> SquaringWidgets() const;
    void ShowCaption();
    void OpenDocument();
    void SaveDocument();

    std::unique_ptr<TPrompter> ownPrompter_;
    std::unique_ptr<TWindowDialogs> ownDialogs_;
    TPrompter& prompter_;
    TWindowDialogs& dialogs_;
    TOrreryHub* hub_;
    TPaintArea* paintArea_ = nullptr;
    QWidget* controlPanel_ = nullptr;
    QTabWidget* pageControl_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QMenu* popupMenu_ = nullptr;
    // The secondary windows, created once and plugged into the state in the
    // order they take a document's window block: the monitor (W5, W6), the
    // catalogue (W9, W10, W1), the description (W7, W8 and its text).
    std::unique_ptr<TMonitorPlug> monitor_;
    std::unique_ptr<TCataloguePlug> catalogue_;
    std::unique_ptr<TDescriptionPlug> description_;
    std::unique_ptr<TDialogPlugs> dialogPlugs_;
    TEventsWindow* events_ = nullptr;  // made on first use, a child of the window
    bool exited_ = false;
};

// The program with windows: the information box, the main window on the
// command line's document and date, the event loop. argc and argv lose the
// options Qt takes for itself.
int RunMainWindow(int& argc, char** argv);

}  // namespace kestrane
