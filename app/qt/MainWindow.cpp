/*
 * Builds the main window, turns the user's input into calls on the hub and its state, and shows
 * what the hub's signals report back. Menus, tool bar and shortcuts share the same actions: the
 * command tables fill commands_, from which the menus are built, while checkables_ pairs an action
 * with a function that reads its present value. The constructor builds the controls, Start then
 * reads settings and document, and a check after showing fits the window to its screen. User
 * commands that replace the scene first ask MayReplaceScene, and closing stores placement and
 * recent documents once.
 */
#include "app/qt/MainWindow.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <tuple>
#include <utility>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>

#include "app/DocumentCommands.h"
#include "app/ScreenFit.h"
#include "app/ViewControls.h"
#include "app/WindowPlacement.h"
#include "app/qt/AboutBoxes.h"
#include "app/qt/CataloguePlug.h"
#include "app/qt/Controls.h"
#include "app/qt/DescriptionPlug.h"
#include "app/qt/DialogPlugs.h"
#include "app/qt/EventsPlug.h"
#include "app/qt/MonitorPlug.h"
#include "app/qt/ObjectsPage.h"
#include "app/qt/OrreryHub.h"
#include "app/qt/PaintArea.h"
#include "app/qt/ProgramIcon.h"
#include "app/qt/TimePage.h"
#include "app/qt/ViewPage.h"
#include "app/qt/WindowDialogs.h"
#include "foundation/IniFile.h"
#include "foundation/qt/ErrorBoundary.h"
#include "foundation/qt/LocaleDecimalSeparator.h"
#include "foundation/qt/QtPrompter.h"
#include "foundation/qt/QtText.h"
#include "foundation/qt/TerminationSignals.h"

namespace kestrane {

namespace {

// The least width of a tab; CreateControlPanel takes a larger one when the desktop's font needs
// it.
constexpr int TabWidth = 46;
// Must match the number of tabs CreateControlPanel adds. The loops over the pages, the check of
// the stored page and "ActNextTab" rely on it: from the last page, 2, the next is (2 + 1) % 3 = 0.
constexpr int PageCount = 3;
// The window's minimum size, and also the lower limit handed to the functions that compute its
// place.
constexpr TClientSize MinimumClientSize{674, 550};

// The contents take the width of the scroll area and scroll only up and down. As there is no
// horizontal bar, whatever is wider than the panel would be out of reach, which is why
// CreateControlPanel measures the pages. The scroll area takes ownership of `contents`.
QScrollArea* MakePage(QWidget* contents, const QString& objectName, QWidget* parent) {
    auto* page = new QScrollArea(parent);
    page->setObjectName(objectName);
    page->setFrameShape(QFrame::NoFrame);
    page->setWidgetResizable(true);
    page->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page->setWidget(contents);
    return page;
}

// Carries position and size; the right and bottom edges of a QRect would be one pixel short of x +
// width and y + height.
TPixelRect ToPixelRect(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

}  // namespace

// A prompter or dialogs object passed in is only referred to and must outlive the window; when one
// is left out, the window makes and owns its own. The references are bound to these owned objects
// and the hub is given prompter_, so the fields have to be declared in the order used here, since
// C++ initialises members in the order of declaration, whatever this list says.
TMainWindow::TMainWindow(TWindowServices services, QWidget* parent)
    : QMainWindow(parent),
      ownPrompter_(services.Prompter ? nullptr : std::make_unique<TQtPrompter>(this)),
      ownDialogs_(services.Dialogs ? nullptr : std::make_unique<TQtWindowDialogs>(this)),
      prompter_(services.Prompter ? *services.Prompter : *ownPrompter_),
      dialogs_(services.Dialogs ? *services.Dialogs : *ownDialogs_),
      hub_(new TOrreryHub(std::move(services.Folders), prompter_, std::move(services.AnimationTimer),
                          std::move(services.RealTimeTimer), std::move(services.Now), this)) {
    setObjectName(QStringLiteral("SolarSystemForm"));
    setWindowIcon(ProgramIcon());
    setMinimumSize(MinimumClientSize.Width, MinimumClientSize.Height);
    resize(744, 631);
    move(508, 260);
    // Without this the window gets no drag events, and dragEnterEvent and dropEvent would not be
    // called.
    setAcceptDrops(true);

    // The client area comes before the secondary windows among the window's
    // children, so that a search by name finds the pages' controls first.
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client);
    paintArea_ = new TPaintArea(*hub_, client);
    connect(paintArea_, &TPaintArea::framePainted, this, GuardedSlot([this] { hub_->State().FramePainted(); }));
    // The order of these four calls matters. CreateActions fills commands_, which CreateMenus
    // reads, and makes the tool bar, whose width CreateControlPanel needs and which it puts above
    // the pages.
    CreateActions();
    CreateMenus();
    CreateStatusBar();
    CreateControlPanel();
    auto* layout = new QHBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(paintArea_, 1);
    layout->addWidget(controlPanel_);

    // The plugs come after the actions, which by now listen to windowAvailabilityChanged.
    // TDialogPlugs reports its windows as available in its constructor, and the actions follow
    // through that signal.
    monitor_ = std::make_unique<TMonitorPlug>(*hub_, *this);
    catalogue_ = std::make_unique<TCataloguePlug>(*hub_, prompter_, *this);
    description_ = std::make_unique<TDescriptionPlug>(*hub_, *this);
    dialogPlugs_ = std::make_unique<TDialogPlugs>(*hub_, prompter_, *this);

    // One filter for the whole program sees the wheel over every control of this window.
    qApp->installEventFilter(this);

