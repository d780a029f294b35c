#include "ui/pad/device_watch.h"

#include <QSocketNotifier>

#include <dirent.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <string>

namespace ui {

DeviceWatch::DeviceWatch(const char* folder) : folder_(folder) {}

DeviceWatch::~DeviceWatch() {
    notifier_.reset();
    if (fd_ >= 0)
        close(fd_);
}

bool DeviceWatch::start(std::function<void()> onChange) {
    if (fd_ >= 0)
        return true;
    const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0)
        return false;
    // udev makes a node readable after it appears (IN_ATTRIB): SDL may open it only then.
    if (inotify_add_watch(fd, folder_, IN_CREATE | IN_DELETE | IN_ATTRIB | IN_MOVED_TO) < 0) {
        close(fd);
        return false;
    }
    fd_ = fd;
    onChange_ = std::move(onChange);
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
        // One call for all the events waiting: a pad brings several nodes at once.
        alignas(inotify_event) char buffer[4096];
        bool any = false;
        while (::read(fd_, buffer, sizeof buffer) > 0)
            any = true;
        if (any && onChange_)
            onChange_();
    });
    return true;
}

bool DeviceWatch::holdsJoystick() const {
    DIR* dir = opendir(folder_);
    if (!dir)
        return false;
    bool found = false;
    while (const dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name.rfind("js", 0) == 0) {
            found = true;
            break;
        }
    }
    closedir(dir);
    if (found)
        return true;
    // A pad without joydev still has udev's link by its maker's name, ending in "-joystick".
    const std::string byId = std::string(folder_) + "/by-id";
    if (DIR* ids = opendir(byId.c_str())) {
        while (const dirent* e = readdir(ids)) {
            const std::string name = e->d_name;
            if (name.size() >= 9 && name.compare(name.size() - 9, 9, "-joystick") == 0) {
                found = true;
                break;
            }
        }
        closedir(ids);
    }
    return found;
}

} // namespace ui
