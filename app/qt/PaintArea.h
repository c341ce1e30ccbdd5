#pragma once
// The paint area: the engine paints into a back buffer of the area's size in
// device pixels (sharp on high-density screens) and paintEvent only copies
// it to the screen. A change marks the buffer stale; the next paint renders
// it once, however many changes came before. The picture is the largest
// square the area holds, centred, the rest in the background colour, so a
// resized or maximised window shows it square at once.

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <optional>
#include <utility>

#include "app/PictureMouse.h"

namespace kestrane {

class TOrreryHub;

class TPaintArea : public QWidget {
    Q_OBJECT
public:
    explicit TPaintArea(TOrreryHub& hub, QWidget* parent = nullptr);

    // The picture must be painted again. When the area cannot be painted now
    // (hidden, minimised), framePainted comes at once so that an animation
    // goes on; the picture is painted when the area shows again.
    void RequestFrame();
    // The last picture, in device pixels, with the device-pixel ratio set.
    const QImage& BackBuffer() const { return buffer_; }
    // The square of the picture in the area, device-independent pixels.
    QRect Picture() const;

    // The body under a point of the area (none outside the picture).
    TBodyHit BodyAt(const QPoint& point) const;

signals:
    // A paint has finished (the next animation tick may be armed).
    void framePainted();
    // The mouse came over a body or left it: its line for the status bar, or empty.
    void bodyHovered(const QString& line);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The mouse in the picture: hovering names the body under it (tool tip
    // and bodyHovered); a click chooses it for the monitor; a double click
    // centres the view on it when it can be a centre; dragging turns the 3D
    // view and pans the plane views; the right button (or the menu key,
    // Shift+F10, for the body under the mouse or else the centre of the
    // view) offers the body's commands.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Render();
    void Hover(const QPoint& point, const QPoint& global);
    // The body whose commands a context menu offers, and the point of the
    // area to show the menu at when it came from the keyboard.
    TBodyHit MenuBody(const QContextMenuEvent& event, QPoint& at) const;

    TOrreryHub& hub_;
    QImage buffer_;
    bool stale_ = true;
    // The press of a drag and the rotation it started from; a drag begins
    // once the mouse moved a few pixels. A plane view is panned as far as
    // the mouse moved since draggedTo_.
    std::optional<QPoint> pressedAt_;
    TViewRotation pressedRotation_{0, 0};
    QPoint draggedTo_;
    bool dragging_ = false;
    QString hovered_;
    // Where the mouse last hovered, in the area and on the screen.
    std::optional<std::pair<QPoint, QPoint>> hoveredAt_;
};

}  // namespace kestrane
