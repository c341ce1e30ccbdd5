#include "app/qt/MainWindow.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QScrollArea>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>

#include "app/DocumentCommands.h"
#include "app/qt/AboutBoxes.h"
#include "app/qt/CataloguePlug.h"
#include "app/qt/Controls.h"
#include "app/qt/DescriptionPlug.h"
#include "app/qt/DialogPlugs.h"
#include "app/qt/MonitorPlug.h"
#include "app/qt/ObjectsPage.h"
#include "app/qt/OrreryHub.h"
#include "app/qt/PaintArea.h"
#include "app/qt/ProgramIcon.h"
#include "app/qt/TimePage.h"
#include "app/qt/ViewPage.h"
#include "app/qt/WindowDialogs.h"
#include "foundation/qt/ErrorBoundary.h"
#include "foundation/qt/LocaleDecimalSeparator.h"
#include "foundation/qt/QtPrompter.h"
#include "foundation/qt/QtText.h"
#include "foundation/qt/TerminationSignals.h"

namespace kestrane {

namespace {

constexpr int TabWidth = 46;
constexpr int PageCount = 3;

QScrollArea* MakePage(QWidget* contents, const QString& objectName, QWidget* parent) {
    auto* page = new QScrollArea(parent);
    page->setObjectName(objectName);
    page->setFrameShape(QFrame::NoFrame);
    page->setWidgetResizable(true);
    page->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page->setWidget(contents);
    return page;
}

}  // namespace

TMainWindow::TMainWindow(TWindowServices services, QWidget* parent)
    : QWidget(parent),
      ownPrompter_(services.Prompter ? nullptr : std::make_unique<TQtPrompter>(this)),
      ownDialogs_(services.Dialogs ? nullptr : std::make_unique<TQtWindowDialogs>(this)),
      prompter_(services.Prompter ? *services.Prompter : *ownPrompter_),
      dialogs_(services.Dialogs ? *services.Dialogs : *ownDialogs_),
      hub_(new TOrreryHub(std::move(services.Folders), prompter_, std::move(services.AnimationTimer),
                          std::move(services.RealTimeTimer), std::move(services.Now), this)) {
    setObjectName(QStringLiteral("SolarSystemForm"));
    setWindowIcon(ProgramIcon());
    setMinimumSize(674, 550);
    resize(744, 631);
    move(508, 260);
    setAcceptDrops(true);

    paintArea_ = new TPaintArea(*hub_, this);
    connect(paintArea_, &TPaintArea::framePainted, this, GuardedSlot([this] { hub_->State().FramePainted(); }));
    CreateActions();
    CreateControlPanel();
    monitor_ = std::make_unique<TMonitorPlug>(*hub_, *this);
    catalogue_ = std::make_unique<TCataloguePlug>(*hub_, prompter_, *this);
    description_ = std::make_unique<TDescriptionPlug>(*hub_, *this);
    dialogPlugs_ = std::make_unique<TDialogPlugs>(*hub_, prompter_, *this);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(paintArea_, 1);
    layout->addWidget(controlPanel_);

    for (QWidget* watched : SquaringWidgets()) watched->setMouseTracking(true);
    // One filter for the whole program sees the wheel over every control of
    // this window and the mouse over the widgets that square the paint area.
    qApp->installEventFilter(this);

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popupMenu_->popup(mapToGlobal(at)); });
    connect(hub_, &TOrreryHub::dateShown, this, &TMainWindow::ShowCaption);
    connect(hub_, &TOrreryHub::placementChanged, this, &TMainWindow::ApplyPlacement);
    ShowCaption();
}

