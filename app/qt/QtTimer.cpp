#include "app/qt/QtTimer.h"

#include "foundation/qt/ErrorBoundary.h"

namespace kestrane {

TQtTimer::TQtTimer() {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, GuardedSlot([this] {
        if (OnTick) OnTick();
    }));
}

void TQtTimer::StartOnce(int intervalMs) {
    timer_.setSingleShot(true);
    timer_.start(intervalMs);
}

void TQtTimer::StartRepeating(int intervalMs) {
    timer_.setSingleShot(false);
    timer_.start(intervalMs);
}

}  // namespace kestrane
