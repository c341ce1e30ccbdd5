#pragma once
// The main window's timers on QTimer: ticks come through the event loop and
// run through the error boundary.

#include <QElapsedTimer>
#include <QTimer>

#include "app/Timer.h"

namespace kestrane {

class TQtTimer : public TTimer {
public:
    TQtTimer();
    void StartOnce(int intervalMs) override;
    void StartOnceAfterLastTick(int intervalMs) override;
    void StartRepeating(int intervalMs) override;
    void Stop() override { timer_.stop(); }
    bool Active() const override { return timer_.isActive(); }

private:
    QTimer timer_;
    QElapsedTimer sinceTick_;
};

}  // namespace kestrane
