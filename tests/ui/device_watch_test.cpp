// The watch on the input devices' folder: a node coming, going or made readable is told at
// once, through the event loop, and nothing else is; a joystick there already is seen.
#include "ui/pad/device_watch.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Folder {
    QTemporaryDir dir;
    std::string path(const std::string& name) const {
        return dir.path().toStdString() + "/" + name;
    }
    void make(const std::string& name) const { std::ofstream(path(name)) << ""; }
};

TEST(DeviceWatch, TellsOfANodeComingChangingAndGoing) {
    Folder input;
    const std::string folder = input.dir.path().toStdString();
    ui::DeviceWatch watch(folder.c_str());
    int changes = 0;
    ASSERT_TRUE(watch.start([&] { ++changes; }));

    QCoreApplication::processEvents();
    EXPECT_EQ(changes, 0) << "nothing happened";

    input.make("event7");
    QCoreApplication::processEvents();
    EXPECT_EQ(changes, 1);

    chmod(input.path("event7").c_str(), 0660); // udev hands it to the player's group
    QCoreApplication::processEvents();
    EXPECT_EQ(changes, 2);

    unlink(input.path("event7").c_str());
    QCoreApplication::processEvents();
    EXPECT_EQ(changes, 3);
}

TEST(DeviceWatch, AFolderThatIsNotThereIsNotWatched) {
    ui::DeviceWatch watch("/nonexistent/input");
    EXPECT_FALSE(watch.start([] {}));
    EXPECT_FALSE(watch.holdsJoystick());
}

TEST(DeviceWatch, SeesAJoystickThereAlready) {
    struct Case {
        const char* name;
        const char* node; // made under the folder
        bool joystick;
    } cases[] = {
        {"keyboard and mouse only", "event0", false},
        {"joydev node", "js0", true},
        {"udev's name for a pad", "by-id/usb-Pad_Maker_Pad-event-joystick", true},
        {"udev's name for a keyboard", "by-id/usb-Keys_Maker_Keyboard-event-kbd", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder input;
        mkdir(input.path("by-id").c_str(), 0755);
        input.make(c.node);
        const std::string folder = input.dir.path().toStdString();
        EXPECT_EQ(ui::DeviceWatch(folder.c_str()).holdsJoystick(), c.joystick);
    }
}

} // namespace
