#pragma once
// The keyboard and mouse buttons as GetAsyncKeyState reports them, fed by an application-wide
// event filter. Keys are read by their place on the keyboard, so W stays W under any layout.
// Only presses in a game screen's window count (ui/system/key_repeat_filter.h): what is typed into
// a box, a dialog or the help viewer is theirs.
#include "ui/model/services.h"
#include "ui/system/key_repeat_filter.h"

#include <QObject>

#include <array>
#include <cstdint>

class QKeyEvent;

namespace ui {

class QtKeyState : public QObject, public KeyState {
    Q_OBJECT
public:
    // Needs the QApplication to exist; watches every event of the application from now on.
    explicit QtKeyState(QObject* parent = nullptr);
    ~QtKeyState() override;

    std::int16_t query(std::int32_t virtualKey) override;
    void countPresses(bool on) override { countingPresses_ = on; }

    // The virtual-key code the game knows a key by (both Ctrl keys are 17); 0 when unknown.
    static std::int32_t virtualKeyFor(const QKeyEvent& event);
    // The code of a mouse button: 1 left, 2 right, 4 middle; 0 when unknown.
    static std::int32_t buttonFor(Qt::MouseButton button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void press(std::int32_t code);
    void release(std::int32_t code);
    void releaseAll();

    static constexpr std::int32_t kCodes = 256;
    // Indexed by the exact key: the left and right Ctrl, Shift and Alt apart.
    std::array<bool, kCodes> down_{};
    // Indexed by the code asked for: the general Ctrl and the left Ctrl each have their own.
    std::array<bool, kCodes> pressedSince_{};
    bool countingPresses_ = true;
    KeyRepeatFilter repeats_;
};

} // namespace ui
