#include "ui/qt/qt_scheduler.h"

#include "ui/model/timer.h"

namespace ui {

QtScheduler::~QtScheduler() {
    for (auto& [timer, qt] : timers_)
        delete qt;
}

void QtScheduler::arm(Timer& timer, int ms) {
    QTimer*& qt = timers_[&timer];
    if (!qt) {
        qt = new QTimer;
        // Precise timers keep the 25 and 50 ms battle rhythms steady.
        qt->setTimerType(Qt::PreciseTimer);
        QObject::connect(qt, &QTimer::timeout, [t = &timer] { t->fire(); });
    }
    qt->start(ms); // restarts the count
}

void QtScheduler::disarm(Timer& timer) {
    if (auto it = timers_.find(&timer); it != timers_.end())
        it->second->stop();
}

void QtScheduler::forget(Timer& timer) {
    auto it = timers_.find(&timer);
    if (it == timers_.end())
        return;
    it->second->stop();
    // The timer may be destroyed from inside its own tick.
    it->second->deleteLater();
    timers_.erase(it);
}

} // namespace ui
