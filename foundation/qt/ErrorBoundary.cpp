#include "foundation/qt/ErrorBoundary.h"

#include <exception>

#include "foundation/qt/QtPrompter.h"

namespace kestrane {

namespace {

TPrompter* installed = nullptr;

}  // namespace

void SetErrorPrompter(TPrompter* prompter) {
    installed = prompter;
}

TPrompter& ErrorPrompter() {
    static TQtPrompter messageBoxes;
    return installed ? *installed : messageBoxes;
}

bool Guarded(const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        ErrorPrompter().Error(e.what());
    } catch (...) {
        ErrorPrompter().Error("Unknown error.");
    }
    return false;
}

}  // namespace kestrane
