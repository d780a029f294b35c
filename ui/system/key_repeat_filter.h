#pragma once
// Drops the X server's auto-repeated key presses meant for a game screen before Qt turns them
// into events (with press-only repeats, see askForPressOnlyRepeats; without them nothing is
// dropped): the game reads only whether a key is down, and a held fire key would otherwise
// cost a pass through the whole event machinery some 25 times a second. Windows that take text
// (boxes, dialogs, the help) keep their repeats; only the game's screens lose them.
#include <QAbstractNativeEventFilter>

#include <bitset>

class QWidget;

namespace ui {

// The mark of a top-level widget whose keys are read as held or not, never as typed text: a
// game screen. Keys and buttons pressed in any other window (a box over a screen, a message or
// input box, the help viewer) are that window's own.
class GameKeysWindow {
public:
    virtual ~GameKeysWindow() = default;
    // False while the marked window is a box rather than a screen.
    virtual bool takesGameKeys() const { return true; }
};

// Whether input that reaches `widget` is the game's: it lies in a game screen's window.
bool takesGameKeys(const QWidget* widget);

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