    // The signal gives the point in this window's coordinates, while a popup menu wants those of
    // the screen.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popupMenu_->popup(mapToGlobal(at)); });
    connect(paintArea_, &TPaintArea::bodyHovered, statusBody_, &QLabel::setText);
    // Date, change mark and document name are shown together, so each of the three signals leads
    // to ShowCaption. A new name also enters the list of recent documents.
    connect(hub_, &TOrreryHub::dateShown, this, &TMainWindow::ShowCaption);
    connect(hub_, &TOrreryHub::modifiedChanged, this, &TMainWindow::ShowCaption);
    connect(hub_, &TOrreryHub::documentNameChanged, this, [this] {
        ShowCaption();
        RememberDocument();
    });
    // Connected before Start runs, because the settings read there are what first places the
    // window.
    connect(hub_, &TOrreryHub::placementChanged, this, &TMainWindow::ApplyPlacement);
    // The signals tell of later changes only, so the first caption is set by hand.
    ShowCaption();
}

TMainWindow::~TMainWindow() {
    // Done first, so that no wheel event reaches eventFilter while the parts it uses are being
    // taken down.
    qApp->removeEventFilter(this);
    // The secondary windows go before the hub and the pages they talk to.
    dialogPlugs_.reset();
    description_.reset();
    catalogue_.reset();
    monitor_.reset();
}

// Makes a command without a check mark. Adding the action to the window itself lets its shortcut
// work whether or not a menu holds it, as with "ActMenuBar". The object name is the key by which
// GateWindowCommands and CreateToolBar find the action again, so it must be unique in the window.
// With an empty hint, tool tip and status tip are left as Qt has them.
QAction* TMainWindow::MakeAction(const QString& name, const QString& caption, const QString& hint,
                                 const QList<QKeySequence>& shortcuts, std::function<void()> effect) {
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    if (!hint.isEmpty()) {
        action->setToolTip(hint);
        action->setStatusTip(hint);
    }
    action->setShortcuts(shortcuts);
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    connect(action, &QAction::triggered, this, GuardedSlot(std::move(effect)));
    return action;
}

void TMainWindow::CreateActions() {
    // Every command of the menus, the tool bar, the context menu and the
    // keyboard: object name, caption, hint, shortcuts, menu, effect. A new
    // command is one line in its menu's table; the menus show them in this
    // order, then the toggles and checked commands.
    CreateFileCommands();
    // The tables run in the order of the menus, but only the order within one menu shows:
    // CreateMenus picks out the commands of each menu by its name.
    CreateViewCommands();
    CreateTimeCommands();
    CreateObjectCommands();
    CreateWindowAndHelpCommands();
    // From here on actions are looked up by object name, so the tables above must have been run. A
    // command renamed there has to be renamed in these lookups too.
    GateWindowCommands();
    CreateWindowToggles();
    CreateCheckedCommands();
    CreateToolBar();
}

// The position in the table becomes the position in the menu, since commands_ keeps the order in
// which commands are added. The table need live only during the call: the action takes over the
// texts and its own copy of the effect.
void TMainWindow::AddCommands(std::span<const TCommand> commands) {
    for (const TCommand& c : commands) {
        QAction* action = MakeAction(QString::fromLatin1(c.Name), c.Caption, c.Hint, c.Keys, c.Effect);
        commands_.push_back({action, c.Menu});
    }
}

void TMainWindow::CreateFileCommands() {
    // Makes the effect of a command that opens a secondary window. The request goes to the hub,
    // whose windowRequested signal reaches the plug that owns the dialog, so this window need not
    // know the dialog. The inner function copies `this` and `w` and so can outlast the helper.
    const auto window = [this](TSecondaryWindow w) { return [this, w] { hub_->RequestWindow(w); }; };
    using K = QKeySequence;
    using enum TMenuName;
    // New, open and template go through methods of this window that first ask about the present
    // scene; the save commands do not replace it and need no question.
    const TCommand commands[] = {
        {"ActNew",
         "&New",
         "new scene (the template at the present moment)",
         {K(Qt::CTRL | Qt::Key_N)},
         File,
         [this] { NewScene(); }},
        {"ActOpen", "&Open file", "open file", {K(Qt::CTRL | Qt::Key_O)}, File, [this] { OpenDocument(); }},
        {"ActSave", "&Save file", "save file", {K(Qt::CTRL | Qt::Key_S)}, File, [this] { SaveDocument(); }},
        {"ActSaveDocumentAs",
         "Save a&s...",
         "save the scene under a new name",
         {K(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
         File,
         [this] { SaveDocumentAs(); }},
        {"ActLoadTemplate",
         "Load &template file",
         "load template file (template.sky)",
         {K(Qt::CTRL | Qt::Key_T)},
         File,
         [this] { LoadTemplate(); }},
        {"ActPrint",
         "&Print",
         "print the current plot",
         {K(Qt::CTRL | Qt::Key_P)},
         File,
         window(TSecondaryWindow::Print)},
        {"ActSaveAsBitmap",
         "Save &as bitmap",
         "save the current plot as a bitmap file",
         {},
         File,
         window(TSecondaryWindow::SaveAsBitmap)},
        {"ActSaveAnimation",
         "Save a&nimation...",
         "save an animation of the plot as a video file",
         {},
         File,
         window(TSecondaryWindow::SaveAnimation)},
        {"ActExit", "E&xit", "exit program", {K(Qt::CTRL | Qt::Key_Q)}, File, [this] { Exit(); }},
    };
    AddCommands(commands);
}

void TMainWindow::CreateViewCommands() {
    // The effects below keep this reference, so the state must live as long as the actions can be
    // triggered; it belongs to the hub, which is a child of this window.
    TMainWindowState& state = hub_->State();
    using K = QKeySequence;
    using enum TMenuName;
    // Some commands list several keys because Qt tells them apart: the plus of the number pad
    // carries a modifier of its own, and Shift with Tab usually arrives as Backtab. Turning and
    // tilting are one call each for both directions, with +1 or -1.
    const TCommand commands[] = {
        {"ActZoomIn",
         "Zoom &in",
         "zoom in",
         {K(Qt::ALT | Qt::Key_Up), K(Qt::Key_Plus), K(Qt::KeypadModifier | Qt::Key_Plus)},
         View,
         [&state] { state.ZoomIn(); }},
        {"ActZoomOut",
         "Zoom &out",
         "zoom out",
         {K(Qt::ALT | Qt::Key_Down), K(Qt::Key_Minus), K(Qt::KeypadModifier | Qt::Key_Minus)},
         View,
         [&state] { state.ZoomOut(); }},
        {"ActResetView",
         "Reset &view",
         "show the centre object in the middle of the picture again",
         {K(Qt::CTRL | Qt::Key_Home)},
         View,
         [&state] { state.ResetView(); }},
        {"ActRotZ0",
         "Turn &right",
         "turn the 3D view right",
         {K(Qt::CTRL | Qt::Key_Right)},
         View,
         [&state] { state.NudgeRotZ(+1); }},
        {"ActRotZ1",
         "Turn &left",
         "turn the 3D view left",
         {K(Qt::CTRL | Qt::Key_Left)},
         View,
         [&state] { state.NudgeRotZ(-1); }},
        {"ActRotX0",
         "Tilt &up",
         "tilt the 3D view up",
         {K(Qt::CTRL | Qt::Key_Up)},
         View,
         [&state] { state.NudgeRotX(+1); }},
        {"ActRotX1",
         "Tilt &down",
         "tilt the 3D view down",
         {K(Qt::CTRL | Qt::Key_Down)},
         View,
         [&state] { state.NudgeRotX(-1); }},
        {"ActNextTab",
         "Next &page",
         "show the next page of the panel",
         {K(Qt::SHIFT | Qt::Key_Tab), K(Qt::SHIFT | Qt::Key_Backtab)},
         View,
         [this] { pageControl_->setCurrentIndex((pageControl_->currentIndex() + 1) % PageCount); }},
    };
    AddCommands(commands);
}

void TMainWindow::CreateTimeCommands() {
    // The effects only call the state and touch no control. A new date comes back through the
    // hub's dateShown signal, which renews caption and status bar.
    TMainWindowState& state = hub_->State();
    using enum TMenuName;
    const TCommand commands[] = {
        {"ActStepForward", "Step &forward", "one time step forward", {}, Time, [&state] { state.ArrowForward(); }},
        {"ActStepBackward", "Step &backward", "one time step back", {}, Time, [&state] { state.ArrowBackward(); }},
        {"ActNow", "&Now", "show the present moment", {}, Time, [&state] { state.ShowNow(); }},
        {"ActZeroTime", "&Midnight", "go to 0:00 of the day", {}, Time, [&state] { state.ZeroTime(); }},
        {"ActStartAnimation",
         "&Start animation",
         "start the animation",
         {},
         Time,
         [&state] { state.StartAnimation(); }},
        {"ActStopAnimation",
         "S&top animation",
         "stop the animation and return to its start",
         {},
         Time,
         [&state] { state.StopAnimation(); }},
    };
    AddCommands(commands);
}

void TMainWindow::CreateObjectCommands() {
    TMainWindowState& state = hub_->State();
    const auto window = [this](TSecondaryWindow w) { return [this, w] { hub_->RequestWindow(w); }; };
    using enum TMenuName;
    // "Show all" and "Show none" are one call with opposite flags. The other four open secondary
    // windows, so GateWindowCommands governs when they are enabled.
    const TCommand commands[] = {
        {"ActShowAll",
         "Show &all",
         "show all planets, satellites and spacecraft",
         {},
         Objects,
         [&state] { state.ShowAllBodies(true); }},
        {"ActShowNone",
         "Show &none",
         "hide all planets, satellites and spacecraft",
         {},
         Objects,
         [&state] { state.ShowAllBodies(false); }},
        {"ActMinorBodies",
         "&Minor bodies...",
         "add minor bodies from the catalogue",
         {},
         Objects,
         window(TSecondaryWindow::Selection)},
        {"ActSatellites",
         "Sa&tellites...",
         "choose the satellites shown",
         {},
         Objects,
         window(TSecondaryWindow::Satellites)},
        {"ActSpacecraft",
         "S&pacecraft...",
         "choose the spacecraft shown",
         {},
         Objects,
         window(TSecondaryWindow::Spacecraft)},
        {"ActDataFiles",
         "&Data files...",
         "choose the catalogue table",
         {},
         Objects,
         window(TSecondaryWindow::DataFiles)},
    };
    AddCommands(commands);
}

void TMainWindow::CreateWindowAndHelpCommands() {
    const auto window = [this](TSecondaryWindow w) { return [this, w] { hub_->RequestWindow(w); }; };
    using K = QKeySequence;
    using enum TMenuName;
    // "ActEvents" does not go through the hub: its window is made at the first call and kept in
    // events_ for the next ones. For that reason it is absent from the list in GateWindowCommands.
    const TCommand commands[] = {
        {"ActTracks",
         "T&racks...",
         "draw the paths of bodies around the date",
         {},
         Windows,
         window(TSecondaryWindow::Tracks)},
        {"ActLines",
         "User defined &lines...",
         "edit the user defined lines",
         {},
         Windows,
         window(TSecondaryWindow::Lines)},

        {"ActEvents",
         "&Events...",
         "find oppositions, conjunctions, closest approaches and more",
         {K(Qt::CTRL | Qt::Key_E)},
         Windows,
         [this] { ShowEventsWindow(events_, *hub_, *this); }},

        {"ActKeys", "&Keys", "the keys of the main window", {K(Qt::Key_F1)}, Help, [this] { ShowKeys(); }},
        {"ActAbout", "A&bout", "about this program", {}, Help, [this] { dialogs_.ShowAbout(); }},
    };
    AddCommands(commands);
}

void TMainWindow::GateWindowCommands() {
    const auto find = [this](const char* name) { return findChild<QAction*>(QString::fromLatin1(name)); };
    // An action of a secondary window is enabled while the window is plugged in.
    const std::pair<const char*, TSecondaryWindow> windowActions[] = {
        {"ActPrint", TSecondaryWindow::Print},
        {"ActSaveAsBitmap", TSecondaryWindow::SaveAsBitmap},
        {"ActSatellites", TSecondaryWindow::Satellites},
        {"ActSpacecraft", TSecondaryWindow::Spacecraft},
        {"ActDataFiles", TSecondaryWindow::DataFiles},
        {"ActLines", TSecondaryWindow::Lines},
        {"ActSaveAnimation", TSecondaryWindow::SaveAnimation},
        {"ActTracks", TSecondaryWindow::Tracks}};
    // Each action gets its present state at once and afterwards follows the signal. The signal
    // tells of any window, so every action compares it with its own. With the action as context
    // object the connection ends when the action does.
    for (const auto& [name, w] : windowActions) {
        QAction* action = find(name);
        action->setEnabled(hub_->WindowAvailable(w));
        connect(hub_, &TOrreryHub::windowAvailabilityChanged, action,
                [action, w = w](TSecondaryWindow changed, bool available) {
                    if (changed == w) action->setEnabled(available);
                });
    }
    // "Minor bodies..." is "Add": only for the minor bodies' years.
    QAction* minorBodies = find("ActMinorBodies");
    // Either of the two conditions can change alone, so both signals lead here and both conditions
    // are read again. If the date moves to a year without minor bodies, the action is disabled
    // even though its window is available.
    const auto gateMinorBodies = [this, minorBodies] {
        minorBodies->setEnabled(hub_->WindowAvailable(TSecondaryWindow::Selection) && hub_->Engine().CanShowObjects());
    };
    connect(hub_, &TOrreryHub::dateShown, this, gateMinorBodies);
    connect(hub_, &TOrreryHub::windowAvailabilityChanged, this, gateMinorBodies);
}

void TMainWindow::CreateWindowToggles() {
    using enum TMenuName;
    // The monitor and the description: toggles as their buttons are.
    for (const auto& [name, caption, w] :
         {std::tuple{"ActMonitor", "&Monitor", TSecondaryWindow::Monitor},
          std::tuple{"ActDescription", "&Description", TSecondaryWindow::Description}}) {
        // Built by hand because the effects MakeAction takes have no argument, while a toggle has
        // to pass on whether it was switched on or off.
        auto* action = new QAction(QString::fromLatin1(caption), this);
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        action->setEnabled(hub_->WindowAvailable(w));
        addAction(action);
        // A user's choice sends `triggered`, but setChecked does not. The request can therefore go
        // to the hub, and windowShownChanged can set the check mark in answer, without starting a
        // second request.
        connect(action, &QAction::triggered, this,
                GuardedSlot([this, w = w](bool shown) { hub_->RequestWindowShown(w, shown); }));
        connect(hub_, &TOrreryHub::windowShownChanged, action, [action, w = w](TSecondaryWindow changed, bool shown) {
            if (changed == w) action->setChecked(shown);
        });
        connect(hub_, &TOrreryHub::windowAvailabilityChanged, action,
                [action, w = w](TSecondaryWindow changed, bool available) {
                    if (changed == w) action->setEnabled(available);
                });
        // Entered after the tables have been added, so the toggles stand below the other commands
        // of the Windows menu.
        commands_.push_back({action, Windows});
    }
}

void TMainWindow::CreateCheckedCommands() {
    TMainWindowState& state = hub_->State();
    using enum TMenuName;
    // The view planes and the switches of the pages, checked as the engine has them.
    auto* planes = new QActionGroup(this);
    // The row number is cast to TPlane, so the rows must stay in the order of that enum: row 3,
    // "ActPlane3D", asks for static_cast<TPlane>(3). The action group lets only one of the four be
    // checked at a time.
    const std::pair<const char*, const char*> planeActions[] = {{"ActPlaneXY", "X-&Y plane"},
                                                                {"ActPlaneXZ", "X-&Z plane"},
                                                                {"ActPlaneZY", "&Z-Y plane"},
                                                                {"ActPlane3D", "&3D"}};
    for (int plane = 0; plane < 4; ++plane) {
        auto* action = new QAction(QString::fromLatin1(planeActions[plane].second), planes);
        action->setObjectName(QString::fromLatin1(planeActions[plane].first));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this,
                GuardedSlot([&state, plane] { state.SetPlane(static_cast<TPlane>(plane)); }));
        commands_.push_back({action, View});
        // Read from the engine at each refresh, so the mark is also right when the plane was
        // changed by something other than this menu.
        checkables_.push_back({action, [this, plane] { return static_cast<int>(hub_->Engine().Plane()) == plane; }});
    }
    // Switches whose control name does not begin with "CB" are passed over. The rest of the name
    // makes the action's name and its beginning chooses the menu: a "CBShowGrid" would become
    // "ActShowGrid" under View, a "CBGrid" would become "ActGrid" under Objects.
    for (const TShowSwitch& s : ShowSwitches()) {
        if (!s.ControlName.starts_with("CB")) continue;
        auto* action = new QAction(ToQString(s.Caption), this);
        action->setObjectName(QStringLiteral("Act") + ToQString(s.ControlName.substr(2)));
        action->setCheckable(true);
        const auto flag = s.Flag;
        connect(action, &QAction::triggered, this, GuardedSlot([&state, flag](bool on) { state.SetSwitch(flag, on); }));
        commands_.push_back({action, s.ControlName.starts_with("CBShow") ? View : Objects});
        // The flag is a pointer to a member of the engine, not to a value. The engine is asked for
        // at each call, so no reference to an earlier one is kept.
        checkables_.push_back({action, [this, flag] { return hub_->Engine().*flag; }});
    }
    // Not one of the engine's switches: real time is kept by the state, so the action is made
    // separately.
    auto* realTime = new QAction(QStringLiteral("&Real time"), this);
    realTime->setObjectName(QStringLiteral("ActRealTime"));
    realTime->setCheckable(true);
    connect(realTime, &QAction::triggered, this, GuardedSlot([&state](bool on) { state.SetRealTime(on); }));
    commands_.push_back({realTime, Time});
    checkables_.push_back({realTime, [this] { return hub_->State().RealTime(); }});
    const auto refreshChecks = [this] {
        // setChecked does not send `triggered`, so renewing the marks never runs the commands
        // behind them. All marks are read again at each signal, whichever value changed.
        for (const auto& [action, checked] : checkables_) action->setChecked(checked());
    };
    connect(hub_, &TOrreryHub::viewChanged, this, refreshChecks);
    connect(hub_, &TOrreryHub::controlsChanged, this, refreshChecks);
    connect(hub_, &TOrreryHub::timeSettingsChanged, this, refreshChecks);
}

void TMainWindow::CreateToolBar() {
    const auto find = [this](const char* name) { return findChild<QAction*>(QString::fromLatin1(name)); };
    // The buttons and the context menu use the very actions of the menus, so enabling, shortcut
    // and effect stay the same everywhere. "ActTracks" and "ActLoadTemplate" are fetched for the
    // context menu only and have no button.
    QAction* open = find("ActOpen");
    QAction* save = find("ActSave");
    QAction* print = find("ActPrint");
    QAction* bitmap = find("ActSaveAsBitmap");
    QAction* animation = find("ActSaveAnimation");
    QAction* tracks = find("ActTracks");
    QAction* templateFile = find("ActLoadTemplate");
    QAction* about = find("ActAbout");
    QAction* events = find("ActEvents");
    QAction* exit = find("ActExit");
    open->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    save->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    // The desktop's icon theme may lack these names; the second argument is the picture used then.
    print->setIcon(QIcon::fromTheme(QStringLiteral("document-print"), style()->standardIcon(QStyle::SP_ComputerIcon)));
    bitmap->setIcon(
        QIcon::fromTheme(QStringLiteral("image-x-generic"), style()->standardIcon(QStyle::SP_FileDialogContentsView)));
    animation->setIcon(
        QIcon::fromTheme(QStringLiteral("video-x-generic"), style()->standardIcon(QStyle::SP_MediaPlay)));
    about->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    events->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    exit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));

