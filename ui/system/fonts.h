#pragma once
// The game names Windows fonts; these map them onto fonts a Linux desktop has.

#include <thread>

namespace ui {

// Safe to call more than once.
void installFontSubstitutes();

// Reads the font configuration and the installed fonts on a thread of its own (the game starts
// it once the first screen is up); join it, when joinable, before the application ends.
std::thread prepareFontsInBackground();

} // namespace ui
