#pragma once
// The paint area: the engine paints into a back buffer of the area's size in
// device pixels (sharp on high-density screens) and paintEvent only copies
// it to the screen. A change marks the buffer stale; the next paint renders
// it once, however many changes came before.

#include <QImage>
#include <QWidget>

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

signals:
    // A paint has finished (the next animation tick may be armed).
    void framePainted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Render();

    TOrreryHub& hub_;
    QImage buffer_;
    bool stale_ = true;
};

}  // namespace kestrane
