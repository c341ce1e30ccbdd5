#pragma once
// A timer for tests: it remembers how it was started and ticks only when the
// test fires it, as the event loop would, so nothing waits on the clock.

#include "app/Timer.h"

namespace kestrane::testing {

class TManualTimer : public TTimer {
public:
    void StartOnce(int intervalMs) override {
        Start(intervalMs, false);
        AfterLastTick = false;
    }
    void StartOnceAfterLastTick(int intervalMs) override {
        Start(intervalMs, false);
        AfterLastTick = true;
    }
    void StartRepeating(int intervalMs) override { Start(intervalMs, true); }
    void Stop() override { active_ = false; }
    bool Active() const override { return active_; }

    // One tick when the timer runs; a single-shot timer stops first, as
    // QTimer does. False when the timer was not running.
    bool Fire() {
        if (!active_) return false;
        if (!Repeating) active_ = false;
        if (OnTick) OnTick();
        return true;
    }

    int IntervalMs = 0;
    bool Repeating = false;
    bool AfterLastTick = false;  // the interval counts from the last tick
    int Starts = 0;

private:
    void Start(int intervalMs, bool repeating) {
        active_ = true;
        IntervalMs = intervalMs;
        Repeating = repeating;
        ++Starts;
    }
    bool active_ = false;
};

}  // namespace kestrane::testing
