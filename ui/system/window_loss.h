#pragma once
// The game cannot go on without its windows. When the window system takes one away (another
// client destroys it, a window manager dies with it) or the connection to the display breaks,
// the game ends at once with status 1 and one line on standard error. That holds for the
// screens and for every box shown over them: a message or input box waits for its buttons, and
// without its window it would wait for ever. Nothing is saved on the way out: the settings file
// stays as it was. Only a window that lives on its own until it is closed (the help viewer) is
// not needed: its loss frees it, as a close does.
namespace ui {

// Call once, after the application object exists and before its event loop runs.
void endWhenWindowsAreLost();

// Call when the event loop has returned normally, before main returns.
void eventLoopEnded();

} // namespace ui
