#pragma once
// Plain geometry in twips and colours, shared by the runtime and the game.
#include <cmath>
#include <cstdint>

namespace ui {

// A real rounded to the nearest integer, halves to the even one.
inline std::int32_t roundHalfEven(double v) {
    return static_cast<std::int32_t>(std::nearbyint(v));
}

struct Colour {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};
constexpr Colour RGB(int r, int g, int b) {
    return Colour{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                  static_cast<std::uint8_t>(b)};
}

// Left, Top, Width, Height in twips.
struct TwipRect {
    double left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const TwipRect&, const TwipRect&) = default;
};

// The game requires a display of exactly 15 twips per pixel.
constexpr int kTwipsPerPixel = 15;
inline int twipsToPixels(double twips) {
    return roundHalfEven(twips / kTwipsPerPixel);
}

} // namespace ui
