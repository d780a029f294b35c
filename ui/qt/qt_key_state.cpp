#include "ui/qt/qt_key_state.h"

#include "ui/system/first_frame.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <utility>

namespace ui {
namespace {

// Windows virtual-key codes; letters and digits are their own ASCII capitals ('W' is 87).
enum Vk : std::int32_t {
    LButton = 0x01,
    RButton = 0x02,
    MButton = 0x04,
    XButton1 = 0x05,
    XButton2 = 0x06,
    Back = 0x08,
    Tab = 0x09,
    Return = 0x0D,
    Shift = 0x10,
    Control = 0x11,
    Menu = 0x12,
    Pause = 0x13,
    Capital = 0x14,
    Escape = 0x1B,
    Space = 0x20,
    Prior = 0x21,
    Next = 0x22,
    End = 0x23,
    Home = 0x24,
    Left = 0x25,
    Up = 0x26,
    Right = 0x27,
    Down = 0x28,
    Snapshot = 0x2C,
    Insert = 0x2D,
    Delete = 0x2E,
    LWin = 0x5B,
    RWin = 0x5C,
    Apps = 0x5D,
    Numpad0 = 0x60,
    Numpad1,
    Numpad2,
    Numpad3,
    Numpad4,
    Numpad5,
    Numpad6,
    Numpad7,
    Numpad8,
    Numpad9,
    Multiply = 0x6A,
    Add = 0x6B,
    Subtract = 0x6D,
    Decimal = 0x6E,
    Divide = 0x6F,
    F1 = 0x70,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    NumLock = 0x90,
    ScrollLock = 0x91,
    LShift = 0xA0,
    RShift = 0xA1,
    LControl = 0xA2,
    RControl = 0xA3,
    LMenu = 0xA4,
    RMenu = 0xA5,
    Oem1 = 0xBA,
    OemPlus = 0xBB,
    OemComma = 0xBC,
    OemMinus = 0xBD,
    OemPeriod = 0xBE,
    Oem2 = 0xBF,
    Oem3 = 0xC0,
    Oem4 = 0xDB,
    Oem5 = 0xDC,
    Oem6 = 0xDD,
    Oem7 = 0xDE,
    Oem102 = 0xE2,
};

// One key of the US keyboard: its XKB keycode (the evdev code + 8, what Qt gives as the native
// scan code on X11 and Wayland), the Qt key it has without a layout switch, and its code.
// Without a scan code the Qt key is looked up instead, and the first row with it wins.
struct KeyRow {
    quint32 scanCode; // 0: reached through the Qt key only
    int qtKey;
    std::int32_t vk;
};

// clang-format off
constexpr KeyRow kKeys[] = {
    {  9, Qt::Key_Escape,       Escape},
    { 10, Qt::Key_1,            '1'},
    { 11, Qt::Key_2,            '2'},
    { 12, Qt::Key_3,            '3'},
    { 13, Qt::Key_4,            '4'},
    { 14, Qt::Key_5,            '5'},
    { 15, Qt::Key_6,            '6'},
    { 16, Qt::Key_7,            '7'},
    { 17, Qt::Key_8,            '8'},
    { 18, Qt::Key_9,            '9'},
    { 19, Qt::Key_0,            '0'},
    { 20, Qt::Key_Minus,        OemMinus},
    { 21, Qt::Key_Equal,        OemPlus},
    { 22, Qt::Key_Backspace,    Back},
    { 23, Qt::Key_Tab,          Tab},
    {  0, Qt::Key_Backtab,      Tab},       // Shift+Tab
    { 24, Qt::Key_Q,            'Q'},
    { 25, Qt::Key_W,            'W'},
    { 26, Qt::Key_E,            'E'},
    { 27, Qt::Key_R,            'R'},
    { 28, Qt::Key_T,            'T'},
    { 29, Qt::Key_Y,            'Y'},
    { 30, Qt::Key_U,            'U'},
    { 31, Qt::Key_I,            'I'},
    { 32, Qt::Key_O,            'O'},
    { 33, Qt::Key_P,            'P'},
    { 34, Qt::Key_BracketLeft,  Oem4},
    { 35, Qt::Key_BracketRight, Oem6},
    { 36, Qt::Key_Return,       Return},
    { 37, Qt::Key_Control,      LControl},
    { 38, Qt::Key_A,            'A'},
    { 39, Qt::Key_S,            'S'},
    { 40, Qt::Key_D,            'D'},
    { 41, Qt::Key_F,            'F'},
    { 42, Qt::Key_G,            'G'},
    { 43, Qt::Key_H,            'H'},
    { 44, Qt::Key_J,            'J'},
    { 45, Qt::Key_K,            'K'},
    { 46, Qt::Key_L,            'L'},
    { 47, Qt::Key_Semicolon,    Oem1},
    { 48, Qt::Key_Apostrophe,   Oem7},
    { 49, Qt::Key_QuoteLeft,    Oem3},
    { 50, Qt::Key_Shift,        LShift},
    { 51, Qt::Key_Backslash,    Oem5},
    { 52, Qt::Key_Z,            'Z'},
    { 53, Qt::Key_X,            'X'},
    { 54, Qt::Key_C,            'C'},
    { 55, Qt::Key_V,            'V'},
    { 56, Qt::Key_B,            'B'},
    { 57, Qt::Key_N,            'N'},
    { 58, Qt::Key_M,            'M'},
    { 59, Qt::Key_Comma,        OemComma},
    { 60, Qt::Key_Period,       OemPeriod},
    { 61, Qt::Key_Slash,        Oem2},
    { 62, Qt::Key_Shift,        RShift},
    { 63, Qt::Key_Asterisk,     Multiply},  // keypad
    { 64, Qt::Key_Alt,          LMenu},
    { 65, Qt::Key_Space,        Space},
    { 66, Qt::Key_CapsLock,     Capital},
    { 67, Qt::Key_F1,           F1},
    { 68, Qt::Key_F2,           F2},
    { 69, Qt::Key_F3,           F3},
    { 70, Qt::Key_F4,           F4},
    { 71, Qt::Key_F5,           F5},
    { 72, Qt::Key_F6,           F6},
    { 73, Qt::Key_F7,           F7},
    { 74, Qt::Key_F8,           F8},
    { 75, Qt::Key_F9,           F9},
    { 76, Qt::Key_F10,          F10},
    { 77, Qt::Key_NumLock,      NumLock},
    { 78, Qt::Key_ScrollLock,   ScrollLock},
    { 79, Qt::Key_7,            Numpad7},
    { 80, Qt::Key_8,            Numpad8},
    { 81, Qt::Key_9,            Numpad9},
    { 82, Qt::Key_Minus,        Subtract},
    { 83, Qt::Key_4,            Numpad4},
    { 84, Qt::Key_5,            Numpad5},
    { 85, Qt::Key_6,            Numpad6},
    { 86, Qt::Key_Plus,         Add},
    { 87, Qt::Key_1,            Numpad1},
    { 88, Qt::Key_2,            Numpad2},
    { 89, Qt::Key_3,            Numpad3},
    { 90, Qt::Key_0,            Numpad0},
    { 91, Qt::Key_Period,       Decimal},
    { 94, Qt::Key_Less,         Oem102},    // the extra key left of Z
    { 95, Qt::Key_F11,          F11},
    { 96, Qt::Key_F12,          F12},
    {104, Qt::Key_Enter,        Return},    // keypad
    {105, Qt::Key_Control,      RControl},
    {106, Qt::Key_Slash,        Divide},    // keypad
    {107, Qt::Key_Print,        Snapshot},
    {108, Qt::Key_Alt,          RMenu},
    {  0, Qt::Key_AltGr,        RMenu},     // right Alt under layouts that make it AltGr
    {110, Qt::Key_Home,         Home},
    {111, Qt::Key_Up,           Up},
    {112, Qt::Key_PageUp,       Prior},
    {113, Qt::Key_Left,         Left},
    {114, Qt::Key_Right,        Right},
    {115, Qt::Key_End,          End},
    {116, Qt::Key_Down,         Down},
    {117, Qt::Key_PageDown,     Next},
    {118, Qt::Key_Insert,       Insert},
    {119, Qt::Key_Delete,       Delete},
    {127, Qt::Key_Pause,        Pause},
    {133, Qt::Key_Meta,         LWin},
    {134, Qt::Key_Meta,         RWin},
    {135, Qt::Key_Menu,         Apps},
};
// clang-format on

// The code both sides of a modifier report; other codes are their own.
std::int32_t generalCode(std::int32_t code) {
    switch (code) {
    case LShift:
    case RShift:
        return Shift;
    case LControl:
    case RControl:
        return Control;
    case LMenu:
    case RMenu:
        return Menu;
    default:
        return code;
    }
}

// The exact key of an event: the sided code for modifiers when the side is known.
std::int32_t exactCode(const QKeyEvent& event) {
    if (const quint32 scan = event.nativeScanCode()) {
        for (const KeyRow& row : kKeys)
            if (row.scanCode == scan)
                return row.vk;
    }
    // Synthetic events carry no scan code, and so no side either.
    for (const KeyRow& row : kKeys)
        if (row.qtKey == event.key())
            return generalCode(row.vk);
    return 0;
}

std::int32_t buttonCode(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return LButton;
    case Qt::RightButton:
        return RButton;
    case Qt::MiddleButton:
        return MButton;
    case Qt::BackButton:
        return XButton1;
    case Qt::ForwardButton:
        return XButton2;
    default:
        return 0;
    }
}

// The window system hands input to a window, which passes it on to a widget: the widget's
// window tells whose input it is.
bool forTheGame(QObject* receiver) {
    return receiver->isWidgetType() && takesGameKeys(static_cast<QWidget*>(receiver));
}

} // namespace

