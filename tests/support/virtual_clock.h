#pragma once
// A scheduler whose time moves only when a test advances it, so every timing is exact.
#include "ui/scheduler.h"

#include <cstdint>
#include <map>

class VirtualClock : public ui::Scheduler {
public:
    void arm(ui::Timer& timer, int ms) override;
    void disarm(ui::Timer& timer) override;

    // Runs every tick that falls due up to now + ms, in time order (ties in arming order).
    void advance(std::int64_t ms);
    std::int64_t now() const { return now_; }
    bool armed(const ui::Timer& timer) const { return slots_.count(&timer) != 0; }

private:
    struct Slot {
        std::int64_t due;
        int interval;
        std::uint64_t order;
    };
    std::map<const ui::Timer*, Slot> slots_;
    std::int64_t now_ = 0;
    std::uint64_t nextOrder_ = 0;
};
