#include "ui/headless/virtual_clock.h"

#include "ui/model/timer.h"

#include <algorithm>

void VirtualClock::arm(ui::Timer& timer, int ms) {
    const Slot armed{&timer, now_ + ms, ms, nextOrder_++, -1};
    for (Slot& s : slots_)
        if (s.timer == &timer) {
            s = armed;
            return;
        }
    slots_.push_back(armed);
}

void VirtualClock::disarm(ui::Timer& timer) {
    std::erase_if(slots_, [&](const Slot& s) { return s.timer == &timer; });
}

void VirtualClock::suspend(ui::Timer& timer) {
    for (Slot& s : slots_)
        if (s.timer == &timer && s.left < 0)
            s.left = s.due - now_;
}

void VirtualClock::resume(ui::Timer& timer) {
    // The slot keeps its order: ticks that fall due together come in the order they had.
    for (Slot& s : slots_)
        if (s.timer == &timer && s.left >= 0) {
            s.due = now_ + s.left;
            s.left = -1;
        }
}

bool VirtualClock::armed(const ui::Timer& timer) const {
    return std::any_of(slots_.begin(), slots_.end(),
                       [&](const Slot& s) { return s.timer == &timer && s.left < 0; });
}

void VirtualClock::advance(std::int64_t ms) {
    const std::int64_t target = now_ + ms;
    for (;;) {
        Slot* next = nullptr;
        for (Slot& s : slots_)
            if (s.left < 0 && s.due <= target &&
                (!next || s.due < next->due || (s.due == next->due && s.order < next->order)))
                next = &s;
        if (!next)
            break;
        ui::Timer* timer = next->timer;
        now_ = next->due;
        // Rearmed before the tick, so that the tick may disarm or rearm it (which may move
        // the slots: `next` is not touched after the tick).
        next->due += next->interval;
        next->order = nextOrder_++;
        timer->fire();
        if (afterTick)
            afterTick();
    }
    now_ = std::max(now_, target); // a tick may have advanced the clock itself
}
