// The orrery program: `orrery [JD] [DOCUMENT]` opens the main window; any
// option ("--render", "--monitor", "--scene", "--save", "--make-spc",
// "--help", ...) runs the command line without windows, which needs no
// display (app/HeadlessCommand.h).

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/HeadlessCommand.h"
#include "app/MainWindowState.h"
#include "app/qt/MainWindow.h"

namespace {

// Whether a window can be shown: an X or Wayland display, or a Qt platform
// named by the user.
bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!kestrane::IsWindowCommandLine(args)) return kestrane::RunHeadlessCommand(args, std::cout, std::cerr);
    if (!HasDisplay()) {
        std::cerr << "orrery: no display to open the window on; orrery --help lists the commands without windows\n";
        return kestrane::kHeadlessFailed;
    }
    return kestrane::RunMainWindow(argc, argv);
}
