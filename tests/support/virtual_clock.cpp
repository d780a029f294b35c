/*
 * Keeps one slot per armed timer, keyed by the timer's address. advance repeatedly fires the
 * earliest slot due by the target, moves now to its due time and reschedules it one interval
 * later.
 */
#include "tests/support/virtual_clock.h"

#include "ui/timer.h"

#include <algorithm>

void VirtualClock::arm(ui::Timer& timer, int ms) {
    slots_[&timer] = Slot{now_ + ms, ms, nextOrder_++};
}

void VirtualClock::disarm(ui::Timer& timer) {
    slots_.erase(&timer);
}

void VirtualClock::advance(std::int64_t ms) {
    const std::int64_t target = now_ + ms;
    for (;;) {
        const ui::Timer* next = nullptr;
        const Slot* best = nullptr;
        for (const auto& [t, s] : slots_)
            if (s.due <= target &&
                (!best || s.due < best->due || (s.due == best->due && s.order < best->order))) {
                next = t;
                best = &s;
            }
        if (!next)
            break;
        now_ = best->due;
        Slot& slot = slots_[next];
        // Set before fire, so a timer that disarms or rearms itself inside fire is not overwritten
        // afterwards.
        slot.due += slot.interval;
        slot.order = nextOrder_++;
        const_cast<ui::Timer*>(next)->fire();
    }
    now_ = std::max(now_, target); // a tick may have advanced the clock itself
}
