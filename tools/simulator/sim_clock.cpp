/*
 * Scheduler that keeps one slot per armed timer in a flat vector and fires them from advance in
 * due-time order. Each arming or firing takes a fresh order number, which breaks ties between
 * slots due in the same millisecond.
 */
#include "tools/simulator/sim_clock.h"

#include "ui/timer.h"

#include <algorithm>

namespace sim {

void SimClock::arm(ui::Timer& timer, int ms) {
    const Slot armed{&timer, now_ + ms, ms, nextOrder_++};
    for (Slot& s : slots_)
        if (s.timer == &timer) {
            s = armed;
            return;
        }
    slots_.push_back(armed);
}

void SimClock::disarm(ui::Timer& timer) {
    std::erase_if(slots_, [&](const Slot& s) { return s.timer == &timer; });
}

void SimClock::advance(std::int64_t ms) {
    const std::int64_t target = now_ + ms;
    for (;;) {
        const Slot* next = nullptr;
        for (const Slot& s : slots_)
            if (s.due <= target &&
                (!next || s.due < next->due || (s.due == next->due && s.order < next->order)))
                next = &s;
        if (!next)
            break;
        ui::Timer* timer = next->timer;
        now_ = next->due;
        // Rearmed before the tick, so that the tick may disarm or rearm it.
        Slot& slot = const_cast<Slot&>(*next);
        slot.due += slot.interval;
        slot.order = nextOrder_++;
        timer->fire();
        if (afterTick)
            afterTick();
    }
    // Time reaches the target even when no tick falls due before it.
    now_ = std::max(now_, target);
}

} // namespace sim
