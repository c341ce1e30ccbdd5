#include "app/qt/PaintArea.h"

#include <QPainter>
#include <QResizeEvent>

#include "app/qt/OrreryHub.h"
#include "foundation/qt/ErrorBoundary.h"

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
    buffer_.fill(Qt::black);
    hub_.Paint(buffer_);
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

}  // namespace kestrane
