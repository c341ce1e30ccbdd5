#pragma once
// Closing a program's window on a termination signal.

class QWidget;

namespace kestrane {

// SIGTERM (logout, shutdown, kill), SIGINT and SIGHUP close `window` as its
// close box does, so that what the window saves on closing is saved. Call
// once per program, for its one main window, after QApplication exists.
void CloseOnTerminationSignals(QWidget& window);

}  // namespace kestrane
