// A player with a gamepad and no keyboard, on the real windows (offscreen) and the virtual
// clock, the pad made by SDL's virtual joystick: the D-pad moves a focus over a screen's round
// buttons and South presses it, from the main menu into a battle; Start pauses the battle, and
// its Exit leads back. The key catcher takes a pad button, which then does its action. A message
// box or an input box is closed with the pad alone.
#include "app/declare.h"
#include "app/main_menu.h"
#include "app/mode_screens.h"
#include "battle/battle_screen.h"
#include "battle/stand_in_pictures.h"
#include "settings/key_catcher.h"
#include "settings/options_screen.h"
#include "tests/support/virtual_pad.h"
#include "ui/headless/fakes.h"
#include "ui/model/pad_codes.h"
#include "ui/pad/pad_key_state.h"
#include "ui/pad/pad_service.h"
#include "ui/qt/pad_navigation.h"
#include "ui/qt/qt_dialogs.h"
#include "ui/qt/qt_form_window.h"
#include "ui/qt/round_button_widget.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using Look = ui::RoundButtonWidget::Look;

struct PadPlayer : ::testing::Test {
    ui::QtWindowSystem windows;
    FakeWorld world{&windows}; // its clock, sound, settings; the keys are the pads' too
    ui::PadService pads{world.clock};
    ui::PadKeyState keys{world.keys, pads};
    ui::Runtime runtime{world.clock,    world.dialogs, keys,    world.sound,
                        world.settings, world.system,  &windows};
    Game game{runtime};
    std::unique_ptr<VirtualPad> pad;

    PadPlayer() {
        windows.setRuntime(runtime);
        pads.onPress = [](std::int32_t code, bool forGame) { ui::padPressed(code, forGame); };
        game.frmGam.setPictures(standInPictures());
        world.settings.values["Game/StarOn"] = "2";
        pads.start();
        pad = std::make_unique<VirtualPad>();
        pads.devicesChanged(); // what the watch on /dev/input does for a real pad
    }
    ~PadPlayer() override { pad.reset(); }
    void SetUp() override { ASSERT_TRUE(pads.started() && pad->plugged()) << "no SDL"; }

    // Down and up again; `readEvery` is the poll that reads the pad (the menus' or a battle's).
    void tap(SDL_GameControllerButton b, int readEvery = ui::PadService::kMenuPollMs) {
        pad->button(b, true);
        world.clock.advance(readEvery);
        QApplication::processEvents();
        pad->button(b, false);
        world.clock.advance(readEvery);
        QApplication::processEvents();
    }
    static QWidget* windowOf(ui::Form& f) {
        return static_cast<ui::QtFormWindow*>(f.window())->widget();
    }
    // The tops of the window's round buttons that show the hover look.
    static std::vector<int> hovered(ui::Form& f) {
        std::vector<int> tops;
        for (auto* b : windowOf(f)->findChildren<ui::RoundButtonWidget*>())
            if (b->look() == Look::Hover)
                tops.push_back(b->y());
        return tops;
    }
};

TEST_F(PadPlayer, GoesFromTheMainMenuToABattleAndBackWithThePadAlone) {
    game.startUp();
    QApplication::processEvents();
    ASSERT_EQ(game.CurrentForm, &game.frmStart);
    EXPECT_EQ(hovered(game.frmStart), std::vector<int>{}) << "no focus before the pad moves";

    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN); // the first button, "Play Game"
    EXPECT_EQ(hovered(game.frmStart), std::vector<int>{3240 / 15});
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(hovered(game.frmStart), std::vector<int>{3240 / 15}) << "one focus, moved back";
    tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(game.CurrentForm, &game.frmSelS);

    tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT); // SinglePlayer
    tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT); // DoublePlayer
    tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(game.CurrentForm, &game.frmSDbl);

    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN); // Doubleplay
    tap(SDL_CONTROLLER_BUTTON_A);
    battle::BattleScreen& b = game.frmGam;
    ASSERT_EQ(game.CurrentForm, &b);
    ASSERT_TRUE(b.visible());

    // In the battle the D-pad steps the cannon, not a focus over the Exit button.
    world.clock.advance(500); // the cannons in place
    const double top = b.obj().pl[0].kavPly.top();
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN, 50);
    EXPECT_EQ(b.obj().pl[0].kavPly.top(), top + 45);
    EXPECT_EQ(hovered(b), std::vector<int>{});

    tap(SDL_CONTROLLER_BUTTON_START, 50);
    ASSERT_TRUE(b.paused());
    world.clock.advance(ui::PadService::kHandoverMs); // the battle no longer reads the pads
    tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(b.paused()) << "Start again resumes";
    tap(SDL_CONTROLLER_BUTTON_START, 50);
    ASSERT_TRUE(b.paused());
    world.clock.advance(ui::PadService::kHandoverMs);

    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN); // Exit, the battle's one button
    EXPECT_EQ(hovered(b), std::vector<int>{7920 / 15});
    tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(game.CurrentForm, &game.frmStart);
}

