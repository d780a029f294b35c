// The same kind of duel through the real key state: physical key events with the scan codes X11
// delivers, under a Russian layout, read by the battle's 50 ms poll.
#include "tests/battle/battle_fixture.h"
#include "ui/qt/qt_key_state.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// XKB keycodes of the physical keys, and what Qt reports for them under a Russian layout.
struct PhysicalKey {
    quint32 scanCode;
    int russianKey;
};
constexpr PhysicalKey kS{39, 0x42b}; // Ы
constexpr PhysicalKey kTab{23, Qt::Key_Tab};
constexpr PhysicalKey kUp{111, Qt::Key_Up};

struct KeyboardDuel : ::testing::Test {
    FakeWorld world; // its clock, sound and settings; the keys are the real ones below
    ui::QtKeyState realKeys;
    ui::Runtime runtime{world.clock,    world.dialogs, realKeys, world.sound,
                        world.settings, world.system,  nullptr};
    Game realGame{runtime};
    battle::BattleScreen& rb = realGame.frmGam;
    ScriptedRandom* draws = nullptr;
    // The widget the key events are sent to: the battle window, a game screen.
    struct GameScreen : QWidget, ui::GameKeysWindow {
    } focus;

    KeyboardDuel() {
        auto r = std::make_unique<ScriptedRandom>();
        draws = r.get();
        rb.setRandom(std::move(r));
        rb.setPictures(standInPictures());
        world.settings.values["Game/StarOn"] = "2"; // the scripted draws are the respawn's
        focus.show();
        realGame.startUp();
        startBattleForTwo(realGame, rb.pictures().cannonRight, rb.pictures().cannonLeft);
    }
    void send(QEvent::Type type, PhysicalKey k) {
        QKeyEvent e(type, k.russianKey, Qt::NoModifier, k.scanCode, 0, 0);
        QCoreApplication::sendEvent(&focus, &e);
    }
    void press(PhysicalKey k) { send(QEvent::KeyPress, k); }
    void release(PhysicalKey k) { send(QEvent::KeyRelease, k); }
    battle::PlayerObjects& cannon(int p) { return rb.obj().pl[p]; }
};

TEST_F(KeyboardDuel, FromTheFirstKeyPressToARespawn) {
    draws->draws = {0.5}; // respawn height Int(0.5 * 60 + 1) * 100 + 1000 = 4100

    press(kS);  // player 1 down
    press(kUp); // player 2 up
    world.clock.advance(65 * 50);
    release(kS);
    release(kUp);
    EXPECT_EQ(cannon(0).kavPly.top(), 3930);
    EXPECT_EQ(cannon(1).kavPly.top(), 4080);

    press(kTab); // player 1 fires and keeps the key down
    world.clock.advance(50);
    EXPECT_EQ(cannon(1).hltP.caption(), "80");
    for (int i = 0; i < 40 && rb.P[1].Alive != battle::kFalse; ++i)
        world.clock.advance(50);
    release(kTab);
    ASSERT_EQ(rb.P[1].Alive, battle::kFalse);
    EXPECT_EQ(cannon(1).hltP.caption(), "0");
    EXPECT_EQ(cannon(0).scrPly.caption(), "1");

    world.clock.advance(3000 + 50);
    EXPECT_EQ(rb.P[1].Alive, battle::kTrue);
    EXPECT_EQ(cannon(1).kavPly.top(), 4100);
    EXPECT_EQ(cannon(1).kavPly.picture(), rb.pictures().cannonLeft);
    EXPECT_EQ(cannon(1).hltP.caption(), "100");
}

TEST_F(KeyboardDuel, AKeyTappedBetweenTwoPollsStillMovesOnce) {
    world.clock.advance(10);
    press(kS);
    release(kS);
    world.clock.advance(40); // the poll at 50 ms
    EXPECT_EQ(cannon(0).kavPly.top(), 1050);
    world.clock.advance(100);
    EXPECT_EQ(cannon(0).kavPly.top(), 1050);
}

TEST_F(KeyboardDuel, AutoRepeatDoesNotAddTaps) {
    press(kS);
    world.clock.advance(50);
    release(kS);
    // X11's auto-repeat sends release and press pairs marked as repeats.
    QKeyEvent repeat(QEvent::KeyPress, kS.russianKey, Qt::NoModifier, kS.scanCode, 0, 0, QString(),
                     true);
    QCoreApplication::sendEvent(&focus, &repeat);
    world.clock.advance(100);
    EXPECT_EQ(cannon(0).kavPly.top(), 1050);
}

} // namespace
