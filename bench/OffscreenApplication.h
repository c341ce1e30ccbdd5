#pragma once
// The one Qt application of a benchmark program, made on first use on the
// offscreen platform, so that painting and widgets need no display.

#include <QtGlobal>
#include <string>

namespace kestrane::bench {

// TApplication is QGuiApplication, or QApplication where widgets are shown;
// `programName` becomes its argv[0].
template <class TApplication>
TApplication& OffscreenApplication(const char* programName) {
    static std::string name = programName;
    static int argc = 1;
    static char* argv[] = {name.data(), nullptr};
    static TApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new TApplication(argc, argv);
    }();
    return *app;
}

}  // namespace kestrane::bench