TEST_F(PadPlayer, TheKeyCatcherTakesAPadButtonThatThenFires) {
    game.startUp();
    game.SwitchForm(game.frmOpts);
    QApplication::processEvents();
    QTimer::singleShot(0, [this] {
        ASSERT_TRUE(game.frmCatch.visible());
        tap(SDL_CONTROLLER_BUTTON_X); // its menus' reading goes on under the catcher's wait
    });
    QTimer watchdog; // a catcher that ignored the pad would wait for ever
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [this] {
        ADD_FAILURE() << "the catcher is still waiting";
        game.frmCatch.hide();
    });
    watchdog.start(5000);
    game.frmOpts.obj().cmd1F.click();
    EXPECT_EQ(game.frmStart.K1F, ui::pad::code(0, ui::pad::West));

    startBattleForTwo(game, game.frmGam.pictures().cannonRight, game.frmGam.pictures().cannonLeft);
    QApplication::processEvents();
    world.clock.advance(500); // the cannons in place
    tap(SDL_CONTROLLER_BUTTON_X, 50);
    EXPECT_EQ(game.frmGam.P[0].DisableFire, battle::kTrue) << "player 1 fired";
}

// A couch player meets a message box ("Соединение потеряно") or an input box over a screen:
// South or Start presses its default button, East cancels an input box, other buttons do
// nothing there.
TEST_F(PadPlayer, ClosesMessageAndInputBoxesWithThePadAlone) {
    game.startUp();
    QApplication::processEvents();
    ui::QtDialogs dialogs;
    const struct {
        bool input;
        std::vector<SDL_GameControllerButton> taps;
        std::string answer;
    } cases[] = {
        {false, {SDL_CONTROLLER_BUTTON_A}, ""},
        {false, {SDL_CONTROLLER_BUTTON_START}, ""},
        {true, {SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_A}, "192.168.0.7"},
        {true, {SDL_CONTROLLER_BUTTON_START}, "192.168.0.7"},
        {true, {SDL_CONTROLLER_BUTTON_B}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "input box " << c.input << ", first " << c.taps[0]);
        // The menu has the keyboard, as a window manager gives it back once a box is gone.
        windowOf(game.frmStart)->activateWindow();
        QApplication::processEvents();
        bool stuck = false;
        QTimer watchdog; // a box the pad cannot close would wait for ever
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&stuck] {
            stuck = true;
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                box->reject();
        });
        watchdog.start(5000);
        QTimer::singleShot(0, [&] { // in the box's own loop
            ASSERT_TRUE(qobject_cast<QDialog*>(QApplication::activeModalWidget()));
            for (SDL_GameControllerButton b : c.taps)
                tap(b);
        });
        std::string answer;
        if (c.input)
            answer = dialogs.inputBox("Адрес:", "Drommel", "192.168.0.7");
        else
            dialogs.messageBox("Соединение потеряно");
        EXPECT_FALSE(stuck) << "the box waited for the keyboard";
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    windowOf(game.frmStart)->activateWindow();
    QApplication::processEvents();
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN); // the menu is the pad's again
    EXPECT_EQ(hovered(game.frmStart), std::vector<int>{3240 / 15});
}

// The pad's highlight lasts only while the pad is used: the mouse moved over the window, or
// the window hidden and shown again, and it shows no highlight the player did not just make.
TEST_F(PadPlayer, TheMouseTakesTheHighlightFromThePad) {
    game.startUp();
    QApplication::processEvents();
    QWidget* menu = windowOf(game.frmStart);
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_EQ(hovered(game.frmStart), std::vector<int>{3240 / 15});
    for (QPoint at : {QPoint(20, 20), QPoint(30, 30)}) // on the backdrop, wherever it was
        QTest::mouseMove(menu->windowHandle(), at);
    QApplication::processEvents();
    EXPECT_EQ(hovered(game.frmStart), std::vector<int>{});

    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_EQ(hovered(game.frmStart), std::vector<int>{3240 / 15});
    menu->hide(); // as when it is minimised, or gives way to another program's window
    menu->show();
    QApplication::processEvents();
    EXPECT_EQ(hovered(game.frmStart), std::vector<int>{}) << "the old highlight came back";
}

} // namespace
