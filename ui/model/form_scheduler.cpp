#include "ui/model/form_scheduler.h"

#include <algorithm>

namespace ui {

void FormScheduler::drop(Timer& timer) {
    std::erase_if(armed_, [&](const Armed& a) { return a.timer == &timer; });
}

void FormScheduler::arm(Timer& timer, int ms) {
    // Arming again restarts the count, and a restarted timer comes last among ties.
    drop(timer);
    armed_.push_back({&timer, ms});
    if (running_)
        clock_.arm(timer, ms);
}

void FormScheduler::disarm(Timer& timer) {
    drop(timer);
    clock_.disarm(timer);
}

void FormScheduler::forget(Timer& timer) {
    drop(timer);
    clock_.forget(timer);
}

void FormScheduler::run() {
    if (running_)
        return;
    running_ = true;
    for (const Armed& a : armed_)
        clock_.arm(*a.timer, a.ms);
}

void FormScheduler::hold() {
    if (!running_)
        return;
    running_ = false;
    for (const Armed& a : armed_)
        clock_.disarm(*a.timer);
}

} // namespace ui
