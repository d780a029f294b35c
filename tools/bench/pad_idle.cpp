// What the gamepads cost the idle menus, in wake-ups per second of the whole process: the pads'
// part of SDL started with no pad connected, then with one pad connected (SDL's virtual
// joystick, so no device is needed), then with it pulled out again. Nothing else runs.
//   pad_idle [SECONDS]   (5 s per phase by default)
#include "ui/pad/pad_service.h"
#include "ui/qt/qt_scheduler.h"

#include <SDL.h>

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <string>

namespace {

// Voluntary context switches, summed over the threads of this process.
long wakeUps() {
    long sum = 0;
    DIR* tasks = opendir("/proc/self/task");
    while (const dirent* e = readdir(tasks)) {
        if (e->d_name[0] == '.')
            continue;
        std::ifstream status(std::string("/proc/self/task/") + e->d_name + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                sum += std::atol(line.c_str() + 24);
    }
    closedir(tasks);
    return sum;
}

// Runs the event loop for `seconds` and gives the wake-ups per second over that time.
double idleFor(double seconds) {
    const long before = wakeUps();
    QTimer::singleShot(int(seconds * 1000), [] { QCoreApplication::exit(); });
    QCoreApplication::exec();
    return double(wakeUps() - before - 1) / seconds; // the one that ends the phase
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    ui::QtScheduler scheduler;
    ui::PadService pads(scheduler);
    pads.start();
    if (!pads.started()) {
        std::fprintf(stderr, "pad_idle: SDL's game-controller part did not start\n");
        return 1;
    }
    std::printf("no pad:              %6.1f wake-ups per s\n", idleFor(seconds));

    SDL_VirtualJoystickDesc d{};
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    const int index = SDL_JoystickAttachVirtualEx(&d);
    pads.devicesChanged(); // what the watch on /dev/input does for a real pad
    std::printf("one pad, the menus:  %6.1f wake-ups per s (%d connected)\n", idleFor(seconds),
                pads.connected());

    SDL_JoystickDetachVirtual(index);
    idleFor(0.1); // the menus' reading sees it go
    std::printf("pulled out again:    %6.1f wake-ups per s (%d connected)\n", idleFor(seconds),
                pads.connected());
    return 0;
}
