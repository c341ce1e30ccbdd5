#pragma once
// Closing a program's window on a termination signal.

#include <functional>

class QObject;
class QWidget;

namespace kestrane {

// SIGTERM (logout, shutdown, kill), SIGINT and SIGHUP close `window` as its
// close box does, so that what the window saves on closing is saved. Call
// once per program, for its one main window, after QApplication exists.
void CloseOnTerminationSignals(QWidget& window);

// The same signals call `act` on the event loop instead, for a window that
// closes differently when no one is there to answer. `context` owns the
// connection.
void OnTerminationSignals(QObject& context, std::function<void()> act);

}  // namespace kestrane
