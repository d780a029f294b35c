// The main menu: the display checks, the settings it reloads on every return, and its buttons.
#include "app/about_screen.h"
#include "app/declare.h"
#include "app/main_menu.h"
#include "app/mode_screens.h"
#include "app/network_screen.h"
#include "settings/options_screen.h"
#include "ui/headless/fakes.h"
#include "ui/qt/qt_system.h"

#include <gtest/gtest.h>

namespace {

// A display as the tests describe it: dots per inch and its size in pixels.
struct Display {
    int dpi;
    int width, height; // pixels
};

// Builds the metrics the way the running game does: twips per pixel from the dpi, screen size in
// twips as pixels times that; at 96 dpi it is 15 twips a pixel, so 1024 by 768 becomes 15360 by
// 11520.
ui::ScreenMetrics metricsFor(Display d) {
    ui::ScreenMetrics m;
    // The conversion the game itself makes from the display's dots per inch.
    m.twipsPerPixelX = m.twipsPerPixelY = ui::QtSystem::twipsPerPixel(d.dpi);
    m.widthTwips = double(d.width) * m.twipsPerPixelX;
    m.heightTwips = double(d.height) * m.twipsPerPixelY;
    return m;
}

struct MenuFixture : ::testing::Test {
    FakeWorld world;
    Game game{world.runtime};
    // The metrics must be in place before startUp, which checks them; the default, 96 dpi at 1024
    // by 768, passes both checks.
    void start(Display d = {96, 1024, 768}) {
        world.system.metrics = metricsFor(d);
        game.startUp();
    }
    MainMenuObjects& menu() { return game.frmStart.obj(); }
};

const std::string kLargeFonts = "У вас установлен крупный шрифт!\r\n"
                                "Для работы игры установите обычный шрифт.";

class LargeFonts : public MenuFixture, public ::testing::WithParamInterface<Display> {};

// One message, the large-font one, even at 640 by 480, so a too-small screen is not reported as
// well.
TEST_P(LargeFonts, ShowTheLargeFontMessageAndEndWhateverTheResolution) {
    start(GetParam());
    EXPECT_EQ(world.dialogs.messages, std::vector<std::string>{kLargeFonts});
    EXPECT_EQ(world.system.ended, 1);
}

INSTANTIATE_TEST_SUITE_P(At120Dpi, LargeFonts,
                         ::testing::Values(Display{120, 1024, 768}, Display{120, 640, 480},
                                           Display{120, 1920, 1080}, Display{144, 800, 600}));
// Near 96 dpi is not 96 dpi: 1440 / 97 is 14.85 twips a pixel, not 15.
INSTANTIATE_TEST_SUITE_P(Near96Dpi, LargeFonts,
                         ::testing::Values(Display{92, 1024, 768}, Display{93, 1024, 768},
                                           Display{95, 1024, 768}, Display{97, 1024, 768},
                                           Display{99, 1024, 768}, Display{100, 1024, 768}));

// At exactly 96 dpi the resolution check runs and reports the actual size.
TEST_F(MenuFixture, SmallScreenShowsItsResolutionAndEnds) {
    start({96, 640, 480});
    ASSERT_EQ(world.dialogs.messages.size(), 1u);
    EXPECT_EQ(world.dialogs.messages[0], "Ваше разрешение экрана - 640x480\r\n"
                                         "Для работы игры у вас должно\r\n"
                                         "быть разрешение не ниже 800x600");
    EXPECT_EQ(world.system.ended, 1);
}

// Width 1024 is fine, but a height of 599 alone fails the 800 by 600 minimum.
TEST_F(MenuFixture, OneDimensionTooSmallIsEnough) {
    start({96, 1024, 599});
    EXPECT_EQ(world.system.ended, 1);
}

// The limit is inclusive; the stored K1U value of 65 is read into the menu on startUp.
TEST_F(MenuFixture, ExactlyEightHundredBySixHundredPasses) {
    world.settings.values["Controls/K1U"] = "65";
    start({96, 800, 600});
    EXPECT_TRUE(world.dialogs.messages.empty());
    EXPECT_EQ(world.system.ended, 0);
    EXPECT_EQ(game.CurrentForm, &game.frmStart);
    EXPECT_TRUE(game.frmStart.visible());
    EXPECT_EQ(game.frmStart.K1U, 65);
}

// K2F and SoundOn have no stored value and return as 17 and 1; StarOn, stored as 2 while the menu
// was away, is picked up on return.
TEST_F(MenuFixture, MembersReloadFromTheStoreOnEveryReturn) {
    start();
    // Changes that were never saved give way to the stored values.
    game.frmStart.K2F = 2;
    game.frmStart.SoundOn = 2;
    world.settings.values["Game/StarOn"] = "2";
    menu().Hlp.click();
    EXPECT_EQ(game.CurrentForm, &game.frmHlp);
    EXPECT_FALSE(game.frmStart.loaded());
    EXPECT_EQ(game.frmStart.K2F, 2); // members live on while the menu is unloaded
    game.frmHlp.obj().Back.click();
    EXPECT_EQ(game.CurrentForm, &game.frmStart);
    EXPECT_EQ(game.frmStart.K2F, 17);
    EXPECT_EQ(game.frmStart.SoundOn, 1);
    EXPECT_EQ(game.frmStart.StarON, 2);
}

TEST_F(MenuFixture, AboutAndBackSwitchScreensWithAClickEach) {
    start();
    menu().Hlp.click();
    EXPECT_TRUE(game.frmHlp.visible());
    EXPECT_FALSE(game.frmStart.loaded());
    EXPECT_EQ(game.frmHlp.obj().Text1.text(), AboutScreen::kText);
    game.frmHlp.obj().Back.click();
    EXPECT_FALSE(game.frmHlp.loaded());
    // One cue for each of the two clicks, from the default program folder /opt/drommel.
    EXPECT_EQ(world.sound.played, (std::vector<std::string>{"/opt/drommel/Sound/sel.wav",
                                                            "/opt/drommel/Sound/sel.wav"}));
}

TEST_F(MenuFixture, MultPlayOpensTheNetworkScreenAndBackLeadsHome) {
    start();
    menu().Mult.click();
    EXPECT_TRUE(world.dialogs.messages.empty());
    ASSERT_EQ(game.CurrentForm, &game.frmNet);
    EXPECT_FALSE(game.frmStart.loaded());
    game.frmNet.obj().cmdBack.click();
    EXPECT_EQ(game.CurrentForm, &game.frmStart);
    EXPECT_EQ(world.sound.played, (std::vector<std::string>{"/opt/drommel/Sound/sel.wav",
                                                            "/opt/drommel/Sound/sel.wav"}));
}

// The help file path is the program folder joined with drommel.hlp; the menu stays current.
TEST_F(MenuFixture, HelpOpensTheHelpFileBesideTheProgram) {
    world.system.folder = "/home/игрок/my games/drommel";
    start();
    menu().Hel.click();
    EXPECT_EQ(world.system.helpOpened,
              std::vector<std::string>{"/home/игрок/my games/drommel/drommel.hlp"});
    EXPECT_EQ(game.CurrentForm, &game.frmStart);
}

// Joining "/" with the file name gives "/drommel.hlp", with no doubled slash.
TEST_F(MenuFixture, HelpFromTheRootFolderHasNoDoubledSlash) {
    world.system.folder = "/";
    start();
    menu().Hel.click();
    EXPECT_EQ(world.system.helpOpened, std::vector<std::string>{"/drommel.hlp"});
}

// Exactly one cue, then the program ends.
TEST_F(MenuFixture, ExitEndsAtOnceAfterItsCue) {
    start();
    menu().Quit.click();
    EXPECT_EQ(world.system.ended, 1);
    EXPECT_EQ(world.sound.played.size(), 1u);
}

TEST_F(MenuFixture, EveryButtonPlaysTheClickCue) {
    start();
    menu().Mult.click();
    menu().Hel.click();
    menu().Opts.click(); // leaves the menu, which is unloaded: its buttons are gone
    EXPECT_EQ(game.CurrentForm, &game.frmOpts);
    // SwitchForm brings the menu back so that Sing can be clicked.
    game.SwitchForm(game.frmStart);
    menu().Sing.click();
    // Four clicks, four cues, all the same file.
    EXPECT_EQ(world.sound.played.size(), 4u);
    EXPECT_EQ(game.CurrentForm, &game.frmSelS); // "Play Game" leads to the mode screen
    for (const auto& path : world.sound.played)
        EXPECT_EQ(path, "/opt/drommel/Sound/sel.wav");
}

class SoundSetting : public MenuFixture, public ::testing::WithParamInterface<const char*> {};

// Any stored Sound value but "1" silences the cue; "2", "0", "-1" and "3" are tried.
TEST_P(SoundSetting, AnythingButOneIsSilent) {
    world.settings.values["Game/Sound"] = GetParam();
    start();
    menu().Mult.click();
    EXPECT_TRUE(world.sound.played.empty());
}

INSTANTIATE_TEST_SUITE_P(Off, SoundSetting, ::testing::Values("2", "0", "-1", "3"));

TEST_F(MenuFixture, ButtonsHaveTheirCaptionsAndPlaces) {
    start();
    const std::vector<std::pair<ui::RoundButton*, std::string>> buttons{
        {&menu().Sing, "Play Game"}, {&menu().Mult, "MultPlay"}, {&menu().Opts, "Options"},
        {&menu().Hlp, "About"},      {&menu().Hel, "Help"},      {&menu().Quit, "Exit"}};
    // The six buttons share left 5220 and a 1575 by 615 size, stacked 600 twips apart from 3240,
    // so Exit sits at 6240.
    double top = 3240;
    for (const auto& [button, caption] : buttons) {
        EXPECT_EQ(button->caption(), caption);
        EXPECT_EQ(button->rect(), (ui::TwipRect{5220, top, 1575, 615}));
        EXPECT_EQ(button->pressed(), 0);
        top += 600;
    }
}

} // namespace
