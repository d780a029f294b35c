#pragma once
// A gamepad's press for the game's window that has the keyboard. Outside a battle's own
// reading of the pads, the D-pad (or the left stick) moves a focus over the window's visible
// round buttons in reading order, shown as their hover look (until the mouse moves over the
// window or the window is hidden), and South presses the focused one; every other press, and
// every press in a window without round buttons (the key catcher), goes to the form as a key
// (ui/model/pad_codes.h). Over a message or input box, South and Start are its Enter (the
// default button) and East its Esc. The press is handled from the event loop, after the
// reading of the pads that found it has ended.
#include <cstdint>

namespace ui {

// `forGame`: a running battle reads the pads; its buttons are then not the pad's to move over.
void padPressed(std::int32_t code, bool forGame);

} // namespace ui
