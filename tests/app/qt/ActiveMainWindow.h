#pragma once
// The main window of the widget tests, made over the test's services and
// started, shown and active before the test drives it.

#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/qt/MainWindow.h"

namespace kestrane::testing {

// Replaces `window` with a window over `services` started with `args`. The
// new window is in `window` before it starts, so that whatever starting it
// opens can reach it through the fixture.
inline TMainWindow& OpenActiveMainWindow(std::unique_ptr<TMainWindow>& window, TWindowServices services,
                                         const std::vector<std::string>& args) {
    window = std::make_unique<TMainWindow>(std::move(services));
    window->Start(args);
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    return *window;
}

}  // namespace kestrane::testing