    // Not handed to the main window as a tool bar of its own: CreateControlPanel lays it out
    // inside the panel, over the pages.
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("ToolBar"));
    toolBar_->setIconSize(QSize(16, 16));
    toolBar_->setContentsMargins(0, 0, 0, 0);
    toolBar_->layout()->setSpacing(0);
    const std::pair<QAction*, const char*> buttons[] = {{open, "TBOpen"},     {save, "TBSave"},
                                                        {print, "TBPrint"},   {bitmap, "TBSaveAsBitmap"},
                                                        {events, "TBEvents"}, {animation, "TBSaveAnimation"},
                                                        {about, "TBAbout"},   {exit, "TBExit"}};
    for (const auto& [action, name] : buttons) {
        toolBar_->addAction(action);
        // The button exists only once the action has been added. It shows just an icon, so the
        // hint serves as its spoken name.
        QWidget* button = toolBar_->widgetForAction(action);
        button->setObjectName(QString::fromLatin1(name));
        button->setAccessibleName(action->toolTip());
    }

    popupMenu_ = new QMenu(this);
    popupMenu_->setObjectName(QStringLiteral("PopupMenu"));
    popupMenu_->addActions({open, save, print, bitmap, animation, tracks, templateFile});
    popupMenu_->addSeparator();
    popupMenu_->addAction(about);
}

