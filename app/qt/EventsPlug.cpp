/*
 * Ties the Events window to the orrery by three callbacks that ask the hub afresh at each call.
 * They hold the hub by reference, so they may run only while it lives.
 */
#include "app/qt/EventsPlug.h"

#include "app/qt/OrreryHub.h"
#include "events/qt/EventsForm.h"
#include "foundation/DatesAndTimes.h"

namespace kestrane {

TEventsForm* MakeEventsWindow(TOrreryHub& hub, QWidget& owner) {
    TEventsHost host;
    host.MinorBodies = [&hub] {
        std::vector<TEventBody> bodies;
        for (const auto& body : hub.Engine().AsteroidsList) bodies.push_back(MinorBody(body->Name, body->Elements));
        return bodies;
    };
    host.CurrentJD = [&hub] { return DateRecToJD(hub.State().CurrentDate()); };
    host.ShowDate = [&hub](Extended jd) { hub.State().ShowDate(JDToDateRec(0, jd)); };
    return new TEventsForm(std::move(host), &owner);
}

void ShowEventsWindow(TEventsForm*& window, TOrreryHub& hub, QWidget& owner) {
    if (window == nullptr) window = MakeEventsWindow(hub, owner);
    // Done at every showing, as the scene may have changed since the last one.
    window->RefreshBodies();
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace kestrane
