#pragma once
// How the game's heap gives memory back. Start-up allocates and frees a good deal (the
// first paint's clip spans, the font scan, the sound library's set-up); without these steps
// the freed pages stay with the process for the whole run.
namespace ui {

// Call first thing in main, before any thread starts: large blocks always mapped on their
// own, so that freeing one returns it at once.
void keepHeapCompact();

// Hands the free pages inside the heap back to the system. A few hundred microseconds; for
// quiet moments such as the end of start-up.
void returnFreeMemory();

} // namespace ui
