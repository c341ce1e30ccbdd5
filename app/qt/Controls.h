#pragma once
// Small controls of the main window that Qt has no ready form of: the colour
// swatch, the spin button of the date and the 46-pixel tabs of the pages.

#include <QFrame>
#include <QTabBar>
#include <QTabWidget>

#include "engine/Canvas.h"

class QToolButton;

namespace kestrane {

// A rectangle filled with a colour; a mouse press (or Space or Enter while
// it has the focus) asks for another colour.
class TColorSwatch : public QFrame {
    Q_OBJECT
public:
    // `hint` is the tool tip and the accessible name.
    TColorSwatch(const QString& objectName, const QString& hint, QWidget* parent = nullptr);
    void SetColor(TColor color);
    TColor Color() const { return color_; }
    QSize sizeHint() const override { return {22, 16}; }

signals:
    void pressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TColor color_ = clBlack;
};

// Two arrow buttons above each other; held down, an arrow repeats after
// 400 ms and then every 100 ms. The Up and Down keys work as the arrows
// while the control has the focus.
class TSpinButton : public QWidget {
    Q_OBJECT
public:
    TSpinButton(const QString& objectName, const QString& hint, QWidget* parent = nullptr);
    QToolButton* UpArrow() const { return up_; }
    QToolButton* DownArrow() const { return down_; }

signals:
    void up();
    void down();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QToolButton* up_;
    QToolButton* down_;
};

// Tabs of a fixed width, lit while the mouse is over them.
class TFixedWidthTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit TFixedWidthTabBar(int tabWidth, QWidget* parent = nullptr);

protected:
    QSize tabSizeHint(int index) const override;
    // The style's tab shapes with the caption centred across the whole tab:
    // the styles' own text margins do not leave room for "Objects" in 46 pixels.
    void paintEvent(QPaintEvent* event) override;

private:
    int tabWidth_;
};

// A page control whose tabs have a fixed width.
class TPageControl : public QTabWidget {
    Q_OBJECT
public:
    TPageControl(int tabWidth, QWidget* parent = nullptr);
};

}  // namespace kestrane
