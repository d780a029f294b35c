#pragma once
// The timers of one form. They are made, enabled and given their intervals as the form's
// handlers say, but they tick only while the form runs: from its show until it is hidden,
// held or unloaded, and not while it is paused. A screen loaded ahead, behind another one,
// thus waits with every timer as its design and its handlers left it, and starts counting
// when it is shown; a paused screen goes on where it stood.
#include "ui/model/scheduler.h"

#include <vector>

namespace ui {

class FormScheduler : public Scheduler {
public:
    explicit FormScheduler(Clock& clock) : clock_(&clock) {}

    // The timers tick on another clock from now on: each armed one leaves the old clock and,
    // while the form runs, starts its whole interval on the new one. A battle played over the
    // network runs on a clock of its own.
    void setClock(Clock& clock);

    void arm(Timer& timer, int ms) override;
    void disarm(Timer& timer) override;
    void forget(Timer& timer) override;

    // The form is shown: every timer that waits starts counting its interval now (unless the
    // form is paused). Nothing changes for timers that already run.
    void run();
    // Every running timer stops where it is, still enabled; the next run() starts it afresh.
    void hold();

    // Every timer stands still and keeps what was left of its interval; resume() lets each
    // go on from there, in the order they had. A timer armed meanwhile starts its whole
    // interval at the resume. A form paused while it does not run stays paused when it is
    // shown, until resume().
    void pause();
    void resume();
    bool paused() const { return paused_; }

private:
    struct Armed {
        Timer* timer;
        int ms;
        bool kept; // suspended in the clock with what was left of its interval
    };
    void drop(Timer& timer);
    bool ticking() const { return running_ && !paused_; }
    Clock* clock_;
    bool running_ = false;
    bool paused_ = false;
    std::vector<Armed> armed_; // in arming order, which is the order of ticks due together
};

} // namespace ui
