#pragma once
// Tells when a device node comes, goes or changes its permissions in /dev/input, through
// inotify on the event loop: nothing runs while nothing is plugged in or pulled out, so the
// game notices a pad without reading anything at intervals.
#include <functional>
#include <memory>

class QSocketNotifier;

namespace ui {

class DeviceWatch {
public:
    explicit DeviceWatch(const char* folder = "/dev/input");
    ~DeviceWatch();
    DeviceWatch(const DeviceWatch&) = delete;
    DeviceWatch& operator=(const DeviceWatch&) = delete;

    // Starts watching (needs the QCoreApplication); false when the folder cannot be watched
    // (a container without /dev/input has no pads either).
    bool start(std::function<void()> onChange);
    // Whether the folder holds a joystick now: a joydev node (js0) or udev's name for one.
    bool holdsJoystick() const;

private:
    const char* folder_;
    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void()> onChange_;
};

} // namespace ui
