/*
 * Implements the colour swatch, the two-arrow spin button and the fixed-width tabs. Mouse and
 * keyboard input end in the same signals, pressed for the swatch and up or down for the spin
 * button, and the owner does the actual work. The tab bar takes its height from the style but sets
 * its own width and draws its own captions.
 */
#include "app/qt/Controls.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "engine/qt/QPainterCanvas.h"

namespace kestrane {

namespace {

constexpr int RepeatDelayMs = 400;
constexpr int RepeatIntervalMs = 100;

QToolButton* MakeArrow(Qt::ArrowType arrow, const QString& name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    // While the arrow is held, Qt emits clicked again at each repeat, so the spin button needs no
    // timer of its own.
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(RepeatDelayMs);
    button->setAutoRepeatInterval(RepeatIntervalMs);
    // The arrows take no focus; it stays with the spin button, whose keyPressEvent handles the Up
    // and Down keys.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(16, 11);
    return button;
}

}  // namespace

TColorSwatch::TColorSwatch(const QString& objectName, const QString& hint, QWidget* parent) : QFrame(parent) {
    setObjectName(objectName);
    setToolTip(hint);
    setAccessibleName(hint);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

void TColorSwatch::SetColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    update();
}

void TColorSwatch::paintEvent(QPaintEvent* event) {
    {
        // The inner block ends this painter before QFrame::paintEvent opens its own, as a widget
        // may have one active painter at a time.
        QPainter painter(this);
        painter.fillRect(contentsRect(), ToQColor(color_));
    }
    QFrame::paintEvent(event);
}

void TColorSwatch::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit pressed();
}

void TColorSwatch::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit pressed();
        // The key is used up here; passed on, Enter could also reach the parent window.
        return;
    }
    QFrame::keyPressEvent(event);
}

TSpinButton::TSpinButton(const QString& objectName, const QString& hint, QWidget* parent) : QWidget(parent) {
    setObjectName(objectName);
    setToolTip(hint);
    setAccessibleName(hint);
    setFocusPolicy(Qt::TabFocus);
    up_ = MakeArrow(Qt::UpArrow, objectName + "Up", this);
    down_ = MakeArrow(Qt::DownArrow, objectName + "Down", this);
    up_->setAccessibleName(QStringLiteral("time forward"));
    down_->setAccessibleName(QStringLiteral("time backward"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, &TSpinButton::up);
    connect(down_, &QToolButton::clicked, this, &TSpinButton::down);
}

void TSpinButton::keyPressEvent(QKeyEvent* event) {
    // Up or Down together with Shift or Ctrl goes to the base class, which leaves it to the
    // parent.
    if (event->key() == Qt::Key_Up && event->modifiers() == Qt::NoModifier) {
        emit up();
    } else if (event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier) {
        emit down();
    } else {
        QWidget::keyPressEvent(event);
    }
}

TFixedWidthTabBar::TFixedWidthTabBar(int tabWidth, QWidget* parent) : QTabBar(parent), tabWidth_(tabWidth) {
    setAttribute(Qt::WA_Hover);
    setExpanding(false);
    setUsesScrollButtons(false);
}

QSize TFixedWidthTabBar::tabSizeHint(int index) const {
    return {tabWidth_, QTabBar::tabSizeHint(index).height()};
}

void TFixedWidthTabBar::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    // The current tab last, so that its shape lies over its neighbours.
    QList<int> order;
    // With three tabs and tab 1 current, the drawing order is 0, 2, 1.
    for (int i = 0; i < count(); ++i) {
        if (i != currentIndex()) order.append(i);
    }
    // currentIndex is -1 when the bar has no tabs, and nothing is drawn then.
    if (currentIndex() >= 0) order.append(currentIndex());
    for (const int i : order) {
        QStyleOptionTab tab;
        initStyleOption(&tab, i);
        painter.drawControl(QStyle::CE_TabBarTabShape, tab);
        painter.drawItemText(tab.rect, Qt::AlignCenter | Qt::TextShowMnemonic, tab.palette,
                             tab.state & QStyle::State_Enabled, tab.text, QPalette::WindowText);
    }
}

TPageControl::TPageControl(int tabWidth, QWidget* parent) : QTabWidget(parent) {
    // Qt wants the tab bar replaced before the first page is added, which the constructor
    // guarantees.
    setTabBar(new TFixedWidthTabBar(tabWidth, this));
}

}  // namespace kestrane
