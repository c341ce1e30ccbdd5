/*
 * Turns picture changes into frames, and mouse and keyboard input into commands for the hub. A
 * change passes through RequestFrame, which only marks the buffer; the paint event that follows
 * renders it, copies it and emits framePainted. Press, move and release share pressedAt_ and
 * dragging_, which tell a click from a drag. Hovering leaves its place in hoveredAt_, which the
 * keyboard menu and the hoverDotsReady slot read later. Mouse points and Picture() are in
 * device-independent pixels; the buffer alone is sized in device pixels.
 */
#include "app/qt/PaintArea.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QShortcut>
#include <QToolTip>

#include "app/ViewControls.h"
#include "app/WindowPlacement.h"
#include "app/qt/OrreryHub.h"
#include "engine/ColorScheme.h"
#include "engine/qt/QPainterCanvas.h"
#include "foundation/qt/ErrorBoundary.h"
#include "foundation/qt/QtText.h"

namespace kestrane {

TPaintArea::TPaintArea(TOrreryHub& hub, QWidget* parent) : QWidget(parent), hub_(hub) {
    setObjectName(QStringLiteral("PaintBox"));
    setAccessibleName(QStringLiteral("Picture of the solar system"));
    // Qt then skips clearing the widget before a paint; this holds because paintEvent covers the
    // whole area with the buffer.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves arrive only while a button is held, and hovering would never be
    // seen.
    setMouseTracking(true);
    // A click into the picture takes the focus, so that a date or time
    // being typed is taken (or refused) as its field loses the focus; Tab
    // reaches it too, for the body commands from the keyboard.
    setFocusPolicy(Qt::StrongFocus);
    // The menu key gives the context menu by itself; Shift+F10 as on other desktops.
    auto* menuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this, nullptr, nullptr, Qt::WidgetShortcut);
    menuKey->setObjectName(QStringLiteral("PictureMenuKey"));
    connect(menuKey, &QShortcut::activated, this, [this] {
        // The keyboard reason matters more than the point: MenuBody then ignores the event's
        // position and finds its own.
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, Picture().center(), mapToGlobal(Picture().center()));
        QCoreApplication::sendEvent(this, &menu);
    });
    connect(&hub_, &TOrreryHub::pictureChanged, this, &TPaintArea::RequestFrame);
    // The mouse may rest on a dot that the first answer could not see yet.
    connect(&hub_, &TOrreryHub::hoverDotsReady, this, GuardedSlot([this] {
        if (hoveredAt_ && !dragging_) Hover(hoveredAt_->first, hoveredAt_->second);
    }));
}

void TPaintArea::RequestFrame() {
    // Set in both branches, so an area that is hidden now renders when it is next shown.
    stale_ = true;
    if (isVisible() && !window()->isMinimized()) {
        update();
    } else {
        // Emitted before RequestFrame returns, so a directly connected slot runs inside this call.
        emit framePainted();
    }
}

QRect TPaintArea::Picture() const {
    const TPixelRect square = PictureSquare(width(), height());
    return {square.Left, square.Top, square.Width, square.Height};
}

void TPaintArea::Render() {
    const qreal ratio = devicePixelRatioF();
    // An area of 500 x 400 at a ratio of 1.5 needs 750 x 600 pixels. paintEvent computes the size
    // in the same way; if the two rounded differently, every paint would render again.
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (buffer_.size() != pixels || buffer_.devicePixelRatio() != ratio) {
        buffer_ = QImage(pixels, QImage::Format_RGB32);
        buffer_.setDevicePixelRatio(ratio);
    }
    // Not stale any more even when painting fails: the error box's own
    // paints then show what there is instead of failing again.
    stale_ = false;
    // Fills the whole buffer, so the margins beside the square get the background too and nothing
    // of the last frame stays.
    buffer_.fill(ToQColor(SchemeBackground(2, hub_.Engine().BgColor)));
    hub_.Paint(buffer_, Picture());
}

void TPaintArea::paintEvent(QPaintEvent*) {
    const QSize pixels = (QSizeF(size()) * devicePixelRatioF()).toSize();
    // The size test also catches a move to a screen with another pixel ratio, where the area's own
    // size may stay the same.
    if (stale_ || buffer_.size() != pixels) Guarded([this] { Render(); });
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), buffer_);
    // Ended by hand so that no painter is active on the widget while the slots of framePainted
    // run.
    painter.end();
    emit framePainted();
}

