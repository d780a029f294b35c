#pragma once
// The game cannot go on without its screens. When the window system takes a screen's window
// away (another client destroys it, a window manager dies with it) or the connection to the
// display breaks, the game ends at once with status 1 and one line on standard error. Nothing
// is saved on the way out: the settings file stays as it was.
namespace ui {

// Call once, after the application object exists and before its event loop runs.
void endWhenWindowsAreLost();

// Call when the event loop has returned normally, before main returns.
void eventLoopEnded();

} // namespace ui
