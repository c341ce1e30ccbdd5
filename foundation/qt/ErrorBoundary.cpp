/*
 * Runs a function, catches whatever it throws and passes the message to one process-wide prompter,
 * at once or from the event loop.
 */
#include "foundation/qt/ErrorBoundary.h"

#include <QCoreApplication>
#include <QTimer>
#include <exception>
#include <string>

#include "foundation/qt/QtPrompter.h"

namespace kestrane {

namespace {

TPrompter* installed = nullptr;

}  // namespace

void SetErrorPrompter(TPrompter* prompter) {
    // Not owned: the prompter must live until another one or nullptr replaces it.
    installed = prompter;
}

TPrompter& ErrorPrompter() {
    static TQtPrompter messageBoxes;
    return installed ? *installed : messageBoxes;
}

namespace {

// The message of the exception being handled.
std::string CurrentMessage() {
    // Must run inside a catch block; a bare throw with no exception being handled ends the
    // program.
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error.";
    }
}

}  // namespace

bool Guarded(const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (...) {
        ErrorPrompter().Error(CurrentMessage());
    }
    return false;
}

bool GuardedReportingLater(const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (...) {
        std::string message = CurrentMessage();
        if (QCoreApplication* application = QCoreApplication::instance()) {
            // The text is moved into the timer's function because the exception is gone when it
            // runs; the prompter is looked up only then.
            QTimer::singleShot(0, application, [message = std::move(message)] { ErrorPrompter().Error(message); });
        } else {
            ErrorPrompter().Error(message);
        }
    }
    return false;
}

}  // namespace kestrane
