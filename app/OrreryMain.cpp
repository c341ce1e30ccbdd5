// The orrery program. Until the main window exists it runs the commands of
// the command line without windows (app/HeadlessCommand.h).

#include <iostream>
#include <string>
#include <vector>

#include "app/HeadlessCommand.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return kestrane::RunHeadlessCommand(args, std::cout, std::cerr);
}
