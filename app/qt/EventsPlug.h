#pragma once
// The Events window in the running orrery: it lists the scene's named minor
// bodies, starts from the main window's date, and a double-click on an event
// sets the main window to the event's date (one call into its state).

#include <QWidget>

namespace kestrane {

class TEventsForm;
class TOrreryHub;

// The window, a child of `owner` (the main window), not yet shown.
TEventsForm* MakeEventsWindow(TOrreryHub& hub, QWidget& owner);

// Shows the window (made on first use) with the scene's current bodies.
void ShowEventsWindow(TEventsForm*& window, TOrreryHub& hub, QWidget& owner);

}  // namespace kestrane
