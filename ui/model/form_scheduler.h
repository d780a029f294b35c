#pragma once
// The timers of one form. They are made, enabled and given their intervals as the form's
// handlers say, but they tick only while the form runs: from its show until it is hidden,
// held or unloaded. A screen loaded ahead, behind another one, thus waits with every timer
// as its design and its handlers left it, and starts counting when it is shown.
#include "ui/model/scheduler.h"

#include <vector>

namespace ui {

class FormScheduler : public Scheduler {
public:
    explicit FormScheduler(Scheduler& clock) : clock_(clock) {}

    void arm(Timer& timer, int ms) override;
    void disarm(Timer& timer) override;
    void forget(Timer& timer) override;

    // The form is shown: every timer that waits starts counting its interval now. Nothing
    // changes for timers that already run.
    void run();
    // Every running timer stops where it is, still enabled; the next run() starts it afresh.
    void hold();

private:
    struct Armed {
        Timer* timer;
        int ms;
    };
    void drop(Timer& timer);
    Scheduler& clock_;
    bool running_ = false;
    std::vector<Armed> armed_; // in arming order, which is the order of ticks due together
};

} // namespace ui
