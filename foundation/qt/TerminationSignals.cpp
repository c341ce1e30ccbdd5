#include "foundation/qt/TerminationSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QWidget>

#include "foundation/qt/QtPrompter.h"

namespace kestrane {

namespace {

// The pipe through which a termination signal reaches the event loop; a
// signal handler may do nothing more than write to it.
int terminationPipe[2] = {-1, -1};

void OnTerminationSignal(int) {
    // The first signal arms the last resort; both calls are safe in a handler.
    static volatile sig_atomic_t armed = 0;
    if (armed == 0) {
        armed = 1;
        ::alarm(TerminationGraceSeconds);
    }
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(terminationPipe[1], &byte, 1);
}

}  // namespace

void EndTerminationGrace() {
    ::alarm(0);
}

void EndOnTermination(QWidget& window) {
    TQtPrompter::SetQuiet(true);
    // A box or dialog waits in an event loop of its own; each is closed
    // before the window, which then saves without being asked anything.
    for (int open = 0; open < 100; ++open) {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) break;
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
        if (modal->isVisible()) modal->hide();
    }
    window.close();
    // Every running event loop ends, the modal ones on the way out included.
    QCoreApplication::exit(0);
}

void CloseOnTerminationSignals(QWidget& window) {
    OnTerminationSignals(window, [&window] { EndOnTermination(window); });
}

void OnTerminationSignals(QObject& context, std::function<void()> act) {
    if (::pipe2(terminationPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(terminationPipe[0], QSocketNotifier::Read, &context);
    QObject::connect(notifier, &QSocketNotifier::activated, &context, [act = std::move(act)] {
        char byte = 0;
        while (::read(terminationPipe[0], &byte, 1) > 0) {
        }
        act();
    });
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

}  // namespace kestrane
