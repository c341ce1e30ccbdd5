/*
 * Drives OnTick from a QTimer, once or repeatedly, and remembers when the last tick began.
 */
#include "app/qt/QtTimer.h"

#include <algorithm>

#include "foundation/qt/ErrorBoundary.h"

namespace kestrane {

TQtTimer::TQtTimer() {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, GuardedSlot([this] {
        // Started before OnTick, so the time the tick's own work takes counts towards the next
        // interval.
        sinceTick_.start();
        if (OnTick) OnTick();
    }));
}

void TQtTimer::StartOnce(int intervalMs) {
    timer_.setSingleShot(true);
    timer_.start(intervalMs);
}

void TQtTimer::StartOnceAfterLastTick(int intervalMs) {
    // With an interval of 40 ms and 15 ms gone, 25 remain; after 60 ms the result is 0 and the
    // tick comes as soon as the event loop is free.
    const qint64 left = sinceTick_.isValid() ? intervalMs - sinceTick_.elapsed() : intervalMs;
    StartOnce(static_cast<int>(std::max<qint64>(left, 0)));
}

void TQtTimer::StartRepeating(int intervalMs) {
    timer_.setSingleShot(false);
    timer_.start(intervalMs);
}

}  // namespace kestrane
