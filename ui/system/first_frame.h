#pragma once
// Work that start-up can leave until the game is on the screen, or until the player acts.
#include <functional>

namespace ui {

// Runs `then` from the event loop once the first window has been painted (needs the
// QApplication).
void afterFirstFrame(std::function<void()> then);

// Runs `then` at the first mouse button or key pressed in any window of the game, before the
// press itself is handled (needs the QApplication). Every cue of the game answers a click or a
// key, and a click's cue comes at its release, a tenth of a second or so after the press.
void atFirstPress(std::function<void()> then);

} // namespace ui
