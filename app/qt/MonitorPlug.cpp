/*
 * Ties the monitor form to the hub and the state. Signals run both ways: a minor body chosen at
 * the hub is chosen in the form, and the form's show requests become the hub's view. Once plugged
 * in, the object passes settings, documents and scene changes on to the form.
 */
#include "app/qt/MonitorPlug.h"

#include "app/qt/OrreryHub.h"
#include "foundation/qt/ErrorBoundary.h"
#include "foundation/qt/QtText.h"
#include "windows/qt/MonitorForm.h"

namespace kestrane {

TMonitorPlug::TMonitorPlug(TOrreryHub& hub, QWidget& owner) : hub_(hub), form_(new TMonitorForm(&owner)) {
    hub_.BindCompanion(TSecondaryWindow::Monitor, *form_, *this);
    connect(&hub_, &TOrreryHub::minorBodyChosen, this,
            GuardedSlot([this](const QString& name) { form_->Choose(name); }));
    connect(form_, &TMonitorForm::showRequested, this,
            GuardedSlot([this](const TMonitorTable::TShowView& view) { hub_.ShowBody(view.CenterObject, view.Dim); }));
    hub_.State().Plug(*this);
    hub_.SetWindowAvailable(TSecondaryWindow::Monitor, true);
}

TMonitorPlug::~TMonitorPlug() {
    // Unplugged first, so the state no longer holds this object while its form is being destroyed.
    hub_.State().Unplug(*this);
    // The window goes first, without telling a main window that is going too.
    form_->disconnect(this);
    // The form is also its owner's child; deleting it here takes it off the owner's child list, so
    // Qt won't delete it again.
    delete form_;
}

void TMonitorPlug::SetShown(bool shown) {
    hub_.ShowCompanion(TSecondaryWindow::Monitor, *form_, shown);
}

void TMonitorPlug::ApplySettings(const TSettings& settings) {
    form_->move(settings.MonitorLeft, settings.MonitorTop);
    form_->SetStayOnTop(settings.MonitorStayOnTop);
    hub_.WindowStaysOnTop(TSecondaryWindow::Monitor, form_->StayOnTop());
}

void TMonitorPlug::CollectSettings(TSettings& settings) const {
    settings.MonitorLeft = form_->x();
    settings.MonitorTop = form_->y();
    settings.MonitorStayOnTop = form_->StayOnTop();
}

void TMonitorPlug::ApplyDocument(const TDocument& document, TDocumentVersion) {
    const TWindowBlock& w = document.Window;
    // Without stored geometry the window stays where it is.
    if (w.HasGeometry) form_->move(w.MonitorLeft, w.MonitorTop);
    // Refreshed before choosing, so the name meets the new scene's bodies.
    form_->Refresh(hub_.Engine());
    form_->Choose(ToQString(w.MonitorBody));
    // Shown with its body.
    SetShown(w.MonitorVisible);
}

void TMonitorPlug::CollectDocument(TDocument& document) const {
    document.Window.MonitorVisible = form_->isVisible();
    document.Window.MonitorBody = ToStdString(form_->ChosenText());
}

void TMonitorPlug::SceneChanged(const TSolarSystem& engine) {
    form_->Refresh(engine);
}

}  // namespace kestrane
