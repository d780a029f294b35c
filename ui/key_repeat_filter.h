#pragma once
// Drops the X server's auto-repeated key presses meant for a game screen before Qt turns them
// into events (with press-only repeats, see askForPressOnlyRepeats; without them nothing is
// dropped): the game reads only whether a key is down, and a held fire key would otherwise
// cost a pass through the whole event machinery some 25 times a second. Windows that take text
// (dialogs, the help) keep their repeats; only windows that are also a GameKeysWindow lose them.
#include <QAbstractNativeEventFilter>

#include <bitset>

namespace ui {

// The mark of a top-level widget whose keys are read as held or not, never as typed text.
class GameKeysWindow {
public:
    virtual ~GameKeysWindow() = default;
};

class KeyRepeatFilter : public QAbstractNativeEventFilter {
public:
    // Asks the X server to repeat a held key with presses alone (XKB's detectable auto-repeat)
    // instead of a release and a press each time, so that a repeat can be told from the first
    // press as it arrives. False when the program is not on X or the server cannot.
    static bool askForPressOnlyRepeats();

    // Takes xcb events; true drops the event.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::bitset<256> down_; // X keycodes pressed and not yet released, as this program saw them
};

} // namespace ui
