/*
 * Checks that ui::QtKeyState turns Qt key and mouse events into a state per virtual-key code, read
 * by query: 0x8000 while the key is down, 0x0001 when it was pressed since that code was last
 * queried. The fixture sends synthetic events either to a focused probe widget or to its window's
 * QWindow, and the tests expect `keys` to see each of them without being handed anything. Further
 * cases cover layouts, left and right modifiers, paused presses, boxes that keep their own keys,
 * and leaving the application. The last fixture feeds raw xcb events to ui::KeyRepeatFilter, which
 * drops repeated presses of held keys on game screens.
 */
#include "ui/qt/qt_key_state.h"

#include "ui/system/key_repeat_filter.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <functional>
#include <ostream>

namespace {

// A widget in the window that, like a game handler, may read the keys while an event passes
// through it, and then lets the event go on to its parent.
class ProbeWidget : public QWidget {
public:
    using QWidget::QWidget;
    // Called for each key or button press that passes through; tests use it to query the state in
    // mid-delivery or to count deliveries.
    std::function<void()> onInput;

protected:
    // Runs onInput on presses, then ignores the event and returns false, so Qt passes it on to the
    // parent window as it would for a handler that does not take it; other events keep QWidget's
    // handling.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonPress) {
            if (onInput)
                onInput();
            e->ignore();
            return false;
        }
        return QWidget::event(e);
    }
};

// A window of the game: a screen, whose keys are the battle's, or a box shown over one.
struct GameWindow : QWidget, ui::GameKeysWindow {
    // A box sets this, so takesGameKeys() reports false and what is typed into it must stay out of
    // the battle's key state.
    bool box = false;
    bool takesGameKeys() const override { return !box; }
};

// Builds a shown 200x100 game window with the probe widget at (10,10), 50x50, holding the focus,
// so a key sent to the window reaches the probe.
class KeyStateTest : public ::testing::Test {
protected:
    KeyStateTest() : target(&window) {
        window.resize(200, 100);
        target.setGeometry(10, 10, 50, 50);
        target.setFocusPolicy(Qt::StrongFocus);
        // The window is shown before setFocus, so the probe holds the focus when the tests begin.
        window.show();
        target.setFocus();
    }

    // A scan code of 0 means the event has none, the synthetic case; autoRepeat marks the repeats
    // X11 produces for a held key.
    void key(QEvent::Type type, quint32 scanCode, int qtKey, bool autoRepeat = false) {
        QKeyEvent e(type, qtKey, Qt::NoModifier, scanCode, 0, 0, QString(), autoRepeat);
        QCoreApplication::sendEvent(receiver, &e);
    }
    void press(quint32 scanCode, int qtKey) { key(QEvent::KeyPress, scanCode, qtKey); }
    void release(quint32 scanCode, int qtKey) { key(QEvent::KeyRelease, scanCode, qtKey); }

