#pragma once
// The outside world as the game sees it: small interfaces with a real implementation on Qt,
// SDL and the operating system (ui/qt, ui/sound), and stand-ins without a screen (ui/headless).
#include "ui/model/geometry.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace ui {

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A message box with an OK button only and the title "Drommel"; returns when it is closed.
    virtual void messageBox(const std::string& text) = 0;
    // Returns the text when confirmed, empty text on cancel.
    virtual std::string inputBox(const std::string& prompt, const std::string& title,
                                 const std::string& defaultText) = 0;
};

// GetAsyncKeyState: bit 0x8000 while the key is down, bit 1 when it was pressed since the
// previous query of that key. Codes are Windows virtual-key codes; mouse buttons are 1, 2, 4;
// a gamepad's controls have codes of their own (ui/model/pad_codes.h).
class KeyState {
public:
    virtual ~KeyState() = default;
    virtual std::int16_t query(std::int32_t virtualKey) = 0;
    // A game's key poll begins: what is read only when asked for (the gamepads) is read now,
    // so the keys of one poll tell of one moment and nothing wakes the game in between.
    virtual void beginPoll() {}
    // While presses do not count (a paused battle), a key going down is down, but never
    // "pressed since the previous query"; the presses made before still count.
    virtual void countPresses(bool on) = 0;
};

// Plays one sound file in the background; a new sound cuts the one that is playing.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const std::string& path) = 0;
};

// The per-user settings store: text values by section and key.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::optional<std::string> read(const std::string& section, const std::string& key) = 0;
    virtual void write(const std::string& section, const std::string& key,
                       const std::string& value) = 0;
    // Writes pending values out; false when they could not be saved.
    virtual bool flush() = 0;
    // Where the values are kept, for messages.
    virtual std::string location() const = 0;
};

struct ScreenMetrics {
    // 1440 / dots per inch, not rounded: only a 96 dpi display gives exactly 15.
    double twipsPerPixelX = kTwipsPerPixel;
    double twipsPerPixelY = kTwipsPerPixel;
    double widthTwips = 1024.0 * kTwipsPerPixel;
    double heightTwips = 768.0 * kTwipsPerPixel;
};

class System {
public:
    virtual ~System() = default;
    // The folder of the game's data (assets/, Sound/, Images/, the help document), without a
    // trailing '/' (except for the root "/"): beside the executable, or where it was installed.
    virtual std::string programFolder() const = 0;
    // The folder of the player's own cannon files; it need not exist yet.
    virtual std::string userCannonFolder() const = 0;
    virtual ScreenMetrics screen() const = 0;
    // Opens a help document in its own maximised window and returns at once.
    virtual void openHelp(const std::string& path) = 0;
    // Ends the process at once: no handler runs afterwards, nothing is saved.
    virtual void endNow() = 0;
    // Lets pending events run.
    virtual void doEvents() = 0;
    // Milliseconds since midnight, the clock the random generator is reseeded from.
    virtual std::int64_t clockMs() const = 0;

    // Lets events run, sleeping while none comes, until `done` holds. `done` is looked at
    // again whenever wakeWaits() is called (a form hides, for one), never in a spin.
    virtual void waitUntil(const std::function<bool()>& done) = 0;
    virtual void wakeWaits() = 0;
};

} // namespace ui
