/*
 * Works out the whole-number scale at which the game is drawn, and where it sits. A window takes
 * the chosen scale, capped at the largest that fits, and is centred. Full screen fills the screen
 * and centres the picture inside it. Choices convert to and from settings text and captions, and a
 * process-wide picker lets other code read and change the choice.
 */
#include "ui/model/display_scale.h"

#include "ui/model/texts.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ui {
namespace {

// The largest whole scale at which the game fits the screen; 1 when even 1x does not.
int largestFitting(PixelSize game, PixelSize screen) {
    // A zero or negative game size would otherwise be a divisor below.
    if (game.width <= 0 || game.height <= 0)
        return 1;
    // A 640×480 game on a 1920×1080 screen gives min(3, 2) = 2.
    return std::max(1, std::min(screen.width / game.width, screen.height / game.height));
}

PixelSize times(PixelSize s, int scale) {
    return {s.width * scale, s.height * scale};
}

} // namespace

int wholeScale(double desktopScale) {
    // A hair below a whole number is that number: 191.99 dpi / 96 is still 2x.
    const double s = std::floor(desktopScale + 1e-6);
    // A value below 1, NaN or infinity gives 1; large scales stop at 16.
    return s >= 1 && std::isfinite(s) ? int(std::min(s, 16.0)) : 1;
}

Placement windowPlacement(PixelSize game, PixelSize screen, double desktopScale,
                          ScaleChoice choice) {
    const int fitting = largestFitting(game, screen);
    int wanted = fitting;
    switch (choice) {
    case ScaleChoice::Desktop:
        wanted = wholeScale(desktopScale);
        break;
    case ScaleChoice::One:
        wanted = 1;
        break;
    case ScaleChoice::Two:
        wanted = 2;
        break;
    case ScaleChoice::Three:
        wanted = 3;
        break;
    case ScaleChoice::Fit:
        break;
    }
    Placement p;
    // Every choice is capped. With a desktop scale of 2.5, 2 is wanted, but on a screen where only
    // 1x fits, 1 is used.
    p.scale = std::min(wanted, fitting);
    p.window = times(game, p.scale);
    // The offsets go negative when even 1x is larger than the screen, because fitting is never
    // below 1.
    p.screenLeft = (screen.width - p.window.width) / 2;
    p.screenTop = (screen.height - p.window.height) / 2;
    return p;
}

Placement fullScreenPlacement(PixelSize game, PixelSize screen) {
    Placement p;
    p.scale = largestFitting(game, screen);
    p.window = screen;
    const PixelSize drawn = times(game, p.scale);
    // For 640×480 at 2x on 1920×1080, the drawn area is 1280×960, so left is 320 and top is 60.
    p.left = std::max(0, (screen.width - drawn.width) / 2);
    p.top = std::max(0, (screen.height - drawn.height) / 2);
    return p;
}

// Cycles 1, 2, 3, fit and back to 1; Desktop also leads to 1.
ScaleChoice nextChoice(ScaleChoice current) {
    switch (current) {
    case ScaleChoice::One:
        return ScaleChoice::Two;
    case ScaleChoice::Two:
        return ScaleChoice::Three;
    case ScaleChoice::Three:
        return ScaleChoice::Fit;
    case ScaleChoice::Fit:
    case ScaleChoice::Desktop:
        break;
    }
    return ScaleChoice::One;
}

std::string choiceText(ScaleChoice choice) {
    switch (choice) {
    case ScaleChoice::One:
        return "1";
    case ScaleChoice::Two:
        return "2";
    case ScaleChoice::Three:
        return "3";
    case ScaleChoice::Fit:
        return "fit";
    case ScaleChoice::Desktop:
        break;
    }
    return "desktop";
}

std::string choiceCaption(ScaleChoice choice) {
    switch (choice) {
    case ScaleChoice::One:
        return "1×";
    case ScaleChoice::Two:
        return "2×";
    case ScaleChoice::Three:
        return "3×";
    case ScaleChoice::Fit:
        return QT_TRANSLATE_NOOP("Drommel", "макс");
    case ScaleChoice::Desktop:
        break;
    }
    return QT_TRANSLATE_NOOP("Drommel", "авто");
}

namespace {
ScalePicker& picker() {
    static ScalePicker p;
    return p;
}
} // namespace

void setScalePicker(ScalePicker p) {
    picker() = std::move(p);
}

ScaleChoice currentScaleChoice() {
    // Without a picker, the choice reads as Desktop and picking does nothing.
    return picker().current ? picker().current() : ScaleChoice::Desktop;
}

void pickScaleChoice(ScaleChoice choice) {
    if (picker().pick)
        picker().pick(choice);
}

// Only the exact text that choiceText writes matches; any other text, including a different case,
// gives no choice.
std::optional<ScaleChoice> choiceFromText(const std::string& text) {
    for (ScaleChoice c : {ScaleChoice::Desktop, ScaleChoice::One, ScaleChoice::Two,
                          ScaleChoice::Three, ScaleChoice::Fit})
        if (choiceText(c) == text)
            return c;
    return std::nullopt;
}

} // namespace ui
