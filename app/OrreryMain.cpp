// The orrery program. Until the main window exists it runs the headless
// commands only.

#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "Usage: orrery [OPTIONS] [DOCUMENT]\n"
    "Kestrane, a digital orrery.\n"
    "\n"
    "  --help        show this text\n";

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help") {
        std::cout << kUsage;
        return 0;
    }
    std::cerr << "orrery: unknown option " << args[0] << " (see --help)\n";
    return 2;
}
