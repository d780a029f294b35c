/*
 * Runs form timers on Qt's event loop, one reusable precise QTimer per form timer in a map keyed
 * by it. arm sets the interval and restarts the count; suspend saves the time left and stops;
 * resume restarts with that time, and the first tick after it puts the whole interval back before
 * firing. forget stops the Qt timer and leaves its deletion to the event loop.
 */
#include "ui/qt/qt_scheduler.h"

#include "ui/model/timer.h"

#include <algorithm>

namespace ui {

QtScheduler::~QtScheduler() {
    for (auto& [timer, slot] : timers_)
        delete slot.qt;
}

void QtScheduler::arm(Timer& timer, int ms) {
    Slot& slot = timers_[&timer];
    if (!slot.qt) {
        slot.qt = new QTimer;
        // Precise timers keep the 25 and 50 ms battle rhythms steady.
        slot.qt->setTimerType(Qt::PreciseTimer);
        // The lambda keeps a pointer into the map: std::map nodes stay put until erased, and
        // forget stops the timer before erasing.
        QObject::connect(slot.qt, &QTimer::timeout, [t = &timer, s = &slot] {
            if (s->shortened) {
                s->shortened = false;
                s->qt->start(s->every);
            }
            t->fire();
        });
    }
    slot.every = ms;
    slot.left = -1;
    slot.shortened = false;
    slot.qt->start(ms); // restarts the count
}

void QtScheduler::disarm(Timer& timer) {
    if (auto it = timers_.find(&timer); it != timers_.end()) {
        it->second.qt->stop();
        it->second.left = -1;
        it->second.shortened = false;
    }
}

void QtScheduler::forget(Timer& timer) {
    auto it = timers_.find(&timer);
    if (it == timers_.end())
        return;
    it->second.qt->stop();
    // The timer may be destroyed from inside its own tick.
    it->second.qt->deleteLater();
    timers_.erase(it);
}

void QtScheduler::suspend(Timer& timer) {
    auto it = timers_.find(&timer);
    if (it == timers_.end() || !it->second.qt->isActive())
        return;
    Slot& slot = it->second;
    // A due timer is kept as 0 left; left >= 0 is what marks a slot as suspended for resume.
    slot.left = std::max(0, slot.qt->remainingTime());
    slot.qt->stop();
}

void QtScheduler::resume(Timer& timer) {
    auto it = timers_.find(&timer);
    if (it == timers_.end() || it->second.left < 0)
        return;
    Slot& slot = it->second;
    // Example: every 50 ms, suspended with 20 left: the Qt timer restarts at 20, and its first
    // tick restarts it at 50 before firing.
    slot.shortened = slot.left != slot.every;
    slot.qt->start(slot.left);
    slot.left = -1;
}

} // namespace ui