void TMainWindow::CreateMenus() {
    // The pages' tabs and groups hold Alt+T, V, O, W and most other letters
    // (Alt+O shows the Objects page as before): the menus take free letters,
    // and F10 opens the menu bar as on other desktops.
    const std::tuple<TMenuName, const char*, const char*> menus[] = {
        {TMenuName::File, "File", "Fi&le"},         {TMenuName::View, "View", "Vi&ew"},
        {TMenuName::Time, "Time", "Ti&me"},         {TMenuName::Objects, "Objects", "Ob&jects"},
        {TMenuName::Windows, "Windows", "Windows"}, {TMenuName::Help, "Help", "&Help"}};
    // Creates the menu bar on the first call and returns the same one later.
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MenuBar"));
    bar->setAccessibleName(QStringLiteral("Menu bar"));
    // This action is not entered in commands_ and so stands in no menu; its key works because
    // MakeAction adds it to the window.
    MakeAction(QStringLiteral("ActMenuBar"), QStringLiteral("Menu bar"), QString(), {QKeySequence(Qt::Key_F10)}, [bar] {
        bar->setFocus(Qt::ShortcutFocusReason);
        // Making the first entry active opens its menu, so the arrow keys can go on from there.
        if (!bar->actions().isEmpty()) bar->setActiveAction(bar->actions().front());
    });
    for (const auto& [which, name, caption] : menus) {
        QMenu* menu = bar->addMenu(QString::fromLatin1(caption));
        menu->setObjectName(QStringLiteral("Menu") + QString::fromLatin1(name));
        menu->setAccessibleName(QString::fromLatin1(name));
        // Goes through all commands once for each menu and keeps their order, so tables, toggles
        // and checked commands follow one another as they were added.
        for (const auto& [action, inMenu] : commands_) {
            if (inMenu != which) continue;
            menu->addAction(action);
            // "Open recent" follows "Open".
            if (action->objectName() == QStringLiteral("ActOpen")) {
                recentMenu_ = menu->addMenu(QStringLiteral("Open &recent"));
                recentMenu_->setObjectName(QStringLiteral("MenuOpenRecent"));
                recentMenu_->setAccessibleName(QStringLiteral("Open recent"));
            }
        }
    }
    // The list is still empty here, which leaves the submenu disabled until Start has read the
    // stored names.
    ShowRecentDocuments();
}

