/*
 * Keeps the connected game controllers in the fixed slots of pads_ and turns SDL's controller
 * events into each slot's down and pressed-since bits. read() drains the controller events, take()
 * hands them to plugged, pulled and axis, and set() is the one place that records a change, marks
 * a press and calls onPress. Nothing is read until start() has bound the library; the destructor
 * closes the open controllers and quits the subsystem.
 */
#include "ui/pad/sdl_pads.h"

#include "ui/pad/sdl_pad_library.h"
#include "ui/sound/sdl_audio_library.h"

#include <mutex>
#include <utility>

namespace ui {

using namespace pad;

SdlPads::~SdlPads() {
    if (!sdl_)
        return;
    for (Pad& p : pads_)
        if (p.controller)
            sdl_->GameControllerClose(p.controller);
    // Quitting takes the lock start() tries, so it never overlaps another holder starting SDL.
    const std::lock_guard stopping(sdlStartLock());
    sdl_->QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SdlPads::Start SdlPads::start() {
    if (sdl_)
        return Start::Running;
    if (failed_)
        return Start::Unavailable;
    const SdlPadLibrary* sdl = SdlPadLibrary::load();
    // Only tried, never waited for: while another holder has it, start() returns Busy for the
    // caller to retry.
    const std::unique_lock starting(sdlStartLock(), std::try_to_lock);
    if (sdl && !starting.owns_lock())
        return Start::Busy;
    // The game is a Qt program: SDL must not take over Ctrl+C or SIGTERM.
    if (sdl)
        sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Failure is remembered in failed_, so every later call returns Unavailable at once.
    if (!sdl || sdl->InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        failed_ = true;
        return Start::Unavailable;
    }
    sdl_ = sdl;
    return Start::Running;
}

void SdlPads::read() {
    if (!sdl_)
        return;
    sdl_->PumpEvents();
    SDL_Event events[16];
    int n = 0;
    // The type range spans the controller events, from axis motion to remapping; batches of 16 are
    // taken until none are left.
    while ((n = sdl_->PeepEvents(events, 16, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION,
                                 SDL_CONTROLLERDEVICEREMAPPED)) > 0)
        for (int i = 0; i < n; ++i)
            take(events[i]);
    // The raw joystick events beside them (and anything else SDL queued) are no one's: the
    // queue would only fill up.
    sdl_->FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void SdlPads::take(const SDL_Event& e) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
        plugged(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        pulled(e.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // Buttons numbered kButtons or above have no control and are dropped.
        if (Pad* p = byInstance(e.cbutton.which); p && e.cbutton.button < kButtons)
            set(*p, static_cast<Control>(e.cbutton.button), e.cbutton.state == SDL_PRESSED);
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (Pad* p = byInstance(e.caxis.which))
            axis(*p, e.caxis.axis, e.caxis.value);
        break;
    default:
        break;
    }
}

void SdlPads::axis(Pad& p, int axis, int v) {
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        stick(p, v, LeftStickLeft, LeftStickRight);
        break;
    case SDL_CONTROLLER_AXIS_LEFTY: // up is negative
        stick(p, v, LeftStickUp, LeftStickDown);
        break;
    case SDL_CONTROLLER_AXIS_RIGHTX:
        stick(p, v, RightStickLeft, RightStickRight);
        break;
    case SDL_CONTROLLER_AXIS_RIGHTY:
        stick(p, v, RightStickUp, RightStickDown);
        break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        set(p, LeftTrigger, v > kDeadZone);
        break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        set(p, RightTrigger, v > kDeadZone);
        break;
    default:
        break;
    }
}

void SdlPads::plugged(int deviceIndex) {
    const std::int32_t instance = sdl_->JoystickGetDeviceInstanceID(deviceIndex);
    if (instance < 0 || byInstance(instance))
        return; // already ours: SDL may tell of a pad twice around its start
    for (Pad& p : pads_)
        if (!p.controller) {
            p = Pad{};
            p.controller = sdl_->GameControllerOpen(deviceIndex);
            // A controller SDL cannot open leaves the slot free, so the pad is ignored.
            if (!p.controller)
                return;
            p.instance = instance;
            // What is held as it comes counts at once, as a key held down does.
            for (int b = 0; b < kButtons; ++b)
                set(p, static_cast<Control>(b),
                    sdl_->GameControllerGetButton(p.controller,
                                                  static_cast<SDL_GameControllerButton>(b)));
            // Example: a left stick resting at -9000 on X sets LeftStickLeft down at once.
            for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
                axis(p, a,
                     sdl_->GameControllerGetAxis(p.controller,
                                                 static_cast<SDL_GameControllerAxis>(a)));
            return;
        }
    // A fifth pad plays no one.
}

void SdlPads::pulled(std::int32_t instance) {
    if (Pad* p = byInstance(instance)) {
        // The reset clears the down bits without set(), so no callback runs and the slot is free
        // for the next pad.
        sdl_->GameControllerClose(p->controller);
        *p = Pad{};
    }
}

SdlPads::Pad* SdlPads::byInstance(std::int32_t instance) {
    for (Pad& p : pads_)
        if (p.controller && p.instance == instance)
            return &p;
    return nullptr;
}

void SdlPads::set(Pad& p, Control control, bool down) {
    // Only a change counts, so repeated axis values within one zone report the press once.
    if (p.down[control] == down)
        return;
    p.down[control] = down;
    if (!down)
        return;
    if (countingPresses_)
        p.pressedSince[control] = true;
    // The slot index, the pointer's distance into pads_, gives the pad number: the third slot is
    // pad 2.
    if (onPress)
        onPress(code(static_cast<int>(&p - pads_.data()), control));
}

void SdlPads::stick(Pad& p, int value, Control negative, Control positive) {
    set(p, negative, value < -kDeadZone);
    set(p, positive, value > kDeadZone);
}

std::int16_t SdlPads::query(std::int32_t c) {
    if (!isPadCode(c))
        return 0;
    Pad& p = pads_[pad::padOf(c)];
    const Control control = controlOf(c);
    // Example: down and pressed since the last query gives 0x8001, which as int16 is -32767.
    std::uint16_t bits = p.down[control] ? 0x8000 : 0;
    // exchange reads and clears the flag, so each press is seen by one query only.
    if (std::exchange(p.pressedSince[control], false))
        bits |= 1;
    return static_cast<std::int16_t>(bits);
}

int SdlPads::connected() const {
    int n = 0;
    for (const Pad& p : pads_)
        n += p.controller != nullptr;
    return n;
}

} // namespace ui