void TPaintArea::resizeEvent(QResizeEvent* event) {
    stale_ = true;
    QWidget::resizeEvent(event);
}

TBodyHit TPaintArea::BodyAt(const QPoint& point) const {
    // A point in the margin gives an empty hit, which tests as false in the callers.
    if (!Picture().contains(point)) return {};
    return hub_.BodyAt(point);
}

void TPaintArea::Hover(const QPoint& point, const QPoint& global) {
    // Kept even when no body is there, because the dots may become ready while the mouse rests.
    hoveredAt_.emplace(point, global);
    const TBodyHit hit = BodyAt(point);
    const TSolarSystem& engine = hub_.Engine();
    const char separator = hub_.State().DecimalSeparator();
    const QString line = ToQString(HoverLine(engine, hit, separator));
    if (hit) {
        QToolTip::showText(global, ToQString(HoverText(engine, hit, separator)), this);
    } else if (!hovered_.isEmpty()) {
        QToolTip::hideText();
    }
    // The tip follows every move over a body, but the signal goes out only when the text differs.
    if (line != hovered_) {
        hovered_ = line;
        emit bodyHovered(line);
    }
}

void TPaintArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    pressedAt_ = event->position().toPoint();
    const TSolarSystem& engine = hub_.Engine();
    // A 3D drag is always reckoned from this start and the whole distance moved, so rounding does
    // not add up from move to move.
    pressedRotation_ = {RotPosition(engine.RotX()), RotPosition(engine.RotZ())};
    dragging_ = false;
}

void TPaintArea::mouseMoveEvent(QMouseEvent* event) {
    Guarded([&] {
        const QPoint point = event->position().toPoint();
        // Also hovers when a press is remembered but the button is no longer down.
        if (!pressedAt_ || !(event->buttons() & Qt::LeftButton)) {
            Hover(point, event->globalPosition().toPoint());
            return;
        }
        const QPoint moved = point - *pressedAt_;
        // With a start distance of 10, a move of 6 across and 3 down (9) is still a click, and 6
        // and 4 (10) begins a drag. Once begun, it stays a drag even if the mouse comes back to
        // the start.
        if (!dragging_ && moved.manhattanLength() < QApplication::startDragDistance()) return;
        // The first step counts from the press, so the distance spent reaching the threshold is
        // not lost to the pan.
        if (!dragging_) draggedTo_ = *pressedAt_;
        dragging_ = true;
        QToolTip::hideText();
        // The plane views follow the mouse; the 3D view turns.
        if (hub_.Engine().Plane() != TPlane::D3) {
            const QPoint step = point - draggedTo_;
            draggedTo_ = point;
            const QRect picture = Picture();
            // An empty picture would mean dividing by zero below.
            if (picture.isEmpty() || step.isNull()) return;
            // The pan is passed as a share of the picture: 30 pixels in a picture 600 wide are
            // 0.05, whatever the window's size.
            hub_.State().PanPicture(static_cast<double>(step.x()) / picture.width(),
                                    static_cast<double>(step.y()) / picture.height());
            return;
        }
        const TViewRotation turned = DraggedRotation(pressedRotation_, moved.x(), moved.y());
        TMainWindowState& state = hub_.State();
        // An axis whose position did not change is not set again.
        if (turned.X != RotPosition(hub_.Engine().RotX())) state.SetRotX(turned.X);
        if (turned.Z != RotPosition(hub_.Engine().RotZ())) state.SetRotZ(turned.Z);
    });
}

void TPaintArea::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    // Read before the two resets below, which come ahead of the guarded call so that the press is
    // forgotten even if that call fails.
    const bool click = pressedAt_ && !dragging_;
    pressedAt_.reset();
    dragging_ = false;
    if (!click) return;
    Guarded([&] {
        // A click chooses the body for the monitor.
        const TBodyHit hit = BodyAt(event->position().toPoint());
        if (hit && !hit.Name.empty()) hub_.ChooseMinorBody(ToQString(hit.Name));
    });
}

// Qt sends press, release, double click, release. The first release has thus already chosen the
// body for the monitor; the second finds no pressedAt_, since this handler sets none, and does
// nothing.
void TPaintArea::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(event);
    Guarded([&] {
        const TBodyHit hit = BodyAt(event->position().toPoint());
        if (hit.CenterBody >= 0) hub_.State().SetCenterObject(hit.CenterBody);
    });
}