void TMainWindow::CreateControlPanel() {
    controlPanel_ = new QWidget(centralWidget());
    controlPanel_->setObjectName(QStringLiteral("ControlPanel"));
    // The controls use the desktop's font and scaling; the tabs and the panel
    // grow beyond the widths the pages were drawn for when that font needs it.
    const QFontMetrics metrics(controlPanel_->font());
    // If "Objects" is 40 pixels wide, the tabs get 40 + 12 = 52; at 30 pixels the sum, 42, is
    // below TabWidth and the tabs stay at 46.
    const int tabWidth = std::max(TabWidth, metrics.horizontalAdvance(QStringLiteral("Objects")) + 12);
    pageControl_ = new TPageControl(tabWidth, controlPanel_);
    pageControl_->setObjectName(QStringLiteral("PageControl"));
    pageControl_->tabBar()->setElideMode(Qt::ElideNone);
    pageControl_->addTab(MakePage(new TTimePage(*hub_, pageControl_), QStringLiteral("TSTime"), pageControl_),
                         QStringLiteral("&Time"));
    pageControl_->addTab(MakePage(new TViewPage(*hub_, dialogs_, pageControl_), QStringLiteral("TSView"), pageControl_),
                         QStringLiteral("&View"));
    pageControl_->addTab(
        MakePage(new TObjectsPage(*hub_, dialogs_, pageControl_), QStringLiteral("TSObjects"), pageControl_),
        QStringLiteral("&Objects"));
    // The View page is shown until ApplyPlacement finds a valid page in the settings.
    pageControl_->setCurrentIndex(1);
    int pagesWidth = 0;
    for (int i = 0; i < PageCount; ++i) {
        // The cast relies on every tab having been made by MakePage. The contents are measured,
        // not the scroll area, as that may be narrower than what it holds.
        const auto* page = static_cast<QScrollArea*>(pageControl_->widget(i));
        pagesWidth = std::max(pagesWidth, page->widget()->minimumSizeHint().width());
    }
    // Room for the pages, the scroll bar a low window gives them, the tabs,
    // and every button of the tool bar: a narrower tool bar hides its last
    // buttons (About, Exit) behind an arrow.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The largest of four needs wins. With tabs of 46 pixels the tab row alone asks for 3 * 46 + 4
    // = 142. The width is fixed, so when the window grows the picture gets all the room.
    controlPanel_->setFixedWidth(std::max(
        {ControlPanelWidth, pagesWidth + scrollBar + 4, PageCount * tabWidth + 4, toolBar_->sizeHint().width()}));

    auto* layout = new QVBoxLayout(controlPanel_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar_);
    layout->addWidget(pageControl_, 1);
}

