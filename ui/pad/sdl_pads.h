#pragma once
// The gamepads through SDL2's game-controller API, read only when asked (read()): buttons,
// sticks and triggers become the pad codes of ui/model/pad_codes.h, with the key state's
// "down" and "pressed since the last query" bits. A pad plugged in takes the first free place
// (pad 0 plays player 1); a pad pulled out is gone with all its controls up.
#include "ui/model/pad_codes.h"

#include <array>
#include <cstdint>
#include <functional>

struct _SDL_GameController;
union SDL_Event;

namespace ui {

struct SdlPadLibrary;

class SdlPads {
public:
    // A stick counts as pushed past this (of 32767) from its centre, a trigger past this from
    // its rest: far enough that a worn stick resting off centre does not step a cannon.
    static constexpr int kDeadZone = 8000;

    SdlPads() = default;
    ~SdlPads();
    SdlPads(const SdlPads&) = delete;
    SdlPads& operator=(const SdlPads&) = delete;

    enum class Start { Running, Busy, Unavailable };
    // Loads SDL and starts its game-controller part; the pads connected already are reported by
    // the next read(). Busy, without waiting, while the sound thread is starting SDL's sound
    // part (a sound server may take a while to answer): try again later. Unavailable without
    // SDL. Once running, later calls only say so.
    Start start();
    bool started() const { return sdl_ != nullptr; }

    // Takes in what the pads did since the last read: plugs, pulls, buttons, sticks, triggers.
    // `onPress` hears of each control going down, in order.
    void read();
    std::function<void(std::int32_t code)> onPress;

    // The key state of a pad code: 0x8000 while down, 1 when pressed since the last query.
    std::int16_t query(std::int32_t code);
    void countPresses(bool on) { countingPresses_ = on; }
    int connected() const;

private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        std::int32_t instance = -1;
        std::array<bool, pad::kCodesPerPad> down{};
        std::array<bool, pad::kCodesPerPad> pressedSince{};
    };
    void take(const SDL_Event& event);
    void plugged(int deviceIndex);
    void pulled(std::int32_t instance);
    Pad* byInstance(std::int32_t instance);
    void set(Pad& pad, pad::Control control, bool down);
    void axis(Pad& pad, int axis, int value);
    void stick(Pad& pad, int value, pad::Control negative, pad::Control positive);

    const SdlPadLibrary* sdl_ = nullptr;
    bool failed_ = false; // no SDL, or its game-controller part would not start
    std::array<Pad, pad::kPads> pads_{};
    bool countingPresses_ = true;
};

} // namespace ui