QtKeyState::QtKeyState(QObject* parent) : QObject(parent) {
    if (auto* app = QCoreApplication::instance()) {
        app->installEventFilter(this);
        app->installNativeEventFilter(&repeats_);
        // A round trip to the X server, which is busy with the new window at start-up; no key
        // can reach the game before its first window is on the screen.
        afterFirstFrame([] { KeyRepeatFilter::askForPressOnlyRepeats(); });
    }
}

QtKeyState::~QtKeyState() {
    if (auto* app = QCoreApplication::instance()) {
        app->removeNativeEventFilter(&repeats_);
        app->removeEventFilter(this);
    }
}

std::int16_t QtKeyState::query(std::int32_t virtualKey) {
    if (virtualKey <= 0 || virtualKey >= kCodes)
        return 0;
    bool isDown = down_[virtualKey];
    for (std::int32_t side : {LShift, RShift, LControl, RControl, LMenu, RMenu})
        if (generalCode(side) == virtualKey)
            isDown = isDown || down_[side];
    std::uint16_t bits = isDown ? 0x8000 : 0;
    if (std::exchange(pressedSince_[virtualKey], false))
        bits |= 1;
    return static_cast<std::int16_t>(bits);
}

std::int32_t QtKeyState::virtualKeyFor(const QKeyEvent& event) {
    return generalCode(exactCode(event));
}

