#pragma once
// The orrery's main window: the paint area on the left and the control
// panel on the right (tool bar, then the Time, View and Objects pages, which
// scroll when the window is low), the actions with their shortcuts, the
// context menu, the zoom by the mouse wheel, dropped documents, and "kx.ini"
// and "last.sky" at start and exit. The window's place is kept inside the
// screen's available area; the picture stays square inside the paint area
// whatever the window's shape.

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/MainWindowState.h"
#include "app/RecentDocuments.h"
#include "app/WindowPlacement.h"

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QToolBar;

namespace kestrane {

class TCataloguePlug;
class TDescriptionPlug;
class TDialogPlugs;
class TEventsForm;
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

// The narrowest the control panel gets; it widens to its pages' needs when
// the desktop's font is larger than the pages were drawn for.
inline constexpr int ControlPanelWidth = 156;

// The menus of the menu bar, in their order.
enum class TMenuName { File, View, Time, Objects, Windows, Help };

// One command of the window: its action's object name, caption, hint and
// shortcuts, the menu that shows it, and what it does.
struct TCommand {
    const char* Name;
    QString Caption;
    QString Hint;
    QList<QKeySequence> Keys;
    TMenuName Menu;
    std::function<void()> Effect;
};

// The key list of Help > Keys (the README's).
QString KeyListText();

class TMainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainWindow(TWindowServices services, QWidget* parent = nullptr);
    ~TMainWindow() override;

    // The window's creation steps: settings, start document, start date
    // (see TMainWindowState::Start), then every control from the state.
    void Start(const std::vector<std::string>& args);

    TOrreryHub& Hub() { return *hub_; }
    TPaintArea& PaintArea() { return *paintArea_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* MakeAction(const QString& name, const QString& caption, const QString& hint,
                        const QList<QKeySequence>& shortcuts, std::function<void()> effect);
    void CreateActions();
    // The commands of one menu's table, in their order.
    void AddCommands(std::span<const TCommand> commands);
    void CreateFileCommands();
    void CreateViewCommands();
    void CreateTimeCommands();
    void CreateObjectCommands();
    void CreateWindowAndHelpCommands();
    // The commands of the secondary windows are enabled while their window is plugged in.
    void GateWindowCommands();
    // "Monitor" and "Description", toggles as their buttons are.
    void CreateWindowToggles();
    // The view planes, the pages' switches and real time, checked as the state has them.
    void CreateCheckedCommands();
    // The tool bar's buttons and the window's context menu.
    void CreateToolBar();
    void CreateMenus();
    void CreateStatusBar();
    void CreateControlPanel();
    // The settings' place, kept inside the available area of the screen it
    // is on (the first start fills the screen's height instead); nothing
    // moves while the window is maximised or full-screen.
    void ApplyPlacement();
    // The place again once the window system has put its frame around the
    // window, whose size is only guessed before.
    void KeepInsideScreen();
    int ChromeHeight() const;
    TFrameMargins FrameMargins() const;
    // The page (QScrollArea) under `widget`, if any.
    QWidget* PageOf(QWidget* widget) const;
    // The caption and the status bar's document, date and modified mark.
    void ShowCaption();
    // The file menu's commands; each that replaces the scene first asks
    // about unsaved changes (TMainWindowState::MayReplaceScene).
    void NewScene();
    void OpenDocument();
    void OpenRecent(const std::string& name);
    void SaveDocument();
    void SaveDocumentAs();
    void LoadTemplate();
    // ActExit: closes the window after the question about unsaved changes.
    void Exit();
    bool MayReplaceScene();
    void ShowKeys();
    // The "Open recent" menu from the list, and the list from the document.
    void ShowRecentDocuments();
    void RememberDocument();
    void ReadRecentDocuments();
    void WriteRecentDocuments();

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
    QMenu* recentMenu_ = nullptr;
    QLabel* statusDocument_ = nullptr;
    QLabel* statusDate_ = nullptr;
    QLabel* statusBody_ = nullptr;
    // The commands' actions in table order with their menus, and the
    // checkable ones with what they show.
    std::vector<std::pair<QAction*, TMenuName>> commands_;
    std::vector<std::pair<QAction*, std::function<bool()>>> checkables_;
    TRecentDocuments recent_;
    // The secondary windows, created once and plugged into the state in the
    // order they take a document's window block: the monitor (W5, W6), the
    // catalogue (W9, W10, W1), the description (W7, W8 and its text).
    std::unique_ptr<TMonitorPlug> monitor_;
    std::unique_ptr<TCataloguePlug> catalogue_;
    std::unique_ptr<TDescriptionPlug> description_;
    std::unique_ptr<TDialogPlugs> dialogPlugs_;
    TEventsForm* events_ = nullptr;  // made on first use, a child of the window
    bool exited_ = false;
    // The close that comes next asks about unsaved changes (ActExit and the
    // close box do; a close by a termination signal or the program does not).
    bool askOnClose_ = false;
    // No settings file was found at start: the window is sized to the screen.
    bool firstStart_ = false;
    // Sized to the screen with a guessed frame: sized again with the real one once shown.
    bool sizedToScreen_ = false;
};

// The program with windows: the information box, the main window on the
// command line's document and date, the event loop. argc and argv lose the
// options Qt takes for itself.
int RunMainWindow(int& argc, char** argv);

}  // namespace kestrane
