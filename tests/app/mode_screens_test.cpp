// The road into a battle for two: the mode screen, the two-player screen and what they hand
// to the battle.
#include "app/declare.h"
#include "app/main_menu.h"
#include "app/mode_screens.h"
#include "battle/battle_screen.h"
#include "battle/stand_in_pictures.h"
#include "ui/headless/fakes.h"

#include <gtest/gtest.h>

namespace {

using battle::kFalse;
using battle::kTrue;

struct ModeFixture : ::testing::Test {
    FakeWorld world;
    Game game{world.runtime};
    battle::BattleScreen& b = game.frmGam;

    ModeFixture() {
        // The battle's own design pictures, so that "no picture" is something the set-up did.
        b.setPictures(standInPictures());
        game.startUp();
        game.frmStart.obj().Sing.click();
    }
    ModeObjects& mode() { return game.frmSelS.obj(); }
    DoubleObjects& two() { return game.frmSDbl.obj(); }
    battle::PlayerObjects& pl(int p) { return b.obj().pl[p]; }

    // What an earlier battle may have left behind in the battle's members.
    void dirtyTheBattleMembers() {
        for (battle::Player& p : b.P) {
            p.Alive = kFalse;
            p.DisableFire = kTrue;
        }
        b.AIType = 2;
    }
    void expectReadyForTwoPeople() {
        EXPECT_EQ(game.CurrentForm, &b);
        EXPECT_TRUE(b.visible());
        for (const battle::Player& p : b.P) {
            EXPECT_EQ(p.Alive, kTrue);
            EXPECT_EQ(p.DisableFire, kFalse);
        }
        EXPECT_EQ(b.AIType, 0);
    }
};

TEST_F(ModeFixture, ModeScreenOffersThreeBattlesAndBack) {
    EXPECT_EQ(game.CurrentForm, &game.frmSelS);
    EXPECT_EQ(game.frmSelS.design().caption, "Дроммели: SinglePlayer");
    const std::vector<std::pair<ui::RoundButton*, ui::TwipRect>> buttons{
        {&mode().Sngl, {3360, 4080, 1695, 735}},
        {&mode().Dbl, {5160, 4080, 1695, 735}},
        {&mode().Blnd, {6960, 4080, 1695, 735}},
        {&mode().Bck, {5153, 5040, 1695, 615}}};
    const char* captions[] = {"SinglePlayer", "DoublePlayer", "BlindPlayer", "Back"};
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i].first->caption(), captions[i]);
        EXPECT_EQ(buttons[i].first->rect(), buttons[i].second);
    }
}

TEST_F(ModeFixture, BlindBattleHasNoCannonPicturesAnywhere) {
    dirtyTheBattleMembers();
    world.sound.played.clear();
    mode().Blnd.click();
    expectReadyForTwoPeople();
    EXPECT_FALSE(game.frmSelS.loaded());
    for (int p = 0; p < 2; ++p) {
        EXPECT_TRUE(pl(p).kavPly.picture().isNone());
        EXPECT_TRUE(pl(p).store.picture().isNone());
        EXPECT_EQ(pl(p).kavPly.width(), 480); // an emptied sprite keeps its size
    }
    EXPECT_EQ(world.sound.played, std::vector<std::string>{"/opt/drommel/Sound/sel.wav"});
}

TEST_F(ModeFixture, BackFromEitherScreenLeadsToTheMainMenu) {
    mode().Bck.click();
    EXPECT_EQ(game.CurrentForm, &game.frmStart);
    game.frmStart.obj().Sing.click();
    mode().Dbl.click();
    EXPECT_EQ(game.CurrentForm, &game.frmSDbl);
    EXPECT_EQ(game.frmSDbl.design().caption, "Дроммели: DoublePlayer");
    two().Bk.click();
    EXPECT_EQ(game.CurrentForm, &game.frmStart);
    EXPECT_FALSE(game.frmSDbl.loaded());
}

TEST_F(ModeFixture, DoubleplayWithoutChosenCannonsGivesInvisibleCannons) {
    mode().Dbl.click();
    EXPECT_TRUE(two().kavPL.picture().isNone());
    EXPECT_EQ(two().lbl.caption(), "VS");
    dirtyTheBattleMembers();
    two().cmdDbl.click();
    expectReadyForTwoPeople();
    for (int p = 0; p < 2; ++p) {
        EXPECT_TRUE(pl(p).kavPly.picture().isNone());
        EXPECT_TRUE(pl(p).store.picture().isNone());
    }
}

TEST_F(ModeFixture, DoubleplayHandsEachPlayerTheirChosenPicture) {
    mode().Dbl.click();
    const ui::Picture left = standInPicture(32, 32);
    two().kavPL.setPicture(left); // what picking a cannon will do
    two().cmdDbl.click();
    EXPECT_EQ(pl(0).kavPly.picture(), left);
    EXPECT_EQ(pl(0).store.picture(), left);
    EXPECT_TRUE(pl(1).kavPly.picture().isNone()); // only the other one is invisible
}

TEST_F(ModeFixture, AChosenCannonIsForgottenOnceTheScreenIsLeft) {
    mode().Dbl.click();
    two().kavPL.setPicture(standInPicture(32, 32));
    two().Bk.click();
    game.frmStart.obj().Sing.click();
    mode().Dbl.click();
    EXPECT_TRUE(two().kavPL.picture().isNone());
}

TEST_F(ModeFixture, TheBattleSetUpRunsBeforeTheModeScreenFinishesItsSteps) {
    // Touching the first battle object loads the battle; its set-up must not undo the
    // pictures and members that the mode screen writes afterwards.
    mode().Blnd.click();
    EXPECT_EQ(b.P[0].Health, 100);
    EXPECT_TRUE(pl(1).store.picture().isNone());
    b.obj().Bck.click(); // Exit
    EXPECT_EQ(game.CurrentForm, &game.frmStart);
    EXPECT_FALSE(b.loaded());
}

} // namespace
