// The gamepads on SDL's virtual joystick: what each control does to the key state, the order
// pads take their places in as they are plugged and pulled, and who reads them when.
#include "ui/headless/fakes.h"
#include "ui/headless/virtual_clock.h"
#include "ui/model/pad_codes.h"
#include "ui/pad/pad_key_state.h"
#include "ui/pad/pad_service.h"
#include "ui/sound/sdl_audio_library.h"

#include "tests/support/virtual_pad.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace ui::pad;

struct Pads : ::testing::Test {
    VirtualClock clock;
    ui::PadService pads{clock};
    std::vector<std::int32_t> presses;
    Pads() {
        pads.onPress = [this](std::int32_t code, bool) { presses.push_back(code); };
        pads.start();
    }
    void SetUp() override { ASSERT_TRUE(pads.started()) << "no SDL"; }
    // The codes of one pad that are down or were pressed, each once.
    std::vector<std::int32_t> active(int pad) {
        std::vector<std::int32_t> codes;
        for (std::int32_t c = code(pad, South); c < code(pad, South) + kCodesPerPad; ++c)
            if (pads.query(c) != 0)
                codes.push_back(c);
        return codes;
    }
};

struct PadCase {
    const char* name;
    std::function<void(VirtualPad&)> act, undo;
    std::vector<Control> down; // what the key state has down afterwards
};

std::function<void(VirtualPad&)> button(SDL_GameControllerButton b, bool down) {
    return [=](VirtualPad& p) { p.button(b, down); };
}
std::function<void(VirtualPad&)> axis(SDL_GameControllerAxis a, Sint16 v) {
    return [=](VirtualPad& p) { p.axis(a, v); };
}

TEST_F(Pads, EachControlIsTheKeyOfItsCode) {
    const Sint16 rest = -32768; // a trigger's raw rest
    const PadCase cases[] = {
        {"D-pad up",
         button(SDL_CONTROLLER_BUTTON_DPAD_UP, true),
         button(SDL_CONTROLLER_BUTTON_DPAD_UP, false),
         {Up}},
        {"D-pad down",
         button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true),
         button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false),
         {Down}},
        {"south button",
         button(SDL_CONTROLLER_BUTTON_A, true),
         button(SDL_CONTROLLER_BUTTON_A, false),
         {South}},
        {"start",
         button(SDL_CONTROLLER_BUTTON_START, true),
         button(SDL_CONTROLLER_BUTTON_START, false),
         {Start}},
        {"left stick pushed up",
         axis(SDL_CONTROLLER_AXIS_LEFTY, -20000),
         axis(SDL_CONTROLLER_AXIS_LEFTY, 0),
         {LeftStickUp}},
        {"left stick pushed down",
         axis(SDL_CONTROLLER_AXIS_LEFTY, 20000),
         axis(SDL_CONTROLLER_AXIS_LEFTY, 0),
         {LeftStickDown}},
        {"left stick up inside the dead zone",
         axis(SDL_CONTROLLER_AXIS_LEFTY, -7000),
         axis(SDL_CONTROLLER_AXIS_LEFTY, 0),
         {}},
        {"left stick down inside the dead zone",
         axis(SDL_CONTROLLER_AXIS_LEFTY, 7000),
         axis(SDL_CONTROLLER_AXIS_LEFTY, 0),
         {}},
        {"left stick just past the dead zone",
         axis(SDL_CONTROLLER_AXIS_LEFTY, 8200),
         axis(SDL_CONTROLLER_AXIS_LEFTY, 0),
         {LeftStickDown}},
        {"right trigger pulled",
         axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767),
         axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, rest),
         {RightTrigger}},
        {"right trigger touched",
         axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, rest + 2 * 6000),
         axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, rest),
         {}},
    };
    VirtualPad pad;
    ASSERT_TRUE(pad.plugged());
    pads.devicesChanged();
    ASSERT_EQ(pads.connected(), 1);
    for (const PadCase& c : cases) {
        SCOPED_TRACE(c.name);
        presses.clear();
        c.act(pad);
        pads.readForGame();
        std::vector<std::int32_t> expected;
        for (Control d : c.down)
            expected.push_back(code(0, d));
        EXPECT_EQ(active(0), expected);
        EXPECT_EQ(presses, expected);
        for (std::int32_t e : expected) // held: down, and no longer news
            EXPECT_EQ(std::uint16_t(pads.query(e)), 0x8000u);
        c.undo(pad);
        pads.readForGame();
        EXPECT_EQ(active(0), std::vector<std::int32_t>{});
    }
}

