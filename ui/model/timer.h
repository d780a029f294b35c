#pragma once
// A form timer: Interval in milliseconds and Enabled. While enabled with an Interval above 0
// it ticks once per Interval. Setting the Interval restarts the count; an Interval of 0
// never ticks. Enabling a timer that already runs does not restart it.
#include <functional>

namespace ui {

class Scheduler;

class Timer {
public:
    Timer(Scheduler& scheduler, int intervalMs, bool enabled, std::function<void()> onTick = {});
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int interval() const { return interval_; }
    void setInterval(int ms);
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    void onTick(std::function<void()> handler) { onTick_ = std::move(handler); }

    // Called by the scheduler; runs the handler under the runtime's error policy.
    void fire();

private:
    void rearm();
    Scheduler& scheduler_;
    int interval_;
    bool enabled_;
    std::function<void()> onTick_;
};

} // namespace ui
