#pragma once
// Timers on Qt's event loop.
#include "ui/scheduler.h"

#include <QTimer>

#include <map>

namespace ui {

class QtScheduler : public Scheduler {
public:
    ~QtScheduler() override;
    void arm(Timer& timer, int ms) override;
    void disarm(Timer& timer) override;

private:
    std::map<Timer*, QTimer*> running_;
};

} // namespace ui
