#pragma once
// The gamepads for the whole game, read only while someone can use them:
// - in a battle, by the battle's own key poll (KeyState::beginPoll, through PadKeyState), while
//   a pad is connected or a device has just come;
// - otherwise (the menus, a paused battle, the key catcher) every kMenuPollMs, but only while
//   a pad is connected, or for a short spell after /dev/input changed (udev makes a new pad
//   readable a moment after its node appears);
// - with no pad connected nothing reads them: a pad plugged in is noticed through inotify
//   (DeviceWatch), so the idle menu stays asleep.
// SDL itself is loaded only when needed: at the player's first press (with the sound), when
// /dev/input holds a joystick once the game is on the screen, or when a device is plugged in.
#include "ui/model/timer.h"
#include "ui/pad/device_watch.h"
#include "ui/pad/sdl_pads.h"

#include <cstdint>
#include <functional>

namespace ui {

class Scheduler;

class PadService {
public:
    static constexpr int kMenuPollMs = 20;
    // The battle polls every 50 ms; this long without a poll, the battle has stopped (paused,
    // left) and the menus' reading takes over.
    static constexpr int kHandoverMs = 200;
    static constexpr int kSettleMs = 2000;
    static constexpr int kRetryMs = 50;

    explicit PadService(Scheduler& scheduler);

    // Loads SDL and starts its game-controller part, then reads the pads connected already;
    // while the sound thread is starting SDL, tries again a little later rather than wait.
    // Later calls do nothing.
    void start();
    // Watches /dev/input from now on (needs the QCoreApplication), and starts at once when a
    // joystick is there already.
    void watchDevices();
    // What a change in /dev/input does: starts SDL if need be and reads for a while.
    void devicesChanged();
    // The game's key poll: takes in what the pads did since the last read, if there are any.
    void readForGame();

    std::int16_t query(std::int32_t code) { return pads_.query(code); }
    void countPresses(bool on) { pads_.countPresses(on); }
    int connected() const { return pads_.connected(); }
    bool started() const { return pads_.started(); }
    // Whether the menus' reading runs (every kMenuPollMs).
    bool menusRead() const { return menuPoll_.enabled(); }

    // Each control going down, with whether the game's key poll reads the pads now (a running
    // battle), rather than the menus' reading.
    std::function<void(std::int32_t code, bool forGame)> onPress;

private:
    void read();
    void updateMenuPoll();

    SdlPads pads_;
    Timer menuPoll_;
    Timer handover_;
    Timer retry_;
    DeviceWatch watch_;
    bool gameReads_ = false;
    int settleReads_ = 0;
};

} // namespace ui