    void mouse(QEvent::Type type, Qt::MouseButton button) {
        // The buttons still held after the event: none after a release, otherwise the button
        // itself, as a real mouse event reports them.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
        // Inside the target, in the receiver's own coordinates.
        const QPointF at = receiver == &target ? QPointF(5, 5) : QPointF(15, 15);
        QMouseEvent e(type, at, at, button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(receiver, &e);
    }

    // Each query of a code clears its 0x0001 bit but leaves its 0x8000 bit, so the second of two
    // queries on a held key reads 0x8000.
    std::uint16_t bits(std::int32_t vk) { return static_cast<std::uint16_t>(keys.query(vk)); }

    GameWindow window;
    ProbeWidget target;
    ui::QtKeyState keys;
    // Tests switch this to window.windowHandle() to model delivery by the window system.
    QObject* receiver = &target; // the window system hands events to the window instead
};

// The virtual-key codes the state is indexed by; they are the Windows values for W, S, Ctrl and
// Shift.
constexpr int kW = 87, kS = 83, kCtrl = 17, kShift = 16;
// X11 keycodes of the physical keys, as the xcb platform puts them in nativeScanCode.
constexpr quint32 kScanW = 25, kScanS = 39, kScanCtrlL = 37, kScanCtrlR = 105;
constexpr int kCyrillicTse = 0x426; // what Qt says for W under a Russian layout

// --- The physical key decides, whatever the layout -----------------------------------------

struct ScanCase {
    // The mapping must follow scanCode, so keycode 25 reads as 87 whether the layout calls it
    // Qt::Key_W or a Cyrillic letter.
    quint32 scanCode;
    int qtKey;
    std::int32_t vk;
};
// Gives gtest a readable case in failure messages; keys print in hex because the Cyrillic Qt keys
// are Unicode code points such as 0x426.
void PrintTo(const ScanCase& c, std::ostream* os) {
    *os << "scan " << c.scanCode << ", key 0x" << std::hex << c.qtKey << std::dec << " -> " << c.vk;
}

class KeyStateScanCodeTest : public KeyStateTest, public ::testing::WithParamInterface<ScanCase> {};

// Checks both the static mapping and the full path of an event through the state.
TEST_P(KeyStateScanCodeTest, PressReadsAsItsVirtualKey) {
    const ScanCase c = GetParam();
    QKeyEvent e(QEvent::KeyPress, c.qtKey, Qt::NoModifier, c.scanCode, 0, 0);
    EXPECT_EQ(ui::QtKeyState::virtualKeyFor(e), c.vk);

    press(c.scanCode, c.qtKey);
    EXPECT_EQ(bits(c.vk), 0x8001);
    release(c.scanCode, c.qtKey);
    // Reads 0 rather than 0x0001 because the query after the press already took its press bit.
    EXPECT_EQ(bits(c.vk), 0x0000);
}

// Cases include one keycode under two Qt keys (Tab and Backtab), keypad keycodes 90 and 81 giving
// 96 and 105 even though Qt reports plain 0 and 9, and both sides of each modifier giving the
// general code.
INSTANTIATE_TEST_SUITE_P(
    KeyStateUsAndRussianLayouts, KeyStateScanCodeTest,
    ::testing::Values(ScanCase{25, Qt::Key_W, 87}, ScanCase{25, kCyrillicTse, 87},
                      ScanCase{39, 0x42b, 83}, // Ы
                      ScanCase{38, 0x424, 65}, // Ф
                      ScanCase{23, Qt::Key_Tab, 9}, ScanCase{23, Qt::Key_Backtab, 9},
                      ScanCase{111, Qt::Key_Up, 38}, ScanCase{116, Qt::Key_Down, 40},
                      ScanCase{113, Qt::Key_Left, 37}, ScanCase{114, Qt::Key_Right, 39},
                      ScanCase{37, Qt::Key_Control, 17}, ScanCase{105, Qt::Key_Control, 17},
                      ScanCase{50, Qt::Key_Shift, 16}, ScanCase{62, Qt::Key_Shift, 16},
                      ScanCase{64, Qt::Key_Alt, 18}, ScanCase{108, Qt::Key_AltGr, 18},
                      ScanCase{9, Qt::Key_Escape, 27}, ScanCase{36, Qt::Key_Return, 13},
                      ScanCase{104, Qt::Key_Enter, 13}, ScanCase{65, Qt::Key_Space, 32},
                      ScanCase{10, Qt::Key_1, 49}, ScanCase{19, Qt::Key_0, 48},
                      ScanCase{67, Qt::Key_F1, 112}, ScanCase{96, Qt::Key_F12, 123},
                      ScanCase{90, Qt::Key_0, 96},  // keypad 0
                      ScanCase{81, Qt::Key_9, 105}, // keypad 9
                      ScanCase{112, Qt::Key_PageUp, 33}, ScanCase{117, Qt::Key_PageDown, 34},
                      ScanCase{115, Qt::Key_End, 35}, ScanCase{110, Qt::Key_Home, 36},
                      ScanCase{118, Qt::Key_Insert, 45}, ScanCase{119, Qt::Key_Delete, 46},
                      ScanCase{59, 0x411, 188})); // Б sits on the comma

// --- Without a scan code the Qt key decides ------------------------------------------------

struct QtKeyCase {
    int qtKey;
    std::int32_t vk;
};
void PrintTo(const QtKeyCase& c, std::ostream* os) {
    *os << "key 0x" << std::hex << c.qtKey << std::dec << " -> " << c.vk;
}

class KeyStateFallbackTest : public KeyStateTest,
                             public ::testing::WithParamInterface<QtKeyCase> {};

// With scan code 0 only the Qt key is left to decide, so Latin letters, digits and named keys
// still map, unlike Cyrillic letters.
TEST_P(KeyStateFallbackTest, SyntheticPressReadsAsItsVirtualKey) {
    const QtKeyCase c = GetParam();
    QKeyEvent e(QEvent::KeyPress, c.qtKey, Qt::NoModifier);
    EXPECT_EQ(ui::QtKeyState::virtualKeyFor(e), c.vk);

    press(0, c.qtKey);
    EXPECT_EQ(bits(c.vk), 0x8001);
    release(0, c.qtKey);
    EXPECT_EQ(bits(c.vk), 0x0000);
}

INSTANTIATE_TEST_SUITE_P(
    KeyStateQtKeys, KeyStateFallbackTest,
    ::testing::Values(QtKeyCase{Qt::Key_W, 87}, QtKeyCase{Qt::Key_Z, 90}, QtKeyCase{Qt::Key_5, 53},
                      QtKeyCase{Qt::Key_Up, 38}, QtKeyCase{Qt::Key_Tab, 9},
                      QtKeyCase{Qt::Key_Backtab, 9}, QtKeyCase{Qt::Key_Control, 17},
                      QtKeyCase{Qt::Key_Shift, 16}, QtKeyCase{Qt::Key_Alt, 18},
                      QtKeyCase{Qt::Key_Escape, 27}, QtKeyCase{Qt::Key_Return, 13},
                      QtKeyCase{Qt::Key_Enter, 13}, QtKeyCase{Qt::Key_Space, 32},
                      QtKeyCase{Qt::Key_F5, 116}));

// A Cyrillic key without a scan code and Qt::Key_unknown both give 0, and the loop over all 256
// codes, 0 included, shows that neither press set anything.
TEST_F(KeyStateTest, UnknownKeyReadsAsZeroAndTouchesNothing) {
    QKeyEvent e(QEvent::KeyPress, kCyrillicTse, Qt::NoModifier);
    EXPECT_EQ(ui::QtKeyState::virtualKeyFor(e), 0);
    press(0, kCyrillicTse);
    press(250, Qt::Key_unknown);
    for (int vk = 0; vk < 256; ++vk)
        EXPECT_EQ(bits(vk), 0) << vk;
}

// Codes outside 0 to 255, negative, one past the end or the largest int, read 0.
TEST_F(KeyStateTest, OutOfRangeCodesReadAsZero) {
    EXPECT_EQ(bits(-1), 0);
    EXPECT_EQ(bits(256), 0);
    EXPECT_EQ(bits(0x7fffffff), 0);
}

// --- The two bits ----------------------------------------------------------------------------

TEST_F(KeyStateTest, HeldKeyReadsPressedOnceThenDown) {
    press(kScanW, Qt::Key_W);
    EXPECT_EQ(bits(kW), 0x8001);
    EXPECT_EQ(bits(kW), 0x8000);
    release(kScanW, Qt::Key_W);
    EXPECT_EQ(bits(kW), 0x0000);
}

// Pressed and released before any query leaves only the press bit, so a quick tap is not lost; the
// next query reads 0.
TEST_F(KeyStateTest, TapBetweenQueriesReadsOneThenZero) {
    press(kScanW, Qt::Key_W);
    release(kScanW, Qt::Key_W);
    EXPECT_EQ(bits(kW), 0x0001);
    EXPECT_EQ(bits(kW), 0x0000);
}

// While presses do not count (a paused battle) a key is down or up as it is, but no press is
// news: not a tap, not a key held from the pause on, not a mouse click. A tap from before
// still is.
TEST_F(KeyStateTest, PressesMadeWhileTheyDoNotCountAreNoNews) {
    // S is tapped before the pause, so its unread press bit must survive it and read 0x0001
    // afterwards.
    press(kScanS, Qt::Key_S);
    release(kScanS, Qt::Key_S);
    // While presses do not count, down state is still kept, so held Ctrl reads 0x8000 afterwards,
    // but the W tap, the Ctrl press and the left click (code 1) set no press bit.
    keys.countPresses(false);
    press(kScanW, Qt::Key_W);
    release(kScanW, Qt::Key_W);
    press(kScanCtrlL, Qt::Key_Control);
    mouse(QEvent::MouseButtonPress, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton);
    keys.countPresses(true);
    EXPECT_EQ(bits(kW), 0x0000);
    EXPECT_EQ(bits(kCtrl), 0x8000);
    EXPECT_EQ(bits(1), 0x0000);
    EXPECT_EQ(bits(kS), 0x0001);
    // Once presses count again, a fresh press of W sets its press bit.
    press(kScanW, Qt::Key_W);
    EXPECT_EQ(bits(kW), 0x8001);
}

TEST_F(KeyStateTest, QueryClearsOnlyTheKeyAsked) {
    press(kScanW, Qt::Key_W);
    press(kScanS, Qt::Key_S);
    EXPECT_EQ(bits(kW), 0x8001);
    EXPECT_EQ(bits(kS), 0x8001);
    release(kScanS, Qt::Key_S);
    // W reads 0x8000 because its own earlier query cleared its press bit; querying S and releasing
    // it do not touch W.
    EXPECT_EQ(bits(kW), 0x8000);
}

TEST_F(KeyStateTest, AutoRepeatDoesNotPressAgain) {
    press(kScanW, Qt::Key_W);
    EXPECT_EQ(bits(kW), 0x8001);
    // X11 without detectable repeat sends release and press pairs, both marked as repeats.
    key(QEvent::KeyRelease, kScanW, Qt::Key_W, true);
    key(QEvent::KeyPress, kScanW, Qt::Key_W, true);
    key(QEvent::KeyPress, kScanW, Qt::Key_W, true);
    EXPECT_EQ(bits(kW), 0x8000);
}

// A real release between two presses lets the second press count.
TEST_F(KeyStateTest, SecondPressAfterReleaseCountsAgain) {
    press(kScanW, Qt::Key_W);
    EXPECT_EQ(bits(kW), 0x8001);
    release(kScanW, Qt::Key_W);
    press(kScanW, Qt::Key_W);
    EXPECT_EQ(bits(kW), 0x8001);
}

// --- Left and right modifiers --------------------------------------------------------------

TEST_F(KeyStateTest, EitherCtrlHoldsTheGeneralCode) {
    // Both Ctrl keys are down, then the left one goes up: the general code 17 stays down while
    // either side is, and 162 and 163 each keep their own state.
    press(kScanCtrlL, Qt::Key_Control);
    press(kScanCtrlR, Qt::Key_Control);
    release(kScanCtrlL, Qt::Key_Control);
    EXPECT_EQ(bits(kCtrl), 0x8001);
    EXPECT_EQ(bits(162), 0x0001); // left: tapped
    EXPECT_EQ(bits(163), 0x8001); // right: still held
    release(kScanCtrlR, Qt::Key_Control);
    // The general code goes up only once both sides are up.
    EXPECT_EQ(bits(kCtrl), 0x0000);
}

// general is the code either side sets, sided the one this keycode sets, otherSide the code that
// must stay clear.
struct SideCase {
    quint32 scanCode;
    int qtKey;
    std::int32_t general, sided, otherSide;
};
void PrintTo(const SideCase& c, std::ostream* os) {
    *os << "scan " << c.scanCode;
}

class KeyStateSideTest : public KeyStateTest, public ::testing::WithParamInterface<SideCase> {};

// The general and the sided code keep separate press bits, so reading one does not consume the
// other.
TEST_P(KeyStateSideTest, ModifierSetsGeneralAndItsOwnSide) {
    const SideCase c = GetParam();
    press(c.scanCode, c.qtKey);
    EXPECT_EQ(bits(c.general), 0x8001);
    EXPECT_EQ(bits(c.sided), 0x8001); // the general query left this bit alone
    EXPECT_EQ(bits(c.otherSide), 0x0000);
}

INSTANTIATE_TEST_SUITE_P(KeyStateModifiers, KeyStateSideTest,
                         ::testing::Values(SideCase{50, Qt::Key_Shift, 16, 160, 161},
                                           SideCase{62, Qt::Key_Shift, 16, 161, 160},
                                           SideCase{37, Qt::Key_Control, 17, 162, 163},
                                           SideCase{105, Qt::Key_Control, 17, 163, 162},
                                           SideCase{64, Qt::Key_Alt, 18, 164, 165},
                                           SideCase{108, Qt::Key_Alt, 18, 165, 164}));

// A synthetic press has no keycode, so its side is unknown and only the general Shift code is set.
TEST_F(KeyStateTest, SyntheticModifierHasNoSide) {
    press(0, Qt::Key_Shift);
    EXPECT_EQ(bits(kShift), 0x8001);
    EXPECT_EQ(bits(160), 0x0000);
    EXPECT_EQ(bits(161), 0x0000);
}

// --- Mouse buttons ---------------------------------------------------------------------------

struct ButtonCase {
    Qt::MouseButton button;
    std::int32_t vk;
};
void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << "button " << c.vk;
}

