/*
 * Switches a window's stay-on-top flag without announcing the hide this brings, and emits Hidden
 * for other hides that do not come from the window system.
 */
#include "foundation/qt/CompanionWindow.h"

#include <QHideEvent>

namespace kestrane {

TCompanionWindow::TCompanionWindow(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {}

void TCompanionWindow::SetStayOnTop(bool on) {
    if (on == StayOnTop()) return;
    // Read before the flag changes, since afterwards the window is hidden either way.
    const bool visible = isVisible();
    changingFlags_ = visible;
    setWindowFlag(Qt::WindowStaysOnTopHint, on);  // hides the window
    changingFlags_ = false;
    if (visible) show();
}

bool TCompanionWindow::StayOnTop() const {
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void TCompanionWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous() && !changingFlags_) emit Hidden();
}

}  // namespace kestrane