TBodyHit TPaintArea::MenuBody(const QContextMenuEvent& event, QPoint& at) const {
    at = event.pos();
    if (event.reason() != QContextMenuEvent::Keyboard) return BodyAt(at);
    // From the keyboard: the body under the mouse, else the centre of the view.
    if (hoveredAt_) {
        at = hoveredAt_->first;
        // No body at the resting place: the search goes on, and `at` is replaced by the picture's
        // centre.
        if (TBodyHit hit = BodyAt(at)) return hit;
    }
    const TSolarSystem& engine = hub_.Engine();
    const TPlanet* planet = engine.Planet(engine.CenterObject());
    at = Picture().center();
    // A centre object for which the engine has no planet is offered as the Sun.
    if (planet == nullptr) return {THitKind::Sun, "Sun", TVector3{}, SunCenter, 0};
    return {THitKind::Planet, planet->Name, planet->Position, engine.CenterObject(), 0};
}

void TPaintArea::contextMenuEvent(QContextMenuEvent* event) {
    QPoint at;
    const TBodyHit hit = MenuBody(*event, at);
    if (!hit || hit.Name.empty()) {
        // The window's own context menu.
        event->ignore();
        return;
    }
    // Shown without waiting, so that the picture goes on (an animation runs).
    auto* menu = new QMenu(this);
    // popup returns at once, so the menu must outlive this method and delete itself. For the same
    // reason the slots below capture copies of the name and body, not references to `hit`.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("BodyMenu"));
    menu->setAccessibleName(ToQString(hit.Name));
    const QString name = ToQString(hit.Name);
    QAction* monitor = menu->addAction(QStringLiteral("&Monitor"));
    monitor->setObjectName(QStringLiteral("ActBodyMonitor"));
    monitor->setEnabled(hub_.WindowAvailable(TSecondaryWindow::Monitor));
    connect(monitor, &QAction::triggered, this, GuardedSlot([this, name] {
                hub_.RequestWindowShown(TSecondaryWindow::Monitor, true);
                hub_.ChooseMinorBody(name);
            }));
    if (hit.CenterBody >= 0) {
        QAction* centre = menu->addAction(QStringLiteral("&Centre on"));
        centre->setObjectName(QStringLiteral("ActBodyCentre"));
        connect(centre, &QAction::triggered, this,
                GuardedSlot([this, body = hit.CenterBody] { hub_.State().SetCenterObject(body); }));
    }
    if (hub_.Engine().CanTrack(hit.Name)) {
        QAction* track = menu->addAction(QStringLiteral("&Track"));
        track->setObjectName(QStringLiteral("ActBodyTrack"));
        track->setCheckable(true);
        // The tick shows the state at opening; the slot toggles the state itself and does not read
        // the action's tick.
        track->setChecked(hub_.State().HasTrack(hit.Name));
        connect(track, &QAction::triggered, this,
                GuardedSlot([this, body = hit.Name] { hub_.State().ToggleTrack(body); }));
    }
    if (hit.Kind == THitKind::MinorBody) {
        QAction* remove = menu->addAction(QStringLiteral("&Remove"));
        remove->setObjectName(QStringLiteral("ActBodyRemove"));
        remove->setEnabled(hub_.WindowAvailable(TSecondaryWindow::Selection));
        connect(remove, &QAction::triggered, this,
                GuardedSlot([this, name] { hub_.State().RemoveMinorBody(ToStdString(name)); }));
    }
    menu->popup(event->reason() == QContextMenuEvent::Keyboard ? mapToGlobal(at) : event->globalPos());
    // From the keyboard the first command is ready for Enter.
    if (event->reason() == QContextMenuEvent::Keyboard) menu->setActiveAction(menu->actions().value(0));
    event->accept();
}

void TPaintArea::leaveEvent(QEvent* event) {
    // From here the keyboard menu falls back to the centre of the view, and hoverDotsReady has no
    // place to hover again.
    hoveredAt_.reset();
    if (!hovered_.isEmpty()) {
        hovered_.clear();
        emit bodyHovered(QString());
    }
    QWidget::leaveEvent(event);
}

}  // namespace kestrane
