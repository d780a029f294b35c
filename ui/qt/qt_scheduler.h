#pragma once
// Timers on Qt's event loop.
#include "ui/model/scheduler.h"

#include <QTimer>

#include <map>

namespace ui {

class QtScheduler : public Clock {
public:
    ~QtScheduler() override;
    void arm(Timer& timer, int ms) override;
    void disarm(Timer& timer) override;
    void forget(Timer& timer) override;
    void suspend(Timer& timer) override;
    void resume(Timer& timer) override;

private:
    struct Slot {
        QTimer* qt = nullptr;
        int every = 0; // the timer's interval
        int left = -1; // while suspended, what was left of it
        // Resumed with what was left: the first tick puts the whole interval back.
        bool shortened = false;
    };
    // One Qt timer per form timer, kept while it is stopped: a fire cooldown or a beam's
    // afterglow starts and stops several times a second, and a new Qt timer each time cost an
    // allocation, a connection and a deferred delete.
    std::map<Timer*, Slot> timers_;
};

} // namespace ui
