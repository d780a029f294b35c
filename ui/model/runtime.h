#pragma once
// Everything a screen stands on: the services of the outside world, the timers' scheduler,
// the window system (none when the game's rules run headless in tests) and the pictures.
#include "ui/model/form.h"
#include "ui/model/network.h"
#include "ui/model/picture.h"
#include "ui/model/scheduler.h"
#include "ui/model/services.h"

#include <map>
#include <string>
#include <utility>

namespace ui {

class Runtime {
public:
    Runtime(Clock& scheduler, Dialogs& dialogs, KeyState& keys, SoundPlayer& sound,
            SettingsStore& settings, System& system, WindowSystem* windows)
        : scheduler(scheduler), dialogs(dialogs), keys(keys), sound(sound), settings(settings),
          system(system), windows(windows) {}

    Clock& scheduler;
    Dialogs& dialogs;
    KeyState& keys;
    SoundPlayer& sound;
    SettingsStore& settings;
    System& system;
    WindowSystem* windows;
    // None where the game runs without a network (tests, the simulator).
    Network* network = nullptr;

    // A file beside the program: the program's folder joined with a relative name.
    std::string programFile(const std::string& name) const;
    // A picture from the game's assets folder, loaded once per run and then shared; none when
    // it is larger than `maxSidePx` either way (a pointer asks for less than a backdrop).
    Picture asset(const std::string& name, int maxSidePx = kMaxPictureSidePx);

private:
    std::map<std::pair<std::string, int>, Picture> assets_;
};

} // namespace ui
