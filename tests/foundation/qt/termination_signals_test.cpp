// A termination signal ends the program even while a modal box waits for a
// person: the box is closed, the window saves without asking, and every
// event loop ends. In a program of its own: the end of the event loops
// stays in force for this process.

#include "foundation/qt/TerminationSignals.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include "foundation/qt/QtPrompter.h"

namespace kestrane {
namespace {

// A main window that reports a failed save on closing, as the orrery's does
// when "last.sky" cannot be written.
class TSavingWindow : public QWidget {
public:
    void closeEvent(QCloseEvent* event) override {
        ++Closes;
        prompter_.Error("Could not create file last.sky.");
        Answer = prompter_.Confirm("Save anyway?");
        event->accept();
    }
    int Closes = 0;
    bool Answer = true;

private:
    TQtPrompter prompter_{this};
};

TEST(TerminationSignals, SigtermInAModalBoxClosesItAndTheWindowWithoutAsking) {
    TSavingWindow window;
    window.show();
    CloseOnTerminationSignals(window);
    bool boxWasOpen = false;
    // The signal arrives while the box waits for a person.
    QTimer::singleShot(0, [&] {
        boxWasOpen = QApplication::activeModalWidget() != nullptr;
        ::raise(SIGTERM);
    });
    QMessageBox::information(&window, QStringLiteral("Kestrane"), QStringLiteral("Convert the file?"));
    EndTerminationGrace();  // the last resort is not needed here

    EXPECT_TRUE(boxWasOpen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(window.Closes, 1);
    EXPECT_FALSE(window.Answer) << "no question waits for a person on the way out";
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(TQtPrompter::Quiet());
}

}  // namespace
}  // namespace kestrane
