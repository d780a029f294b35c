#pragma once
// Work that start-up can leave until the game is on the screen.
#include <functional>

namespace ui {

// Runs `then` from the event loop once the first window has been painted (needs the
// QApplication).
void afterFirstFrame(std::function<void()> then);

} // namespace ui