void TMainWindow::Start(const std::vector<std::string>& args) {
    TMainWindowState& state = hub_->State();
    // Separator and screens are given to the state before its own Start, so that they are in place
    // when settings and document are read.
    state.SetDecimalSeparator(LocaleDecimalSeparator());
    std::vector<TWindowRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        screens.push_back({area.x(), area.y(), area.width(), area.height()});
    }
    state.SetScreens(std::move(screens));
    // With an error code `exists` does not throw. A path that cannot be examined gives false and
    // so counts as a first start.
    std::error_code error;
    // Reading the settings places the window (placementChanged).
    firstStart_ = !std::filesystem::exists(state.SettingsFileRead(), error);
    // Read before the state starts, because opening a document there changes its name, and
    // RememberDocument then adds it to the stored list. The other way round, reading would come
    // after that entry. The guard lets the start go on if the list cannot be read.
    Guarded([this] { ReadRecentDocuments(); });
    state.Start(args);
    // Holds only while the state starts: a later placementChanged uses the place in the settings.
    firstStart_ = false;
    hub_->RefreshControls();
}

// Answers placementChanged: takes page and place from the settings, or on a first start works out
// a place from the screen.
void TMainWindow::ApplyPlacement() {
    const TSettings& settings = hub_->State().Settings();
    // A page outside the three is ignored.
    if (settings.Page >= 0 && settings.Page < PageCount) pageControl_->setCurrentIndex(settings.Page);
    // The page has been taken over by now; only place and size are left alone in a maximised or
    // full-screen window.
    if (isMaximized() || isFullScreen()) return;
    const QScreen* screen = this->screen();
    if (screen == nullptr) return;
    const QRect available = screen->availableGeometry();
    const TFrameMargins frame = FrameMargins();
    TWindowPlace place;
    if (firstStart_) {
        place =
            FirstStartPlace(ToPixelRect(available), frame, controlPanel_->width(), ChromeHeight(), MinimumClientSize);
        // The frame may still be a guess here. The mark tells KeepInsideScreen to work out the
        // place once more when the real frame is known.
        sizedToScreen_ = true;
    } else {
        place = FitOnScreens({settings.MainLeft, settings.MainTop, settings.MainWidth, settings.MainHeight},
                             {ToPixelRect(available)}, frame, MinimumClientSize);
    }
    // `move` counts from the corner of the frame, while `resize` sets the size without it.
    // closeEvent stores its numbers in the same way, so a window closed and opened again does not
    // creep by the width of its frame.
    move(place.Left, place.Top);
    resize(place.Width, place.Height);
}

TFrameMargins TMainWindow::FrameMargins() const {
    // The frame is known only some time after the window is shown (a window
    // manager reports it when it has put it around the window): until then,
    // and wherever it is smaller, a guess stands in for it, a title bar one
    // line of the desktop's font high and a border of a few pixels.
    const QRect inner = geometry(), outer = frameGeometry();
    // In the order left, top, right, bottom. Before the frame is known both rectangles are equal
    // and the differences are 0, so the guesses win: with a font line of 17 pixels the top is 17 +
    // 12 = 29. A real title bar of 37 pixels is taken as it is.
    return {std::max(4, inner.left() - outer.left()), std::max(fontMetrics().height() + 12, inner.top() - outer.top()),
            std::max(4, outer.right() - inner.right()), std::max(4, outer.bottom() - inner.bottom())};
}

int TMainWindow::ChromeHeight() const {
    // The menu bar over the picture and the status bar under it.
    return menuBar()->sizeHint().height() + statusBar()->sizeHint().height();
}

// Runs after each showing. The exchange reads and clears the mark in one step, so the size for a
// first start is worked out only once more, and a window the user has resized since then is not
// set back. Otherwise a window that lies wholly on its screen, frame included, is left untouched.
void TMainWindow::KeepInsideScreen() {
    const bool sizedToScreen = std::exchange(sizedToScreen_, false);
    if (isMaximized() || isFullScreen() || screen() == nullptr) return;
    const QRect available = screen()->availableGeometry();
    if (!sizedToScreen && available.contains(frameGeometry())) return;
    const TFrameMargins frame = FrameMargins();
    const TWindowPlace place =
        sizedToScreen
            ? FirstStartPlace(ToPixelRect(available), frame, controlPanel_->width(), ChromeHeight(), MinimumClientSize)
            : FitOnScreens({x(), y(), width(), height()}, {ToPixelRect(available)}, frame, MinimumClientSize);
    move(place.Left, place.Top);
    resize(place.Width, place.Height);
}

// Takes everything from the state and keeps nothing, so it may be called for any change, but not
// before CreateStatusBar has made the labels.
void TMainWindow::ShowCaption() {
    const TMainWindowState& state = hub_->State();
    setWindowTitle(ToQString(state.WindowCaption()));
    statusDocument_->setText(ToQString(state.DocumentTitle()) + (state.Modified() ? QStringLiteral(" *") : QString()));
    statusDocument_->setToolTip(state.Modified() ? QStringLiteral("changed since opened or saved") : QString());
    statusDate_->setText(ToQString(state.DateFieldText() + "  " + state.TimeFieldText() + " UT"));
}

void TMainWindow::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setAccessibleName(QStringLiteral("Status bar"));
    const auto label = [bar](const char* name, const char* spoken, int stretch) {
        auto* shown = new QLabel(bar);
        shown->setObjectName(QString::fromLatin1(name));
        shown->setAccessibleName(QString::fromLatin1(spoken));
        shown->setFocusPolicy(Qt::TabFocus);
        shown->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
        // Permanent widgets stay visible while the hint of a menu command is shown as a passing
        // message, which would cover ordinary ones. Of the three labels only the one for the body
        // takes up spare width.
        bar->addPermanentWidget(shown, stretch);
        return shown;
    };
    statusBody_ = label("StatusBody", "Body under the mouse", 1);
    statusDate_ = label("StatusDate", "Date", 0);
    statusDocument_ = label("StatusDocument", "Document", 0);
}

