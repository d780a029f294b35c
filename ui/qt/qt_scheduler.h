#pragma once
// Timers on Qt's event loop.
#include "ui/model/scheduler.h"

#include <QTimer>

#include <map>

namespace ui {

class QtScheduler : public Scheduler {
public:
    ~QtScheduler() override;
    void arm(Timer& timer, int ms) override;
    void disarm(Timer& timer) override;
    void forget(Timer& timer) override;

private:
    // One Qt timer per form timer, kept while it is stopped: a fire cooldown or a beam's
    // afterglow starts and stops several times a second, and a new Qt timer each time cost an
    // allocation, a connection and a deferred delete.
    std::map<Timer*, QTimer*> timers_;
};

} // namespace ui
