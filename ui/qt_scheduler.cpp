#include "ui/qt_scheduler.h"

#include "ui/timer.h"

namespace ui {

QtScheduler::~QtScheduler() {
    for (auto& [timer, qt] : running_)
        delete qt;
}

void QtScheduler::arm(Timer& timer, int ms) {
    QTimer*& qt = running_[&timer];
    if (!qt) {
        qt = new QTimer;
        // Precise timers keep the 25 and 50 ms battle rhythms steady.
        qt->setTimerType(Qt::PreciseTimer);
        QObject::connect(qt, &QTimer::timeout, [t = &timer] { t->fire(); });
    }
    qt->start(ms); // restarts the count
}

void QtScheduler::disarm(Timer& timer) {
    auto it = running_.find(&timer);
    if (it == running_.end())
        return;
    it->second->stop();
    // The timer may be disarmed from inside its own tick.
    it->second->deleteLater();
    running_.erase(it);
}

} // namespace ui
