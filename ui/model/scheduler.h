#pragma once
// Where timers get their ticks from: Qt's event loop in the game, a virtual clock
// (ui/headless) in the tests and the simulator.
#include <cstdint>

namespace ui {

class Timer;

class Scheduler {
public:
    virtual ~Scheduler() = default;
    // Start (or restart) counting `ms` for the timer; it ticks every `ms` until disarmed.
    virtual void arm(Timer& timer, int ms) = 0;
    virtual void disarm(Timer& timer) = 0;
    // The timer is going away: nothing may refer to it afterwards.
    virtual void forget(Timer& timer) { disarm(timer); }
};

} // namespace ui
