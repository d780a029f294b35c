// A duel with gamepads on SDL's virtual joystick, read by the battle's own 50 ms key poll:
// pads plugged in and pulled out mid-battle, beside the keyboard, and a pad button a player
// bound to an action.
#include "tests/battle/battle_fixture.h"
#include "tests/support/virtual_pad.h"
#include "ui/model/pad_codes.h"
#include "ui/pad/pad_key_state.h"
#include "ui/pad/pad_service.h"

#include <memory>

namespace {

using namespace ui::pad;

struct PadDuel : ::testing::Test {
    FakeWorld world; // its clock, sound and settings; the keys are the keyboard's and the pads'
    ui::PadService pads{world.clock};
    ui::PadKeyState keys{world.keys, pads};
    ui::Runtime runtime{world.clock,    world.dialogs, keys,   world.sound,
                        world.settings, world.system,  nullptr};
    Game game{runtime};
    battle::BattleScreen& b = game.frmGam;

    PadDuel() {
        b.setRandom(std::make_unique<ScriptedRandom>());
        b.setPictures(standInPictures());
        world.settings.values["Game/StarOn"] = "2";
        pads.start();
    }
    void SetUp() override { ASSERT_TRUE(pads.started()) << "no SDL"; }
    void startDuel() {
        game.startUp();
        startBattleForTwo(game, b.pictures().cannonRight, b.pictures().cannonLeft);
    }
    double top(int p) { return b.obj().pl[p].kavPly.top(); }
};

TEST_F(PadDuel, APadPluggedInMidBattlePlaysAtOnceAndAPulledOneIsSimplyGone) {
    startDuel();
    world.clock.advance(500);
    ASSERT_EQ(top(0), 1005);
    ASSERT_EQ(top(1), 7005);

    // Plugged in between two polls: the next poll reads them, the second pad's button held as
    // it came already.
    auto first = std::make_unique<VirtualPad>();
    VirtualPad second;
    pads.devicesChanged(); // what the watch on /dev/input does for a real pad
    second.button(SDL_CONTROLLER_BUTTON_A, true);
    world.clock.advance(50);
    EXPECT_EQ(b.P[1].DisableFire, battle::kTrue) << "the second pad's South fires for player 2";
    second.button(SDL_CONTROLLER_BUTTON_A, false);
    world.clock.advance(1000); // past the fire lock
    ASSERT_EQ(b.P[1].DisableFire, battle::kFalse);
    second.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    world.clock.advance(50);
    EXPECT_EQ(b.P[1].DisableFire, battle::kTrue) << "the second pad's trigger fires for player 2";
    second.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);

    first->button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    world.clock.advance(50);
    EXPECT_EQ(top(0), 1050) << "the first pad steps player 1";
    world.clock.advance(100);
    EXPECT_EQ(top(0), 1140) << "held, it steps at every poll";
    first->button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);

    second.axis(SDL_CONTROLLER_AXIS_LEFTY, -30000);
    world.clock.advance(50);
    EXPECT_EQ(top(1), 7005 - 45) << "the second pad's stick steps player 2";
    second.axis(SDL_CONTROLLER_AXIS_LEFTY, 0);

    // Pulled out with its button held: player 1 stops, and nothing is said.
    first->button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    world.clock.advance(50);
    const double held = top(0);
    first.reset();
    world.clock.advance(200);
    EXPECT_EQ(top(0), held);
    EXPECT_TRUE(world.dialogs.messages.empty());
    EXPECT_EQ(pads.connected(), 1);

    // The second pad keeps player 2, and the keyboard plays player 1 as before.
    world.clock.advance(1000); // past the fire lock
    ASSERT_EQ(b.P[1].DisableFire, battle::kFalse);
    second.button(SDL_CONTROLLER_BUTTON_A, true);
    world.keys.press('S');
    world.clock.advance(50);
    EXPECT_EQ(top(0), held + 45);
    EXPECT_EQ(b.P[1].DisableFire, battle::kTrue);
    world.keys.release('S');
    second.button(SDL_CONTROLLER_BUTTON_A, false);
}

TEST_F(PadDuel, APadButtonBoundToAnActionDoesIt) {
    world.settings.values["Controls/K1F"] = std::to_string(code(0, West));
    VirtualPad pad;
    pads.devicesChanged();
    startDuel();
    world.clock.advance(50);
    pad.button(SDL_CONTROLLER_BUTTON_X, true);
    world.clock.advance(50);
    EXPECT_EQ(b.P[0].DisableFire, battle::kTrue);
}

} // namespace