TEST_F(Pads, APressWhilePressesDoNotCountIsDownButNoNews) {
    VirtualPad pad;
    pads.devicesChanged();
    FakeKeys keyboard;
    ui::PadKeyState keys(keyboard, pads);
    keys.countPresses(false);
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    keys.beginPoll();
    EXPECT_EQ(std::uint16_t(keys.query(code(0, South))), 0x8000u);
    keys.countPresses(true);
    pad.button(SDL_CONTROLLER_BUTTON_A, false);
    keys.beginPoll();
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    keys.beginPoll();
    EXPECT_EQ(std::uint16_t(keys.query(code(0, South))), 0x8001u);
}

TEST_F(Pads, PadsTakeTheFirstFreePlaceAndAPulledPadIsGoneWithItsKeys) {
    auto first = std::make_unique<VirtualPad>();
    VirtualPad second;
    pads.devicesChanged();
    ASSERT_EQ(pads.connected(), 2);
    first->button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    second.button(SDL_CONTROLLER_BUTTON_A, true);
    pads.readForGame();
    EXPECT_EQ(active(0), std::vector<std::int32_t>{code(0, Up)});
    EXPECT_EQ(active(1), std::vector<std::int32_t>{code(1, South)});

    first->button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    first.reset(); // pulled out with its button held
    pads.readForGame();
    EXPECT_EQ(pads.connected(), 1);
    EXPECT_EQ(pads.query(code(0, Up)), 0);
    EXPECT_EQ(std::uint16_t(pads.query(code(1, South))), 0x8000u) << "the second pad moved";

    VirtualPad third; // takes the first pad's place
    third.button(SDL_CONTROLLER_BUTTON_B, true);
    pads.readForGame();
    EXPECT_EQ(active(0), std::vector<std::int32_t>{code(0, East)});
}

TEST_F(Pads, WithNoPadNothingReadsThem) {
    EXPECT_FALSE(pads.menusRead());
    {
        VirtualPad unseen; // SDL would find it, but no one asks SDL
        pads.readForGame();
        EXPECT_EQ(pads.connected(), 0) << "a battle with no pad read SDL";
    }
    pads.devicesChanged(); // a node came and went, or was some other device
    EXPECT_TRUE(pads.menusRead());
    clock.advance(ui::PadService::kSettleMs);
    EXPECT_FALSE(pads.menusRead()) << "still reading after the settle spell";
}

TEST_F(Pads, ThePadsAreReadByTheMenusOnlyWhileTheGameDoesNotReadThem) {
    auto pad = std::make_unique<VirtualPad>();
    pads.devicesChanged();
    clock.advance(ui::PadService::kSettleMs);
    EXPECT_TRUE(pads.menusRead()) << "a pad is connected";
    pad->button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    clock.advance(ui::PadService::kMenuPollMs);
    EXPECT_EQ(presses, std::vector<std::int32_t>{code(0, Down)});

    // A battle polls every 50 ms: the menus' reading stops at its first poll and comes back
    // once it has not polled for a while.
    for (int i = 0; i < 10; ++i) {
        pads.readForGame();
        EXPECT_FALSE(pads.menusRead());
        clock.advance(50);
    }
    clock.advance(ui::PadService::kHandoverMs);
    EXPECT_TRUE(pads.menusRead());

    pad.reset();
    clock.advance(ui::PadService::kMenuPollMs);
    EXPECT_EQ(pads.connected(), 0);
    EXPECT_FALSE(pads.menusRead()) << "reading with no pad";
}

// The sound thread starting SDL (a sound server may take long to answer) holds SDL's start:
// the pads do not wait for it on the event loop, they try again a little later.
TEST(PadStart, DoesNotWaitWhileTheSoundStartsSdl) {
    VirtualClock clock;
    ui::PadService pads{clock};
    std::promise<void> locked, done;
    std::thread sound([&] {
        const std::lock_guard starting(ui::sdlStartLock());
        locked.set_value();
        done.get_future().wait();
    });
    locked.get_future().wait();
    pads.start(); // would hang here if it waited
    EXPECT_FALSE(pads.started());
    done.set_value();
    sound.join();
    clock.advance(ui::PadService::kRetryMs);
    EXPECT_TRUE(pads.started());
}

} // namespace
