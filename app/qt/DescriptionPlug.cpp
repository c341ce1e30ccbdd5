/*
 * Ties the description window to the hub and to the main window's state, which pass settings and
 * documents through it. Applying a document empties and hides the window, sets its place, colour
 * and text, and shows it last. Showing and hiding go through the hub.
 */
#include "app/qt/DescriptionPlug.h"

#include <QAction>

#include "app/qt/DescriptionForm.h"
#include "app/qt/OrreryHub.h"

namespace kestrane {

TDescriptionPlug::TDescriptionPlug(TOrreryHub& hub, QWidget& owner) : hub_(hub), form_(new TDescriptionForm(&owner)) {
    hub_.BindCompanion(TSecondaryWindow::Description, *form_, *this);
    // Opening and saving (Ctrl+O, Ctrl+S) work as in the main window while
    // the description has the focus: its window shares those actions.
    for (const char* name : {"ActOpen", "ActSave"}) {
        // Looks among the owner's direct children; a name not found there is skipped, and its
        // shortcut then does not work in this window.
        if (auto* action = owner.findChild<QAction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly)) {
            form_->addAction(action);
        }
    }
    hub_.State().Plug(*this);
    hub_.SetWindowAvailable(TSecondaryWindow::Description, true);
}

TDescriptionPlug::~TDescriptionPlug() {
    hub_.State().Unplug(*this);
    // The window goes first, without telling a main window that is going too.
    form_->disconnect(this);
    delete form_;
}

void TDescriptionPlug::SetShown(bool shown) {
    hub_.ShowCompanion(TSecondaryWindow::Description, *form_, shown);
}

void TDescriptionPlug::ApplySettings(const TSettings& s) {
    form_->setGeometry(s.DescriptionLeft, s.DescriptionTop, s.DescriptionWidth, s.DescriptionHeight);
    form_->SetStayOnTop(s.DescriptionStayOnTop);
    // Passes on what the form reports after the change, not the value from the settings.
    hub_.WindowStaysOnTop(TSecondaryWindow::Description, form_->StayOnTop());
}

void TDescriptionPlug::CollectSettings(TSettings& s) const {
    // geometry leaves out the window frame, just as setGeometry does, so the place does not drift
    // between one start and the next.
    const QRect place = form_->geometry();
    s.DescriptionLeft = place.left();
    s.DescriptionTop = place.top();
    s.DescriptionWidth = place.width();
    s.DescriptionHeight = place.height();
    s.DescriptionStayOnTop = form_->StayOnTop();
}

void TDescriptionPlug::ApplyDocument(const TDocument& document, TDocumentVersion) {
    const TWindowBlock& w = document.Window;
    form_->ClearAndHide();
    // A document without geometry leaves the window where it is.
    if (w.HasGeometry) {
        form_->setGeometry(w.Description.Left, w.Description.Top, w.Description.Width, w.Description.Height);
    }
    form_->SetBackgroundColor(w.DescriptionColor);
    form_->SetDescriptionLines(document.Description);
    // Shown with its text.
    SetShown(w.DescriptionVisible);
}

void TDescriptionPlug::CollectDocument(TDocument& document) const {
    document.Description = form_->DescriptionLines();
    document.Window.DescriptionColor = form_->BackgroundColor();
    document.Window.DescriptionVisible = form_->isVisible();
}

}  // namespace kestrane
