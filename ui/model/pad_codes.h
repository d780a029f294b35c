#pragma once
// A gamepad's controls as key codes of their own range, beside the virtual-key codes of the
// keyboard (1-255): the key state answers for them, a form's onKeyDown gets them, and the
// settings keep them as they keep any key. Each of four pads (in the order they were plugged
// in, a pulled pad's place going to the next one plugged) has a block of 64 codes:
//   code = 0x1000 + 0x40 * pad + control
// The buttons are numbered as SDL's game-controller API numbers them (positions, not labels:
// South is A on an Xbox pad, the cross on a PlayStation one); the sticks and triggers count as
// buttons past their dead zones.
#include <cstdint>

namespace ui::pad {

enum Control : std::int32_t {
    South = 0,
    East = 1,
    West = 2,
    North = 3,
    Back = 4,
    Guide = 5,
    Start = 6,
    LeftStickPress = 7,
    RightStickPress = 8,
    LeftShoulder = 9,
    RightShoulder = 10,
    Up = 11, // the D-pad
    Down = 12,
    Left = 13,
    Right = 14,
    Misc = 15,
    Paddle1 = 16,
    Paddle2 = 17,
    Paddle3 = 18,
    Paddle4 = 19,
    Touchpad = 20,
    kButtons = 21,
    LeftStickUp = 0x20,
    LeftStickDown = 0x21,
    LeftStickLeft = 0x22,
    LeftStickRight = 0x23,
    RightStickUp = 0x24,
    RightStickDown = 0x25,
    RightStickLeft = 0x26,
    RightStickRight = 0x27,
    LeftTrigger = 0x28,
    RightTrigger = 0x29,
};

inline constexpr std::int32_t kFirstCode = 0x1000;
inline constexpr int kPads = 4;
inline constexpr std::int32_t kCodesPerPad = 0x40;
inline constexpr std::int32_t kEndCode = kFirstCode + kPads * kCodesPerPad; // 0x1100

constexpr std::int32_t code(int pad, Control control) {
    return kFirstCode + pad * kCodesPerPad + control;
}
constexpr bool isPadCode(std::int32_t code) {
    return code >= kFirstCode && code < kEndCode;
}
// Only for pad codes.
constexpr int padOf(std::int32_t code) {
    return (code - kFirstCode) / kCodesPerPad;
}
constexpr Control controlOf(std::int32_t code) {
    return static_cast<Control>((code - kFirstCode) % kCodesPerPad);
}

} // namespace ui::pad
