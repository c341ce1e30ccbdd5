#pragma once
// Ending a program's window on a termination signal.

#include <functional>

class QObject;
class QWidget;

namespace kestrane {

// SIGTERM (logout, shutdown, kill), SIGINT and SIGHUP end the program through
// EndOnTermination, so that what the window saves on closing is saved. Should
// that not end the program within TerminationGraceSeconds (a step that
// hangs), the signal's alarm ends it. Call once per program, for its one main
// window, after QApplication exists.
void CloseOnTerminationSignals(QWidget& window);

// The same signals (and the same last resort) call `act` on the event loop
// instead, for a window that closes differently when no one is there to answer. `context` owns the
// connection.
void OnTerminationSignals(QObject& context, std::function<void()> act);

inline constexpr unsigned TerminationGraceSeconds = 10;

// Called when the program's event loop has returned: what remains of the end
// waits for no person, and the last resort is no longer needed.
void EndTerminationGrace();

// The end on a termination signal, whatever is open: the program's message
// boxes stop waiting for a person (TQtPrompter::SetQuiet), every modal
// dialog or box is closed, the window is closed as its close box does, and
// every event loop is told to end.
void EndOnTermination(QWidget& window);

}  // namespace kestrane