// Gives the scroll area that holds `widget`, however deep, or null for whatever lies outside the
// pages, such as the picture or the tool bar. eventFilter casts the result to QScrollArea.
QWidget* TMainWindow::PageOf(QWidget* widget) const {
    for (int i = 0; i < PageCount; ++i) {
        QWidget* page = pageControl_->widget(i);
        if (widget == page || page->isAncestorOf(widget)) return page;
    }
    return nullptr;
}

// The state gives the answer; the function handed to it shows the file dialog only if the state
// asks for a name. After false the caller must leave the scene as it is.
bool TMainWindow::MayReplaceScene() {
    TMainWindowState& state = hub_->State();
    return state.MayReplaceScene([this, &state] { return dialogs_.SaveDocumentName(state.DocumentProposal()); });
}

void TMainWindow::NewScene() {
    if (MayReplaceScene()) hub_->State().NewScene();
}

// The question about the present scene comes before the choice of a file. Cancelling either one
// leaves the scene in place.
void TMainWindow::OpenDocument() {
    if (!MayReplaceScene()) return;
    TMainWindowState& state = hub_->State();
    if (const auto name = dialogs_.OpenDocumentName(state.DocumentProposal())) state.OpenDocument(*name);
}

void TMainWindow::OpenRecent(const std::string& name) {
    if (!MayReplaceScene()) return;
    // A document that is gone leaves the list.
    std::error_code error;
    // With an error code the test does not throw; a path that cannot be examined counts as gone,
    // just like a missing file or a folder.
    if (!std::filesystem::is_regular_file(name, error)) {
        recent_.Remove(name);
        ShowRecentDocuments();
        prompter_.Error(ReadErrorText(name));
        return;
    }
    hub_->State().OpenDocument(name);
}

// A scene that has no file yet, for which the state reports no document file, takes the way of
// "Save as" and asks for a name.
void TMainWindow::SaveDocument() {
    TMainWindowState& state = hub_->State();
    if (state.HasDocumentFile()) {
        state.SaveDocument(state.DocumentName());
    } else {
        SaveDocumentAs();
    }
}

void TMainWindow::SaveDocumentAs() {
    TMainWindowState& state = hub_->State();
    if (const auto name = dialogs_.SaveDocumentName(state.DocumentProposal())) state.SaveDocument(*name);
}

void TMainWindow::LoadTemplate() {
    if (MayReplaceScene()) hub_->State().LoadTemplate();
}

// A close() from the program's own code does not count as the user's wish, so the mark tells
// closeEvent to ask all the same. It is cleared again here in case no close event was delivered;
// otherwise a later close by the program would ask too.
void TMainWindow::Exit() {
    askOnClose_ = true;
    close();
    askOnClose_ = false;
}

// Written by hand, not made from the command tables: a key changed there has to be changed here as
// well.
QString KeyListText() {
    return QStringLiteral(
        "Ctrl+N  new scene\n"
        "Ctrl+O  open a document\n"
        "Ctrl+S  save the document; Ctrl+Shift+S  save it under a new name\n"
        "Ctrl+T  load the template scene\n"
        "Ctrl+P  print\n"
        "Ctrl+Q  exit\n"
        "F1  this key list; F10  the menu bar\n"
        "Shift+Tab  next page\n"
        "Alt+Up / Alt+Down or + / -  zoom; also the mouse wheel over the picture (around the mouse), or with "
        "Ctrl anywhere\n"
        "Ctrl+Home  reset the view: the centre object in the middle again\n"
        "Ctrl+arrows  rotate the 3D view\n"
        "The wheel over the pages scrolls them\n"
        "The mouse in the picture: resting on a body names it with its distances; a click chooses it for "
        "the monitor, a double click centres the view on it, dragging turns the 3D view and moves the plane "
        "views, the right button "
        "offers its commands\n"
        "Shift+F10 or the menu key in the picture  the commands of the body under the mouse, else of the centre\n"
        "A .sky file dropped on the window is opened");
}

void TMainWindow::ShowKeys() {
    prompter_.Inform(ToStdString(KeyListText()));
}

void TMainWindow::ShowRecentDocuments() {
    // The submenu exists only after CreateMenus has come to "ActOpen".
    if (recentMenu_ == nullptr) return;
    recentMenu_->clear();
    for (const std::string& name : recent_.Names()) {
        QAction* action = recentMenu_->addAction(ToQString(name));
        connect(action, &QAction::triggered, this, GuardedSlot([this, name] { OpenRecent(name); }));
    }
    // An empty list greys out the submenu, so that it does not open with nothing in it.
    recentMenu_->setEnabled(!recent_.Names().empty());
}

void TMainWindow::RememberDocument() {
    TMainWindowState& state = hub_->State();
    // A scene without a file has nothing that could be opened again, so it does not enter the
    // list.
    if (!state.HasDocumentFile()) return;
    recent_.Add(state.DocumentName());
    ShowRecentDocuments();
}

void TMainWindow::ReadRecentDocuments() {
    // The state names one file for reading and another for writing, and the two need not be the
    // same; WriteRecentDocuments uses the second.
    recent_.Read(TIniFile(hub_->State().SettingsFileRead()));
    ShowRecentDocuments();
}

void TMainWindow::WriteRecentDocuments() {
    TIniFile ini(hub_->State().SettingsFileWritten());
    recent_.Write(ini);
}

void TMainWindow::closeEvent(QCloseEvent* event) {
    // A spontaneous event comes from the window system, as when the user clicks the title bar's
    // close button. A close() called by the program asks only if Exit has set the mark.
    const bool ask = askOnClose_ || event->spontaneous();
    askOnClose_ = false;
    // Ignoring the event keeps the window open, with nothing stored yet, so the user can go on
    // working.
    if (!exited_ && ask && !MayReplaceScene()) {
        event->ignore();
        return;
    }
    // A second close event finds exited_ set and is merely accepted: neither the question nor the
    // storing is repeated.
    if (!exited_) {
        exited_ = true;
        Guarded([this] {
            TMainWindowState& state = hub_->State();
            // A maximised window keeps the place it will return to.
            const QRect normal = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
            // The width of the frame at the left and top. With the contents at (508, 297) and the
            // frame at (504, 260) it is (4, 37), and 504, 260 is stored, the point `move` expects
            // in ApplyPlacement.
            const QPoint frameOffset = geometry().topLeft() - frameGeometry().topLeft();
            state.SetPlacement(normal.x() - frameOffset.x(), normal.y() - frameOffset.y(), normal.width(),
                               normal.height(), pageControl_->currentIndex());
            state.Exit();
        });
        // In a guard of its own, so that a failure while the state exits does not cost the user
        // the list, nor the other way round.
        Guarded([this] { WriteRecentDocuments(); });
    }
    event->accept();
}

