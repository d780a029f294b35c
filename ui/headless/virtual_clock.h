#pragma once
// A scheduler whose time moves only when it is told to, so every timing is exact. The tests
// run on it, and so does the simulator, which checks the battle after every tick.
#include "ui/model/scheduler.h"

#include <cstdint>
#include <functional>
#include <vector>

class VirtualClock : public ui::Clock {
public:
    void arm(ui::Timer& timer, int ms) override;
    void disarm(ui::Timer& timer) override;
    void suspend(ui::Timer& timer) override;
    void resume(ui::Timer& timer) override;

    // Runs every tick that falls due up to now + ms, in time order (ties in arming order),
    // calling `afterTick`, when set, after each one.
    void advance(std::int64_t ms);
    std::int64_t now() const { return now_; }
    // Armed and not suspended: it will tick.
    bool armed(const ui::Timer& timer) const;
    std::function<void()> afterTick;

private:
    struct Slot {
        ui::Timer* timer;
        std::int64_t due;
        int interval;
        std::uint64_t order; // among ticks due together; a suspended slot keeps its own
        std::int64_t left;   // while suspended, what was left of the interval; else -1
    };
    std::vector<Slot> slots_; // a battle has under twenty timers: a scan beats a map
    std::int64_t now_ = 0;
    std::uint64_t nextOrder_ = 0;
};