class KeyStateButtonTest : public KeyStateTest, public ::testing::WithParamInterface<ButtonCase> {};

// After the release the press bit is gone, so the 0x8001 after the double click shows it counted
// as a new press.
TEST_P(KeyStateButtonTest, ButtonReadsLikeAKey) {
    const ButtonCase c = GetParam();
    mouse(QEvent::MouseButtonPress, c.button);
    EXPECT_EQ(bits(c.vk), 0x8001);
    EXPECT_EQ(bits(c.vk), 0x8000);
    mouse(QEvent::MouseButtonRelease, c.button);
    EXPECT_EQ(bits(c.vk), 0x0000);
    mouse(QEvent::MouseButtonDblClick, c.button); // a double click is a press too
    EXPECT_EQ(bits(c.vk), 0x8001);
}

// Buttons read as codes 1, 2 and 4, the Windows values for the left, right and middle buttons.
INSTANTIATE_TEST_SUITE_P(KeyStateButtons, KeyStateButtonTest,
                         ::testing::Values(ButtonCase{Qt::LeftButton, 1},
                                           ButtonCase{Qt::RightButton, 2},
                                           ButtonCase{Qt::MiddleButton, 4}));

// The double click arrives while the button is still held from its press, so it sets no new press
// bit and the second query reads only 0x8000.
TEST_F(KeyStateTest, DoubleClickAfterItsPressIsNotASecondPress) {
    mouse(QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(bits(1), 0x8001);
    mouse(QEvent::MouseButtonDblClick, Qt::LeftButton);
    EXPECT_EQ(bits(1), 0x8000);
}

// --- One press seen on its way through several objects ---------------------------------------

TEST_F(KeyStateTest, EventPassingWidgetAndWindowCountsOnce) {
    struct Case {
        const char* name;
        std::function<void()> deliver;
        std::int32_t vk;
    };
    // The window's QWindow hands a key to the focused probe and a click to the widget under the
    // point, so each event passes the probe and then its window.
    QObject* const toWindow = window.windowHandle();
    // The comma in the later cases sets receiver and then delivers; receiver stays on the window
    // afterwards, so the two widget cases must run first.
    const Case cases[] = {
        {"key to the widget", [&] { press(kScanW, Qt::Key_W); }, kW},
        {"button to the widget", [&] { mouse(QEvent::MouseButtonPress, Qt::RightButton); }, 2},
        {"key to the window", [&] { receiver = toWindow, press(kScanS, Qt::Key_S); }, kS},
        {"button to the window",
         [&] { receiver = toWindow, mouse(QEvent::MouseButtonPress, Qt::MiddleButton); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The handler on the way reads the key, then the event goes on to the parent.
        std::uint16_t seenInHandler = 0;
        // The handler reads the state while the event is still travelling; 0x8001 there and 0x8000
        // after it show the one press was recorded before the handler ran and was not counted
        // again further along.
        target.onInput = [&] { seenInHandler = bits(c.vk); };
        c.deliver();
        EXPECT_EQ(seenInHandler, 0x8001);
        EXPECT_EQ(bits(c.vk), 0x8000);
    }
}

// Keeping the state must not take events away: the probe still sees both the key and the click.
TEST_F(KeyStateTest, EventsGoOnToTheirReceivers) {
    int seen = 0;
    target.onInput = [&] { ++seen; };
    press(kScanW, Qt::Key_W);
    mouse(QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(seen, 2);
}

// --- Keys typed into a box are the box's ----------------------------------------------------

// The physical keys of the cheat line "p2load050spray", then Ctrl+A.
struct TypedKey {
    quint32 scanCode;
    int qtKey;
    // The text each event carries, which the line edit inserts.
    const char* text;
};
constexpr TypedKey kTyped[] = {{33, Qt::Key_P, "p"}, {11, Qt::Key_2, "2"}, {46, Qt::Key_L, "l"},
                               {32, Qt::Key_O, "o"}, {38, Qt::Key_A, "a"}, {40, Qt::Key_D, "d"},
                               {19, Qt::Key_0, "0"}, {14, Qt::Key_5, "5"}, {19, Qt::Key_0, "0"},
                               {39, Qt::Key_S, "s"}, {33, Qt::Key_P, "p"}, {27, Qt::Key_R, "r"},
                               {38, Qt::Key_A, "a"}, {29, Qt::Key_Y, "y"}};

// Adds a dialog with a line edit and a button, a game-made box (box set, holding a list) and a
// help viewer, all shown, so events to them take their usual routes.
class KeyStateBoxTest : public KeyStateTest {
protected:
    KeyStateBoxTest() {
        auto* layout = new QVBoxLayout(&inputBox);
        layout->addWidget(&line);
        layout->addWidget(&ok);
        inputBox.show();
        chooser.box = true;
        chooser.resize(100, 100);
        list.setGeometry(0, 0, 80, 80);
        chooser.show();
        help.show();
    }

    // Types the cheat line and Ctrl+A into `to`, each key down and up, then holds Ctrl and S.
    void typeInto(QObject* to) {
        // Each event carries modifiers and text, since a line edit acts on them.
        auto send = [to](QEvent::Type type, quint32 scan, int qtKey, Qt::KeyboardModifiers mods,
                         const char* text) {
            QKeyEvent e(type, qtKey, mods, scan, 0, 0, QString::fromLatin1(text));
            QCoreApplication::sendEvent(to, &e);
        };
        for (const TypedKey& k : kTyped) {
            send(QEvent::KeyPress, k.scanCode, k.qtKey, Qt::NoModifier, k.text);
            send(QEvent::KeyRelease, k.scanCode, k.qtKey, Qt::NoModifier, k.text);
        }
        send(QEvent::KeyPress, kScanCtrlL, Qt::Key_Control, Qt::ControlModifier, "");
        send(QEvent::KeyPress, 38, Qt::Key_A, Qt::ControlModifier, "\x01");
        send(QEvent::KeyRelease, 38, Qt::Key_A, Qt::ControlModifier, "\x01");
        send(QEvent::KeyPress, kScanS, Qt::Key_S, Qt::ControlModifier, "\x13");
    }
    // Press, release and then a double click, all at (2,2) in the widget's own coordinates.
    void clickOn(QWidget* to) {
        for (auto type :
             {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick}) {
            QMouseEvent e(type, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
            QCoreApplication::sendEvent(to, &e);
        }
    }
    // Nothing reads as down or pressed, for any code.
    void expectNothingSeen() {
        for (int vk = 1; vk < 256; ++vk)
            EXPECT_EQ(bits(vk), 0) << "code " << vk;
    }

    QDialog inputBox; // as the cheat box and the message boxes are made
    QLineEdit line;
    QPushButton ok{"OK"};
    GameWindow chooser; // a box of the game's own: the cannon chooser
    QListWidget list{&chooser};
    QTextBrowser help;
};

// For each box, keys typed and clicks made in it must leave every code clear, and the battle must
// still read its own keys afterwards.
TEST_F(KeyStateBoxTest, KeysAndClicksInABoxAreNotTheBattles) {
    const struct {
        const char* name;
        QObject* keysTo;
        QWidget* clickOn;
    } boxes[] = {
        {"input box, its line", &line, &ok},
        {"input box, its window", inputBox.windowHandle(), &inputBox},
        {"the game's own box", &list, &list},
        {"its window", chooser.windowHandle(), &chooser},
        {"help viewer", &help, help.viewport()},
    };
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.name);
        typeInto(box.keysTo);
        clickOn(box.clickOn);
        expectNothingSeen();
        // The battle window still reads its keys as before.
        press(kScanS, Qt::Key_S);
        // 0x8001 here also shows that the S held in the box was never recorded as down, else this
        // press would not count as new.
        EXPECT_EQ(bits(kS), 0x8001);
        release(kScanS, Qt::Key_S);
        // Releases through the battle the Ctrl that typeInto left held, so the next box starts
        // with nothing down.
        key(QEvent::KeyRelease, kScanCtrlL, Qt::Key_Control);
    }
    // The last 14 characters of the line must be the cheat line, so the state did not swallow what
    // was typed.
    EXPECT_EQ(line.text().right(14), "p2load050spray") << "the box lost what was typed";
}

// Keys and a button held in the battle are released while a box has the input; their releases must
// still reach the state, or they would stay down.
TEST_F(KeyStateBoxTest, AKeyHeldInTheBattleIsReleasedOverABox) {
    press(kScanW, Qt::Key_W);
    press(kScanCtrlL, Qt::Key_Control); // as for the cheat box's gesture
    mouse(QEvent::MouseButtonPress, Qt::RightButton);
    for (QObject* box : {static_cast<QObject*>(&line), static_cast<QObject*>(&list)}) {
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_W, Qt::NoModifier, kScanW, 0, 0);
        QCoreApplication::sendEvent(box, &up);
    }
    QKeyEvent ctrlUp(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier, kScanCtrlL, 0, 0);
    QCoreApplication::sendEvent(&line, &ctrlUp);
    QMouseEvent buttonUp(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::RightButton,
                         Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&ok, &buttonUp);
    // The press bits were never read, so they survive, while the down bits are cleared by releases
    // sent to the boxes.
    EXPECT_EQ(bits(kW), 0x0001); // pressed since the last look, and up now
    EXPECT_EQ(bits(kCtrl), 0x0001);
    EXPECT_EQ(bits(2), 0x0001);
}

// --- Losing the focus ------------------------------------------------------------------------

struct FocusCase {
    const char* name;
    std::function<void()> send;
    bool releases;
};
void PrintTo(const FocusCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyStateFocusTest : public KeyStateTest, public ::testing::WithParamInterface<FocusCase> {};

// Sent straight to the application object, as Qt reports a change of application state.
void sendState(Qt::ApplicationState state) {
    QApplicationStateChangeEvent e(state);
    QCoreApplication::sendEvent(qApp, &e);
}

// W's press bit was already read, the others were not; leaving must clear every down bit but keep
// every unread press bit.
TEST_P(KeyStateFocusTest, LeavingReleasesEverythingButKeepsPresses) {
    const FocusCase c = GetParam();
    press(kScanW, Qt::Key_W);
    EXPECT_EQ(bits(kW), 0x8001);
    press(kScanS, Qt::Key_S); // not read yet
    press(kScanCtrlR, Qt::Key_Control);
    mouse(QEvent::MouseButtonPress, Qt::LeftButton);

    c.send();

    // The "active" case releases nothing, so everything still held reads 0x8000.
    const std::uint16_t down = c.releases ? 0 : 0x8000;
    EXPECT_EQ(bits(kW), down);
    EXPECT_EQ(bits(kS), down | 1);
    EXPECT_EQ(bits(kCtrl), down | 1);
    EXPECT_EQ(bits(163), down | 1);
    EXPECT_EQ(bits(1), down | 1);

    // Back in the game, a key held all along counts as pressed when it comes again.
    sendState(Qt::ApplicationActive);
    press(kScanW, Qt::Key_W);
    // After leaving, W counts as pressed again when it comes back; if nothing was released, the
    // same press is a repeat of a held key and reads only 0x8000.
    EXPECT_EQ(bits(kW), c.releases ? 0x8001 : 0x8000);
}

// Names each instance after its case, so failures read "inactive", "hidden" and so on.
INSTANTIATE_TEST_SUITE_P(
    KeyStateAppStates, KeyStateFocusTest,
    ::testing::Values(FocusCase{"inactive", [] { sendState(Qt::ApplicationInactive); }, true},
                      FocusCase{"hidden", [] { sendState(Qt::ApplicationHidden); }, true},
                      FocusCase{"suspended", [] { sendState(Qt::ApplicationSuspended); }, true},
                      FocusCase{"deactivate",
                                [] {
                                    QEvent e(QEvent::ApplicationDeactivate);
                                    QCoreApplication::sendEvent(qApp, &e);
                                },
                                true},
                      FocusCase{"active", [] { sendState(Qt::ApplicationActive); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// The X server's key events as Qt's xcb platform hands them to native event filters, with
// press-only repeats asked for.
class KeyRepeatFilterTest : public ::testing::Test {
protected:
    // winId() makes each widget native, so both have window ids that deliver() can put in events
    // and the filter can tell apart.
    KeyRepeatFilterTest() {
        gameScreen.winId();
        dialog.winId();
    }

    // A zeroed key event with only type, keycode and target window set; the result is the filter's
    // verdict, true meaning Qt never sees the event.
    bool deliver(std::uint8_t type, std::uint8_t keycode, const QWidget& to) {
        xcb_key_press_event_t e{};
        e.response_type = type;
        e.detail = keycode;
        e.event = xcb_window_t(to.winId());
        return filter.nativeEventFilter("xcb_generic_event_t", &e, nullptr);
    }
    bool press(std::uint8_t keycode, const QWidget& to) {
        return deliver(XCB_KEY_PRESS, keycode, to);
    }
    bool release(std::uint8_t keycode, const QWidget& to) {
        return deliver(XCB_KEY_RELEASE, keycode, to);
    }
    // Focus in and focus out are both built in xcb_focus_in_event_t, with only the type set.
    bool focus(std::uint8_t type) {
        xcb_focus_in_event_t e{};
        e.response_type = type;
        return filter.nativeEventFilter("xcb_generic_event_t", &e, nullptr);
    }

    // A GameKeysWindow that overrides nothing; the tests below expect the filter to treat it as a
    // game screen.
    struct GameScreen : QWidget, ui::GameKeysWindow {};
    ui::KeyRepeatFilter filter;
    GameScreen gameScreen;
    QWidget dialog;
};

// X11 keycodes of Tab and the right Ctrl.
constexpr std::uint8_t kTab = 23, kRightCtrl = 105;

// Only a press of a key already held is dropped; a second key's first press passes, and after
// Tab's release its next press passes too.
TEST_F(KeyRepeatFilterTest, RepeatsOfAHeldKeyOnAGameScreenAreDropped) {
    EXPECT_FALSE(press(kTab, gameScreen));
    EXPECT_TRUE(press(kTab, gameScreen));
    EXPECT_FALSE(press(kRightCtrl, gameScreen)); // another key held at the same time
    EXPECT_TRUE(press(kTab, gameScreen));
    EXPECT_TRUE(press(kRightCtrl, gameScreen));
    EXPECT_FALSE(release(kTab, gameScreen));
    EXPECT_FALSE(press(kTab, gameScreen)); // pressed again: a new press
}

// A window that is not a game screen gets every press, repeats included.
TEST_F(KeyRepeatFilterTest, OtherWindowsKeepTheirRepeats) {
    EXPECT_FALSE(press(kTab, dialog));
    EXPECT_FALSE(press(kTab, dialog));
    EXPECT_FALSE(press(kTab, dialog));
}

// After focus out or in, the filter forgets what it held, since the release may have gone to
// another program, so the next press of Tab passes.
TEST_F(KeyRepeatFilterTest, FocusChangeForgetsKeysReleasedElsewhere) {
    for (std::uint8_t type : {std::uint8_t(XCB_FOCUS_OUT), std::uint8_t(XCB_FOCUS_IN)}) {
        SCOPED_TRACE(int(type));
        EXPECT_FALSE(press(kTab, gameScreen));
        EXPECT_FALSE(focus(type)); // the release went to another program
        EXPECT_FALSE(press(kTab, gameScreen));
        EXPECT_FALSE(release(kTab, gameScreen));
    }
}

// An event from another platform passes and leaves what is held unchanged, so Tab's next press is
// still dropped.
TEST_F(KeyRepeatFilterTest, OtherEventTypesPassUntouched) {
    EXPECT_FALSE(press(kTab, gameScreen));
    int message = 0;
    EXPECT_FALSE(filter.nativeEventFilter("windows_generic_MSG", &message, nullptr));
    EXPECT_TRUE(press(kTab, gameScreen));
}

} // namespace
