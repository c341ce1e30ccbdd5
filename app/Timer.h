#pragma once
// A timer as the main window's state sees it, so that animation and real
// time run and are tested without the clock: the program's timer ticks
// through the event loop, a test's ticks by hand.

#include <functional>

namespace kestrane {

class TTimer {
public:
    virtual ~TTimer() = default;
    // One tick after intervalMs milliseconds, then the timer stops.
    virtual void StartOnce(int intervalMs) = 0;
    // One tick intervalMs milliseconds after the last tick began (at once
    // when that moment has passed; as StartOnce when there was no tick yet).
    // A tick that takes its time therefore keeps the ticks' rate without
    // queueing any behind it.
    virtual void StartOnceAfterLastTick(int intervalMs) = 0;
    // A tick every intervalMs milliseconds until Stop.
    virtual void StartRepeating(int intervalMs) = 0;
    virtual void Stop() = 0;
    virtual bool Active() const = 0;

    // Run on every tick; set by the timer's user.
    std::function<void()> OnTick;
};

}  // namespace kestrane
