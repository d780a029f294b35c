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

// The time source under every form's timers, which can also stop a timer part-way through
// its interval and let it go on later: a paused battle resumes where it stood.
class Clock : public Scheduler {
public:
    // Stops an armed timer, keeping what was left of its current interval. A timer that is
    // not armed, or already suspended, is left as it is.
    virtual void suspend(Timer& timer) = 0;
    // Goes on from where suspend() stopped the timer: the next tick comes after what was left,
    // the later ones a whole interval apart. Arming or disarming it meanwhile forgets what
    // was kept; a timer that was not suspended is left as it is.
    virtual void resume(Timer& timer) = 0;
};

} // namespace ui
