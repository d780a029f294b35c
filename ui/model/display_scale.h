#pragma once
// How large the game is drawn: always a whole number of screen pixels for each of its own, so
// every picture pixel stays a square and nothing is blurred. No Qt here: the window layer asks
// these functions and applies the answer.
#include <functional>
#include <optional>
#include <string>

namespace ui {

// The player's pick for the window; Desktop (the default) follows the desktop's own scale.
enum class ScaleChoice { Desktop, One, Two, Three, Fit };

struct PixelSize {
    int width = 0, height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// The game drawn `scale` times its size in a window (or screen) of `window` pixels, its top
// left `left`, `top` pixels inside the window; for a window, `screenLeft` and `screenTop` place
// the window in the middle of the screen.
struct Placement {
    int scale = 1;
    PixelSize window;
    int left = 0, top = 0;
    int screenLeft = 0, screenTop = 0;
    friend bool operator==(const Placement&, const Placement&) = default;
};

// The largest whole scale at or below the desktop's (1.25 and 1.5 give 1, 2 gives 2), at
// least 1.
int wholeScale(double desktopScale);

// The game's window on a screen of `screen` pixels: the choice's scale, made smaller while the
// window would not fit the screen (but never below 1).
Placement windowPlacement(PixelSize game, PixelSize screen, double desktopScale,
                          ScaleChoice choice);

// The whole screen: the largest whole scale that fits, the game in the middle.
Placement fullScreenPlacement(PixelSize game, PixelSize screen);

// The next pick in the round the player steps through: 1x, 2x, 3x, fit, and again 1x.
ScaleChoice nextChoice(ScaleChoice current);

// As kept in the settings file: "desktop", "1", "2", "3", "fit". Anything else is no choice.
std::string choiceText(ScaleChoice choice);
std::optional<ScaleChoice> choiceFromText(const std::string& text);

// How the options screen shows a pick: "авто" (the desktop's), "1×", "2×", "3×", "макс" (the
// largest that fits the screen).
std::string choiceCaption(ScaleChoice choice);

// The window layer's pick, as the game reaches it: the window layer hands over how to read and
// change it (ui/main.cpp). Without one (headless) the pick reads as the desktop's and a change
// goes nowhere.
struct ScalePicker {
    std::function<ScaleChoice()> current;
    std::function<void(ScaleChoice)> pick;
};
void setScalePicker(ScalePicker picker);
ScaleChoice currentScaleChoice();
void pickScaleChoice(ScaleChoice choice);

// Where the settings file keeps the choice: a section of its own, so that a file written
// before it existed loads as it always did.
inline constexpr const char* kScaleSection = "Display";
inline constexpr const char* kScaleKey = "WindowScale";

} // namespace ui
