#pragma once
// The one error boundary of the windows. Qt cannot carry an exception out of a
// slot, a timer tick or a paint event, so every such entry point runs its body
// through Guarded: an exception becomes an error box and the program goes on.

#include <functional>
#include <type_traits>
#include <utility>

namespace kestrane {

class TPrompter;

// Runs body; an exception it throws is reported through the error prompter.
// Returns false when body threw.
bool Guarded(const std::function<void()>& body);

// For the entry points Qt calls while a view paints or lays itself out (an
// item model's data): runs body as Guarded does, but the error box opens from
// the event loop once the current event is done, so that it never interrupts
// a paint. Returns false when body threw.
bool GuardedReportingLater(const std::function<void()>& body);

// A slot that runs f through Guarded: connect(b, &QPushButton::clicked, GuardedSlot([this] { ... })).
// f receives the signal's arguments when it takes them:
// connect(box, &QCheckBox::toggled, GuardedSlot([this](bool on) { ... })).
template <typename F>
auto GuardedSlot(F f) {
    return [f = std::move(f)](auto&&... args) {
        if constexpr (std::is_invocable_v<const F&, decltype(args)...>) {
            Guarded([&] { f(args...); });
        } else {
            Guarded(f);
        }
    };
}

// Where Guarded reports: message boxes unless a test or a window installs
// another prompter. nullptr restores the message boxes.
void SetErrorPrompter(TPrompter* prompter);
TPrompter& ErrorPrompter();

}  // namespace kestrane
