/*
 * Tells a deliberate hide from the passing one that a change of window flags causes: SetStayOnTop
 * raises changingFlags_ while it sets the flag, and hideEvent emits nothing meanwhile.
 */
#include "foundation/qt/CompanionForm.h"

#include <QHideEvent>

namespace kestrane {

TCompanionForm::TCompanionForm(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {}

void TCompanionForm::SetStayOnTop(bool on) {
    if (on == StayOnTop()) return;
    const bool visible = isVisible();
    changingFlags_ = visible;
    setWindowFlag(Qt::WindowStaysOnTopHint, on);  // hides the window
    changingFlags_ = false;
    // The window would otherwise stay hidden.
    if (visible) show();
}

bool TCompanionForm::StayOnTop() const {
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void TCompanionForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous() && !changingFlags_) emit hidden();
}

}  // namespace kestrane
