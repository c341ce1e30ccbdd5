// main of the widget tests: GoogleTest cases with a QApplication on the
// platform that QT_QPA_PLATFORM names (offscreen in the test runs), so that
// the cases can drive widgets with Qt Test's mouse and key events.

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