std::int32_t QtKeyState::buttonFor(Qt::MouseButton button) {
    return buttonCode(button);
}

bool QtKeyState::eventFilter(QObject* watched, QEvent* event) {
    // A filter on the application sees one input event once per object it passes (the window,
    // the focus widget, its parents), and a handler on the way may already have queried the key.
    // So only a change of state counts: a press of a key that is down is no news.
    // A press counts only on its way through a game screen: what is typed or clicked into a box
    // is the box's. A release always counts, wherever the key went down: a key held in the
    // battle may come up over the cheat box its gesture opened.
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (key.isAutoRepeat())
            break;
        if (const std::int32_t code = exactCode(key)) {
            if (event->type() == QEvent::KeyRelease)
                release(code);
            else if (forTheGame(watched))
                press(code);
        }
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: // the second press of a double click, on some platforms
        if (forTheGame(watched))
            press(buttonCode(static_cast<const QMouseEvent&>(*event).button()));
        break;
    case QEvent::MouseButtonRelease:
        release(buttonCode(static_cast<const QMouseEvent&>(*event).button()));
        break;
    case QEvent::ApplicationStateChange:
        // Keys released in another program never reach us.
        if (static_cast<const QApplicationStateChangeEvent&>(*event).applicationState() !=
            Qt::ApplicationActive)
            releaseAll();
        break;
    case QEvent::ApplicationDeactivate:
        releaseAll();
        break;
    default:
        break;
    }
    return false;
}

void QtKeyState::press(std::int32_t code) {
    if (code <= 0 || code >= kCodes || down_[code])
        return;
    down_[code] = true;
    if (!countingPresses_)
        return;
    pressedSince_[code] = true;
    pressedSince_[generalCode(code)] = true;
}

void QtKeyState::release(std::int32_t code) {
    if (code > 0 && code < kCodes)
        down_[code] = false;
}

void QtKeyState::releaseAll() {
    // The pressed-since bits stay, so a tap just before the switch is still read.
    down_.fill(false);
}

} // namespace ui
