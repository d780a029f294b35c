#pragma once
// The simulator's virtual clock: the same rules as the tests' clock (due ticks run in time
// order, ties in arming order, time moves only when told), and after every single tick it
// hands control to a watcher, which checks the battle.
#include "ui/scheduler.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace sim {

class SimClock : public ui::Scheduler {
public:
    void arm(ui::Timer& timer, int ms) override;
    void disarm(ui::Timer& timer) override;

    // Runs every tick that falls due up to now + ms, calling `afterTick` after each one.
    void advance(std::int64_t ms);
    std::int64_t now() const { return now_; }
    std::function<void()> afterTick;

private:
    struct Slot {
        ui::Timer* timer;
        std::int64_t due;
        int interval;
        std::uint64_t order;
    };
    std::vector<Slot> slots_; // a battle has under twenty timers: a scan beats a heap
    std::int64_t now_ = 0;
    std::uint64_t nextOrder_ = 0;
};

} // namespace sim
