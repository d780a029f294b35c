/*
 * Routes each query by code, pad codes to the pads and the rest to the keyboard.
 */
#include "ui/pad/pad_key_state.h"

#include "ui/model/pad_codes.h"
#include "ui/pad/pad_service.h"

namespace ui {

std::int16_t PadKeyState::query(std::int32_t code) {
    return pad::isPadCode(code) ? pads_.query(code) : keyboard_.query(code);
}

void PadKeyState::countPresses(bool on) {
    keyboard_.countPresses(on);
    pads_.countPresses(on);
}

void PadKeyState::beginPoll() {
    keyboard_.beginPoll();
    // Also stops the menus' own pad reading.
    pads_.readForGame();
}

} // namespace ui