TMainWindow::~TMainWindow() {
    qApp->removeEventFilter(this);
    // The secondary windows go before the hub and the pages they talk to.
    dialogPlugs_.reset();
    description_.reset();
    catalogue_.reset();
    monitor_.reset();
}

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
    TMainWindowState& state = hub_->State();
    const auto window = [this](TSecondaryWindow w) { return [this, w] { hub_->RequestWindow(w); }; };
    QAction* open = MakeAction(QStringLiteral("ActOpen"), QStringLiteral("&Open file"), QStringLiteral("open file"),
                               {QKeySequence(Qt::CTRL | Qt::Key_O)}, [this] { OpenDocument(); });
    QAction* save = MakeAction(QStringLiteral("ActSave"), QStringLiteral("&Save file"), QStringLiteral("save file"),
                               {QKeySequence(Qt::CTRL | Qt::Key_S)}, [this] { SaveDocument(); });
    QAction* print =
        MakeAction(QStringLiteral("ActPrint"), QStringLiteral("&Print"), QStringLiteral("print the current plot"),
                   {QKeySequence(Qt::CTRL | Qt::Key_P)}, window(TSecondaryWindow::Print));
    QAction* bitmap = MakeAction(QStringLiteral("ActSaveAsBitmap"), QStringLiteral("Save &as bitmap"),
                                 QStringLiteral("save the current plot as a bitmap file"), {},
                                 window(TSecondaryWindow::SaveAsBitmap));
    QAction* templateFile = MakeAction(QStringLiteral("ActLoadTemplate"), QStringLiteral("Load &template file"),
                                       QStringLiteral("load template file (template.sky)"),
                                       {QKeySequence(Qt::CTRL | Qt::Key_T)}, [&state] { state.LoadTemplate(); });
    QAction* about = MakeAction(QStringLiteral("ActAbout"), QStringLiteral("A&bout"),
                                QStringLiteral("about this program"), {}, [this] { dialogs_.ShowAbout(); });
    QAction* exit = MakeAction(QStringLiteral("ActExit"), QStringLiteral("E&xit"), QStringLiteral("exit program"), {},
                               [this] { close(); });
    MakeAction(QStringLiteral("ActNextTab"), QString(), QString(),
               {QKeySequence(Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::SHIFT | Qt::Key_Backtab)},
               [this] { pageControl_->setCurrentIndex((pageControl_->currentIndex() + 1) % PageCount); });
    MakeAction(QStringLiteral("ActZoomIn"), QString(), QString(),
               {QKeySequence(Qt::ALT | Qt::Key_Up), QKeySequence(Qt::Key_Plus),
                QKeySequence(Qt::KeypadModifier | Qt::Key_Plus)},
               [&state] { state.ZoomIn(); });
    MakeAction(QStringLiteral("ActZoomOut"), QString(), QString(),
               {QKeySequence(Qt::ALT | Qt::Key_Down), QKeySequence(Qt::Key_Minus),
                QKeySequence(Qt::KeypadModifier | Qt::Key_Minus)},
               [&state] { state.ZoomOut(); });
    MakeAction(QStringLiteral("ActRotZ0"), QString(), QString(), {QKeySequence(Qt::CTRL | Qt::Key_Right)},
               [&state] { state.NudgeRotZ(+1); });
    MakeAction(QStringLiteral("ActRotZ1"), QString(), QString(), {QKeySequence(Qt::CTRL | Qt::Key_Left)},
               [&state] { state.NudgeRotZ(-1); });
    MakeAction(QStringLiteral("ActRotX0"), QString(), QString(), {QKeySequence(Qt::CTRL | Qt::Key_Up)},
               [&state] { state.NudgeRotX(+1); });
    MakeAction(QStringLiteral("ActRotX1"), QString(), QString(), {QKeySequence(Qt::CTRL | Qt::Key_Down)},
               [&state] { state.NudgeRotX(-1); });

    // Printing and image export are windows of their own (DialogPlugs.h).
    print->setEnabled(hub_->WindowAvailable(TSecondaryWindow::Print));
    bitmap->setEnabled(hub_->WindowAvailable(TSecondaryWindow::SaveAsBitmap));
    connect(hub_, &TOrreryHub::windowAvailabilityChanged, this, [print, bitmap](TSecondaryWindow w, bool available) {
        if (w == TSecondaryWindow::Print) print->setEnabled(available);
        if (w == TSecondaryWindow::SaveAsBitmap) bitmap->setEnabled(available);
    });

    open->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    save->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    print->setIcon(QIcon::fromTheme(QStringLiteral("document-print"), style()->standardIcon(QStyle::SP_ComputerIcon)));
    bitmap->setIcon(
        QIcon::fromTheme(QStringLiteral("image-x-generic"), style()->standardIcon(QStyle::SP_FileDialogContentsView)));
    about->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    exit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));

    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("ToolBar"));
    toolBar_->setIconSize(QSize(16, 16));
    toolBar_->setContentsMargins(0, 0, 0, 0);
    toolBar_->layout()->setSpacing(0);
    const std::pair<QAction*, const char*> buttons[] = {{open, "TBOpen"},   {save, "TBSave"},
                                                        {print, "TBPrint"}, {bitmap, "TBSaveAsBitmap"},
                                                        {about, "TBAbout"}, {exit, "TBExit"}};
    for (const auto& [action, name] : buttons) {
        toolBar_->addAction(action);
        QWidget* button = toolBar_->widgetForAction(action);
        button->setObjectName(QString::fromLatin1(name));
        button->setAccessibleName(action->toolTip());
    }

    popupMenu_ = new QMenu(this);
    popupMenu_->setObjectName(QStringLiteral("PopupMenu"));
    popupMenu_->addActions({open, save, print, bitmap, templateFile});
    popupMenu_->addSeparator();
    popupMenu_->addAction(about);
}

