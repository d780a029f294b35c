// Screen switching: the new screen is up before the old one goes, and a button's cue comes
// before what the button does.
#include "app/about_screen.h"
#include "app/declare.h"
#include "app/main_menu.h"
#include "ui/headless/fakes.h"

#include <gtest/gtest.h>

namespace {

struct NoObjects {
    explicit NoObjects(ui::Form&) {}
};

// A screen that notes, while it loads and activates, how the screen it replaces stands.
class ProbeScreen : public ui::FormOf<NoObjects> {
public:
    ProbeScreen(Game& game) : FormOf(game.rt, ui::FormDesign{}), game_(game) {}
    std::vector<std::string> seen;

protected:
    void onLoad() override { note("load"); }
    void onActivate() override { note("activate"); }

private:
    void note(const std::string& when) {
        seen.push_back(when + (game_.frmStart.loaded() ? " menu loaded" : " menu gone") +
                       (game_.PreviousForm == &game_.frmStart ? ", previous is menu" : ""));
    }
    Game& game_;
};

TEST(SwitchForm, ShowsTheNewScreenBeforeUnloadingTheOldOne) {
    FakeWorld world;
    Game game(world.runtime);
    game.startUp();
    ProbeScreen probe(game);
    game.SwitchForm(probe);
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"load menu loaded, previous is menu",
                                                    "activate menu loaded, previous is menu"}));
    EXPECT_FALSE(game.frmStart.loaded());
    EXPECT_EQ(game.CurrentForm, &probe);
    EXPECT_EQ(game.PreviousForm, nullptr);
    EXPECT_TRUE(probe.visible());
}

TEST(SwitchForm, TheClickCueComesBeforeTheSwitch) {
    FakeWorld world;
    Game game(world.runtime);
    std::vector<ui::Form*> currentAtCue;
    world.sound.onPlay = [&] { currentAtCue.push_back(game.CurrentForm); };
    game.startUp();
    game.frmStart.obj().Hlp.click();
    game.frmHlp.obj().Back.click();
    EXPECT_EQ(currentAtCue, (std::vector<ui::Form*>{&game.frmStart, &game.frmHlp}));
}

TEST(SwitchForm, SoundSwitchedOffInTheMembersSilencesTheWayBackUntilTheMenuReloads) {
    FakeWorld world;
    Game game(world.runtime);
    game.startUp();
    game.frmStart.SoundOn = 2; // changed, never saved
    game.frmStart.obj().Hlp.click();
    game.frmHlp.obj().Back.click(); // its cue comes before the menu reloads the store
    EXPECT_TRUE(world.sound.played.empty());
    EXPECT_EQ(game.frmStart.SoundOn, 1);
    game.frmStart.obj().Mult.click();
    EXPECT_EQ(world.sound.played.size(), 1u);
}

} // namespace
