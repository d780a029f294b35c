#pragma once
// The game names Windows fonts; these map them onto fonts a Linux desktop has.

namespace ui {

// Safe to call more than once.
void installFontSubstitutes();

} // namespace ui