void TMainWindow::CreateControlPanel() {
    controlPanel_ = new QWidget(this);
    controlPanel_->setObjectName(QStringLiteral("ControlPanel"));
    controlPanel_->setFixedWidth(ControlPanelWidth);
    // The panel is as narrow as the pages were drawn for: its controls use
    // Arial (or its metric twin Liberation Sans) at the 11 pixels of an
    // 8-point font on a 96-dpi screen.
    QFont panelFont(QStringLiteral("Arial"));
    panelFont.setPixelSize(11);
    controlPanel_->setFont(panelFont);

    pageControl_ = new TPageControl(TabWidth, controlPanel_);
    pageControl_->setObjectName(QStringLiteral("PageControl"));
    pageControl_->tabBar()->setElideMode(Qt::ElideNone);
    pageControl_->addTab(MakePage(new TTimePage(*hub_, pageControl_), QStringLiteral("TSTime"), pageControl_),
                         QStringLiteral("&Time"));
    pageControl_->addTab(MakePage(new TViewPage(*hub_, dialogs_, pageControl_), QStringLiteral("TSView"), pageControl_),
                         QStringLiteral("&View"));
    pageControl_->addTab(
        MakePage(new TObjectsPage(*hub_, dialogs_, pageControl_), QStringLiteral("TSObjects"), pageControl_),
        QStringLiteral("&Objects"));
    pageControl_->setCurrentIndex(1);

    auto* layout = new QVBoxLayout(controlPanel_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar_);
    layout->addWidget(pageControl_, 1);
}

void TMainWindow::Start(const std::vector<std::string>& args) {
    TMainWindowState& state = hub_->State();
    state.SetDecimalSeparator(LocaleDecimalSeparator());
    state.Start(args);
    hub_->RefreshControls();
}

void TMainWindow::ApplyPlacement() {
    const TSettings& settings = hub_->State().Settings();
    move(settings.MainLeft, settings.MainTop);
    resize(settings.MainWidth, settings.MainHeight);
    // A page outside the three is ignored.
    if (settings.Page >= 0 && settings.Page < PageCount) pageControl_->setCurrentIndex(settings.Page);
}

void TMainWindow::ShowCaption() {
    setWindowTitle(ToQString(hub_->State().Caption()));
}

std::array<QWidget*, 4> TMainWindow::SquaringWidgets() const {
    return {paintArea_, controlPanel_, pageControl_, pageControl_->tabBar()};
}

void TMainWindow::SquarePaintArea() {
    const TClientSize client{width(), height()};
    const TClientSize square = SquareClientSize(client, ControlPanelWidth);
    if (!(square == client)) resize(square.Width, square.Height);
}

void TMainWindow::OpenDocument() {
    TMainWindowState& state = hub_->State();
    if (const auto name = dialogs_.OpenDocumentName(state.DocumentProposal())) state.OpenDocument(*name);
}

void TMainWindow::SaveDocument() {
    TMainWindowState& state = hub_->State();
    if (const auto name = dialogs_.SaveDocumentName(state.DocumentProposal())) state.SaveDocument(*name);
}

void TMainWindow::closeEvent(QCloseEvent* event) {
    if (!exited_) {
        exited_ = true;
        Guarded([this] {
            TMainWindowState& state = hub_->State();
            state.SetPlacement(x(), y(), width(), height(), pageControl_->currentIndex());
            state.Exit();
        });
    }
    event->accept();
}

namespace {

// The document a drop brings (its first file, when that is a ".sky" file on
// this machine) and the action to answer with: a copy, else a link, never a
// move, which would let the dragging program delete the user's file.
std::optional<std::pair<std::string, Qt::DropAction>> DroppedDocument(const QDropEvent& event) {
    const QList<QUrl> urls = event.mimeData()->urls();
    if (urls.isEmpty() || !urls.front().isLocalFile()) return std::nullopt;
    std::string name = ToStdString(urls.front().toLocalFile());
    if (!IsDroppedDocument(name)) return std::nullopt;
    if (event.possibleActions().testFlag(Qt::CopyAction)) return std::pair(std::move(name), Qt::CopyAction);
    if (event.possibleActions().testFlag(Qt::LinkAction)) return std::pair(std::move(name), Qt::LinkAction);
    return std::nullopt;
}

}  // namespace

void TMainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (const auto dropped = DroppedDocument(*event)) {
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
    Guarded([this, &dropped] { hub_->State().DropFile(dropped->first); });
}

bool TMainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        const auto squaring = SquaringWidgets();
        if (std::find(squaring.begin(), squaring.end(), watched) != squaring.end()) {
            Guarded([this] { SquarePaintArea(); });
        }
        return false;
    }
    if (event->type() == QEvent::Wheel) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || widget->window() != this) return false;
        // Ctrl and the wheel zoom; without Ctrl the wheel does nothing here.
        const auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            const int steps = wheel->angleDelta().y();
            TMainWindowState& state = hub_->State();
            Guarded([&state, steps] {
                if (steps > 0) state.ZoomIn();
                if (steps < 0) state.ZoomOut();
            });
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

int RunMainWindow(int& argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrane"));
    QApplication::setWindowIcon(ProgramIcon());

    TInfoBox info;
    info.show();
    info.repaint();
    QApplication::processEvents();
    // A message of the start (a document that cannot be read) must not lie
    // under the information box.
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &info, [&info](QWindow* focus) {
        if (focus != nullptr && focus != info.windowHandle()) info.hide();
    });

    const std::vector<std::string> args(argv + 1, argv + argc);
    TMainWindow window(TWindowServices(TProgramFolders::Detect(ProgramPath(), UserDataPath())));
    Guarded([&] { window.Start(args); });
    CloseOnTerminationSignals(window);
    window.show();
    info.hide();
    return QApplication::exec();
}

}  // namespace kestrane
