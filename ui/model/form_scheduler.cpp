#include "ui/model/form_scheduler.h"

#include <algorithm>

namespace ui {

void FormScheduler::drop(Timer& timer) {
    std::erase_if(armed_, [&](const Armed& a) { return a.timer == &timer; });
}

void FormScheduler::arm(Timer& timer, int ms) {
    // Arming again restarts the count, and a restarted timer comes last among ties.
    drop(timer);
    armed_.push_back({&timer, ms, false});
    if (ticking())
        clock_->arm(timer, ms);
    else if (running_)
        clock_->disarm(timer); // paused: what was kept of its old interval goes
}

void FormScheduler::disarm(Timer& timer) {
    drop(timer);
    clock_->disarm(timer);
}

void FormScheduler::forget(Timer& timer) {
    drop(timer);
    clock_->forget(timer);
}

void FormScheduler::setClock(Clock& clock) {
    if (&clock == clock_)
        return;
    for (Armed& a : armed_) {
        clock_->disarm(*a.timer);
        a.kept = false;
    }
    clock_ = &clock;
    if (ticking())
        for (const Armed& a : armed_)
            clock_->arm(*a.timer, a.ms);
}

void FormScheduler::run() {
    if (running_)
        return;
    running_ = true;
    if (paused_)
        return;
    for (const Armed& a : armed_)
        clock_->arm(*a.timer, a.ms);
}

void FormScheduler::hold() {
    if (!running_)
        return;
    running_ = false;
    // What a pause kept is dropped too: the next run starts every interval afresh.
    for (Armed& a : armed_) {
        clock_->disarm(*a.timer);
        a.kept = false;
    }
}

void FormScheduler::pause() {
    if (paused_)
        return;
    paused_ = true;
    if (!running_)
        return;
    for (Armed& a : armed_) {
        clock_->suspend(*a.timer);
        a.kept = true;
    }
}

void FormScheduler::resume() {
    if (!paused_)
        return;
    paused_ = false;
    if (!running_)
        return;
    for (Armed& a : armed_) {
        if (a.kept)
            clock_->resume(*a.timer);
        else
            clock_->arm(*a.timer, a.ms);
        a.kept = false;
    }
}

} // namespace ui
