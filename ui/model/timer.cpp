#include "ui/model/timer.h"

#include "ui/model/error_policy.h"
#include "ui/model/scheduler.h"

namespace ui {

Timer::Timer(Scheduler& scheduler, int intervalMs, bool enabled, std::function<void()> onTick)
    : scheduler_(scheduler), interval_(intervalMs), enabled_(enabled), onTick_(std::move(onTick)) {
    rearm();
}

Timer::~Timer() {
    scheduler_.forget(*this);
}

void Timer::setInterval(int ms) {
    interval_ = ms;
    rearm();
}

void Timer::setEnabled(bool on) {
    if (on == enabled_)
        return;
    enabled_ = on;
    rearm();
}

void Timer::rearm() {
    if (enabled_ && interval_ > 0)
        scheduler_.arm(*this, interval_);
    else
        scheduler_.disarm(*this);
}

void Timer::fire() {
    // The handler may destroy this timer (a tick that unloads its form), so it runs from a copy.
    if (auto handler = onTick_)
        runGuarded(handler);
}

} // namespace ui
