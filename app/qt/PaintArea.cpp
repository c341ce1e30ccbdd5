#include "app/qt/PaintArea.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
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
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // A click into the picture takes the focus, so that a date or time
    // being typed is taken (or refused) as its field loses the focus.
    setFocusPolicy(Qt::ClickFocus);
    connect(&hub_, &TOrreryHub::pictureChanged, this, &TPaintArea::RequestFrame);
}

void TPaintArea::RequestFrame() {
    stale_ = true;
    if (isVisible() && !window()->isMinimized()) {
        update();
    } else {
        emit framePainted();
    }
}

QRect TPaintArea::Picture() const {
    const TPixelRect square = PictureSquare(width(), height());
    return {square.Left, square.Top, square.Width, square.Height};
}

void TPaintArea::Render() {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (buffer_.size() != pixels || buffer_.devicePixelRatio() != ratio) {
        buffer_ = QImage(pixels, QImage::Format_RGB32);
        buffer_.setDevicePixelRatio(ratio);
    }
    // Not stale any more even when painting fails: the error box's own
    // paints then show what there is instead of failing again.
    stale_ = false;
    buffer_.fill(ToQColor(SchemeBackground(2, hub_.Engine().BgColor)));
    hub_.Paint(buffer_, Picture());
}

void TPaintArea::paintEvent(QPaintEvent*) {
    const QSize pixels = (QSizeF(size()) * devicePixelRatioF()).toSize();
    if (stale_ || buffer_.size() != pixels) Guarded([this] { Render(); });
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), buffer_);
    painter.end();
    emit framePainted();
}

void TPaintArea::resizeEvent(QResizeEvent* event) {
    stale_ = true;
    QWidget::resizeEvent(event);
}

TBodyHit TPaintArea::BodyAt(const QPoint& point) const {
    if (!Picture().contains(point)) return {};
    return hub_.BodyAt(point);
}

void TPaintArea::Hover(const QPoint& point, const QPoint& global) {
    const TBodyHit hit = BodyAt(point);
    const TSolarSystem& engine = hub_.Engine();
    const char separator = hub_.State().DecimalSeparator();
    const QString line = ToQString(HoverLine(engine, hit, separator));
    if (hit) {
        QToolTip::showText(global, ToQString(HoverText(engine, hit, separator)), this);
    } else if (!hovered_.isEmpty()) {
        QToolTip::hideText();
    }
    if (line != hovered_) {
        hovered_ = line;
        emit bodyHovered(line);
    }
}

void TPaintArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    pressedAt_ = event->position().toPoint();
    const TSolarSystem& engine = hub_.Engine();
    pressedRotation_ = {RotPosition(engine.RotX()), RotPosition(engine.RotZ())};
    dragging_ = false;
}

void TPaintArea::mouseMoveEvent(QMouseEvent* event) {
    Guarded([&] {
        const QPoint point = event->position().toPoint();
        if (!pressedAt_ || !(event->buttons() & Qt::LeftButton)) {
            Hover(point, event->globalPosition().toPoint());
            return;
        }
        const QPoint moved = point - *pressedAt_;
        if (!dragging_ && moved.manhattanLength() < QApplication::startDragDistance()) return;
        dragging_ = true;
        QToolTip::hideText();
        // Only the 3D view turns; the plane views stay as they are.
        if (hub_.Engine().Plane() != TPlane::D3) return;
        const TViewRotation turned = DraggedRotation(pressedRotation_, moved.x(), moved.y());
        TMainWindowState& state = hub_.State();
        if (turned.X != RotPosition(hub_.Engine().RotX())) state.SetRotX(turned.X);
        if (turned.Z != RotPosition(hub_.Engine().RotZ())) state.SetRotZ(turned.Z);
    });
}

void TPaintArea::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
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

void TPaintArea::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(event);
    Guarded([&] {
        const TBodyHit hit = BodyAt(event->position().toPoint());
        if (hit.CenterBody >= 0) hub_.State().SetCenterObject(hit.CenterBody);
    });
}

void TPaintArea::contextMenuEvent(QContextMenuEvent* event) {
    const TBodyHit hit = BodyAt(event->pos());
    if (!hit || hit.Name.empty()) {
        // The window's own context menu.
        event->ignore();
        return;
    }
    // Shown without waiting, so that the picture goes on (an animation runs).
    auto* menu = new QMenu(this);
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
    if (hit.Kind == THitKind::MinorBody) {
        QAction* remove = menu->addAction(QStringLiteral("&Remove"));
        remove->setObjectName(QStringLiteral("ActBodyRemove"));
        remove->setEnabled(hub_.WindowAvailable(TSecondaryWindow::Selection));
        connect(remove, &QAction::triggered, this,
                GuardedSlot([this, name] { hub_.State().RemoveMinorBody(ToStdString(name)); }));
    }
    menu->popup(event->globalPos());
    event->accept();
}

void TPaintArea::leaveEvent(QEvent* event) {
    if (!hovered_.isEmpty()) {
        hovered_.clear();
        emit bodyHovered(QString());
    }
    QWidget::leaveEvent(event);
}

}  // namespace kestrane
