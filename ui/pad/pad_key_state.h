#pragma once
// The key state of the whole game: the keyboard and mouse buttons, and the gamepads' codes
// (ui/model/pad_codes.h), which the game asks for like any key.
#include "ui/model/services.h"

namespace ui {

class PadService;

class PadKeyState : public KeyState {
public:
    PadKeyState(KeyState& keyboard, PadService& pads) : keyboard_(keyboard), pads_(pads) {}
    std::int16_t query(std::int32_t code) override;
    void countPresses(bool on) override;
    void beginPoll() override;

private:
    KeyState& keyboard_;
    PadService& pads_;
};

} // namespace ui