namespace {

// The document a drop brings (its first file, when that is a ".sky" file on
// this machine) and the action to answer with: a copy, else a link, never a
// move, which would let the dragging program delete the user's file.
std::optional<std::pair<std::string, Qt::DropAction>> DroppedDocument(const QDropEvent& event) {
    // Both dragEnterEvent and dropEvent ask here, so what was welcome on entering is judged by the
    // same rule on dropping. Any further files of the drop are not looked at.
    const QList<QUrl> urls = event.mimeData()->urls();
    if (urls.isEmpty() || !urls.front().isLocalFile()) return std::nullopt;
    std::string name = ToStdString(urls.front().toLocalFile());
    if (!IsDroppedDocument(name)) return std::nullopt;
    // The answer must be an action the dragging program offers. If it offers only a move, the drop
    // is refused.
    if (event.possibleActions().testFlag(Qt::CopyAction)) return std::pair(std::move(name), Qt::CopyAction);
    if (event.possibleActions().testFlag(Qt::LinkAction)) return std::pair(std::move(name), Qt::LinkAction);
    return std::nullopt;
}

}  // namespace

void TMainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (const auto dropped = DroppedDocument(*event)) {
        // The action is set and then plainly accepted; acceptProposedAction would bring back the
        // one proposed by the source, which may be a move.
        event->setDropAction(dropped->second);
        event->accept();
    } else {
        event->ignore();
    }
}

void TMainWindow::dropEvent(QDropEvent* event) {
    const auto dropped = DroppedDocument(*event);
    if (!dropped) {
        event->ignore();
        return;
    }
    event->setDropAction(dropped->second);
    event->accept();
    // The drop already counts as taken here, even if the user then answers that the present scene
    // is to stay.
    Guarded([this, &dropped] {
        if (MayReplaceScene()) hub_->State().DropFile(dropped->first);
    });
}

// Comes at every showing, not just the first, which does no harm, as KeepInsideScreen leaves a
// window that fits alone.
void TMainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The frame the window system puts around the window is known only now.
    QTimer::singleShot(0, this, GuardedSlot([this] { KeepInsideScreen(); }));
}

bool TMainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Being installed on the application, the filter sees the events of every object in the
    // program. Returning true ends an event here; false lets it go on to its receiver.
    if (event->type() == QEvent::Wheel) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Wheel events also pass through objects that are no widgets, and through the dialogs,
        // which are windows of their own; both are left to Qt.
        if (widget == nullptr || widget->window() != this) return false;
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // Over the pages the wheel scrolls them (the controls under the mouse
        // keep their values); Ctrl and the wheel zoom anywhere, and so does
        // the wheel alone over the picture.
        QWidget* page = PageOf(widget);
        if (!(wheel->modifiers() & Qt::ControlModifier) && widget != paintArea_) {
            if (page != nullptr) {
                QScrollBar* bar = static_cast<QScrollArea*>(page)->verticalScrollBar();
                // One notch of a common wheel is 120, so it moves the page by 120 / 40 = 3 single
                // steps. Multiplying before dividing keeps the small turns of a touch pad: 15 * 20
                // / 40 is 7, where 15 / 40 alone would be 0. The scroll bar itself holds the value
                // within its range.
                bar->setValue(bar->value() - wheel->angleDelta().y() * bar->singleStep() / 40);
            }
            // Also reached over the tool bar or the status bar, where the wheel without Ctrl does
            // nothing.
            return true;
        }
        // An angle, not a count: only its sign is used, so one event zooms by one step however far
        // the wheel was turned.
        const int steps = wheel->angleDelta().y();
        TMainWindowState& state = hub_->State();
        if (widget == paintArea_) {
            // Over the picture the point under the mouse keeps its place.
            const QRectF picture = paintArea_->Picture();
            // A purely sideways turn has a vertical part of 0 and must not zoom. An empty picture
            // would lead to a division by zero below.
            if (steps == 0 || picture.isEmpty()) return true;
            const QPointF at = wheel->position() - picture.topLeft();
            // The point is given as fractions of the picture: 300 pixels from the left edge of a
            // picture 400 wide is 0.75.
            Guarded([&] { state.ZoomAround(steps > 0 ? 1 : -1, at.x() / picture.width(), at.y() / picture.height()); });
            return true;
        }
        Guarded([&state, steps] {
            if (steps > 0) state.ZoomIn();
            if (steps < 0) state.ZoomOut();
        });
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Runs the program from the first window to the exit status. The application object is declared
// first because no widget may exist without it, and so it is also destroyed last.
int RunMainWindow(int& argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrane"));
    QApplication::setWindowIcon(ProgramIcon());

    TInfoBox info;
    info.show();
    info.repaint();
    // The event loop has not started yet; handling the waiting events here lets the information
    // box appear before the slower work of building the main window.
    QApplication::processEvents();
    // A message of the start (a document that cannot be read) must not lie
    // under the information box.
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &info, [&info](QWindow* focus) {
        if (focus != nullptr && focus != info.windowHandle()) info.hide();
    });

    // QApplication has already removed the options meant for Qt from argc and argv. The program's
    // own name, argv[0], is left out.
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Gets only the folders, so the window makes its own prompter and dialogs.
    TMainWindow window(TWindowServices(TProgramFolders::Detect(ProgramPath(), UserDataPath())));
    // Comes before show(), so that the window first appears with its place and document set. An
    // error caught by the guard still leaves a window to work with.
    Guarded([&] { window.Start(args); });
    CloseOnTerminationSignals(window);
    window.show();
    info.hide();
    const int status = QApplication::exec();
    EndTerminationGrace();
    return status;
}

}  // namespace kestrane
