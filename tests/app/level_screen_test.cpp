// Picking cannons with the "..." buttons, and the level screen's way into a battle against
// the computer.
#include "app/cannon_picking.h"
#include "app/declare.h"
#include "app/level_screen.h"
#include "app/loading_notice.h"
#include "app/main_menu.h"
#include "app/mode_screens.h"
#include "battle/battle_screen.h"
#include "battle/stand_in_pictures.h"
#include "cannons/chooser.h"
#include "tests/support/cannon_folder.h"
#include "ui/headless/fakes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using battle::kFalse;
using battle::kTrue;

constexpr QRgb kRed = 0xffff0000, kPink = 0xffff8080, kBlue = 0xff0000ff, kSky = 0xff8080ff;

// The two pictures of each cannon file are filled with these colours, so colourOf tells which
// file, and which of its two pictures, ended up on a sprite.
struct PickingFixture : ::testing::Test {
    CannonFolder folder;
    FakeWorld world;
    Game game{world.runtime};
    battle::BattleScreen& b = game.frmGam;
    std::unique_ptr<battle::BattlePictures> owned = standInPictures();
    // Bound while owned still holds the pictures; the constructor then hands them to the battle,
    // and the tests compare the battle's sprites against design.shipRight and design.shipLeft.
    battle::BattlePictures& design = *owned;

    PickingFixture() {
        // The program folder must point at the test folder before startUp; the chooser then lists
        // a.kav as entry 0 (red, pink) and b.kav as entry 1 (blue, sky).
        world.system.folder = folder.program();
        folder.add("a.kav", "Гаубица", "", kRed, kPink);
        folder.add("b.kav", "Мортира", "", kBlue, kSky);
        b.setPictures(std::move(owned)); // the battle's design pictures, each one of its own
        game.startUp();
        // Every test therefore begins on the mode screen, one Sngl click away from the level
        // screen.
        game.frmStart.obj().Sing.click();
    }
    LevelObjects& level() { return game.frmSlAI.obj(); }
    DoubleObjects& two() { return game.frmSDbl.obj(); }
    battle::PlayerObjects& pl(int p) { return b.obj().pl[p]; }

    // The player picks entry `entry` in the chooser and confirms it.
    void pickEntry(int entry) {
        // The hook runs while the chooser waits for an answer; each call replaces the previous
        // hook, so a second pickEntry decides only the following pick.
        world.system.whileWaiting = [this, entry] {
            game.frmDlg.obj().lstNms.setListIndex(entry);
            game.frmDlg.obj().cmdOK.click();
        };
    }
    void toLevelScreen() { game.frmSelS.obj().Sngl.click(); }
};

// Both "..." buttons of the two-player screen pick b.kav: the left side gets its first picture
// (blue), the right side its second (sky), and each reaches the battle's matching player.
TEST_F(PickingFixture, LeftTakesTheLeftPictureAndRightTheRightOneOfTheSameFile) {
    game.frmSelS.obj().Dbl.click();
    pickEntry(1);
    two().cmdOl.click();
    two().cmdOr.click();
    EXPECT_EQ(colourOf(two().kavPL.picture()), kBlue);
    EXPECT_EQ(colourOf(two().kavPR.picture()), kSky);
    EXPECT_FALSE(game.frmMsg.visible());
    two().cmdDbl.click();
    EXPECT_EQ(colourOf(pl(0).kavPly.picture()), kBlue);
    EXPECT_EQ(colourOf(pl(1).store.picture()), kSky);
}

TEST_F(PickingFixture, PickingShowsTheNoticeOnlyWhileTheCannonLoads) {
    toLevelScreen();
    pickEntry(1);
    level().cmdBrw.click(); // the first opening reads the folder
    std::vector<std::string> seen;
    // Set only after the first pick, so only event pumps of the second pick are recorded; each
    // entry is the notice caption, or "-" when hidden, then 1 if the picture was already red.
    world.system.onDoEvents = [&] {
        seen.push_back((game.frmMsg.visible() ? game.frmMsg.obj().lbl.caption() : "-") + " " +
                       std::to_string(colourOf(level().pctKav.picture()) == kRed));
    };
    pickEntry(0);
    level().cmdBrw.click();
    // Up before the cannon is loaded, gone once its picture stands.
    EXPECT_EQ(seen, std::vector<std::string>{"Подождите, идет загрузка... 0"});
    EXPECT_FALSE(game.frmMsg.visible());
    EXPECT_EQ(colourOf(level().pctKav.picture()), kRed);
}

TEST_F(PickingFixture, TheNoticeIsUpBeforeTheCannonFileIsRead) {
    toLevelScreen();
    pickEntry(1);
    level().cmdBrw.click(); // the first opening reads the folder
    const ui::Picture before = level().pctKav.picture();
    // The file goes away the moment the notice is up: a read after it finds nothing.
    world.system.onDoEvents = [&] {
        if (game.frmMsg.visible() &&
            game.frmMsg.obj().lbl.caption() == "Подождите, идет загрузка...")
            std::filesystem::remove(folder.path("b.kav"));
    };
    // Cleared so that only messages from this second pick are counted.
    world.dialogs.messages.clear();
    level().cmdBrw.click();
    ASSERT_EQ(world.dialogs.messages.size(), 1u);
    EXPECT_NE(world.dialogs.messages[0].find("b.kav"), std::string::npos);
    EXPECT_NE(world.dialogs.messages[0].find(kCannonKept), std::string::npos);
    EXPECT_EQ(level().pctKav.picture(), before);
}

// The second click of a double click on "..." comes while the first opening reads the folder.
TEST_F(PickingFixture, APickWhileAPickIsUnderWayIsIgnored) {
    toLevelScreen();
    bool clickedAgain = false;
    std::vector<std::string> seen; // the chooser as the player meets it
    // A pump that sees the chooser records it, so a chooser opened during the folder reading would
    // show up in seen.
    world.system.onDoEvents = [&] {
        if (game.frmDlg.visible())
            seen.push_back("shown while reading");
        // The flag limits the test to one extra click, made while the notice is up, that is, while
        // the first opening reads the folder.
        if (!clickedAgain && game.frmMsg.visible()) {
            clickedAgain = true;
            level().cmdBrw.click();
        }
    };
    world.system.whileWaiting = [&] {
        seen.push_back("chooser with " + std::to_string(game.frmDlg.obj().lstNms.listCount()));
        game.frmDlg.obj().lstNms.setListIndex(1);
        game.frmDlg.obj().cmdOK.click();
    };
    level().cmdBrw.click();
    ASSERT_TRUE(clickedAgain);
    // Only one chooser, with both files listed: the second click opened nothing.
    EXPECT_EQ(seen, std::vector<std::string>{"chooser with 2"});
    EXPECT_EQ(colourOf(level().pctKav.picture()), kBlue);
    EXPECT_FALSE(game.frmDlg.visible());
    EXPECT_FALSE(game.frmMsg.visible());

    // Once it is over, the next pick goes ahead.
    pickEntry(0);
    // The onDoEvents hook is still set, but clickedAgain keeps it from clicking again.
    level().cmdBrw.click();
    EXPECT_EQ(colourOf(level().pctKav.picture()), kRed);
}

TEST_F(PickingFixture, TheLevelScreenHasItsObjectsInPlace) {
    toLevelScreen();
    EXPECT_EQ(game.CurrentForm, &game.frmSlAI);
    EXPECT_EQ(game.frmSlAI.design().caption, "Дроммели: Выбор уровня AI");
    EXPECT_EQ(game.frmSlAI.design().backdrop, "backdrop_level.bmp");
    EXPECT_EQ(level().lbl.caption(), "Своя пушка:");
    EXPECT_EQ(level().lbl.align(), ui::Align::Right);
    EXPECT_EQ(level().lbl.bounds(), (ui::TwipRect{4155, 4320, 2655, 735}));
    EXPECT_EQ(level().pctKav.rect(), (ui::TwipRect{6879, 4320, 492, 492}));
    EXPECT_EQ(level().cmdBrw.rect(), (ui::TwipRect{7440, 4440, 255, 255}));
    EXPECT_EQ(level().cmdBrw.caption(), "...");
    const char* captions[] = {"Ламер", "Юзер", "Профи"};
    // The three level buttons stand 1800 twips apart, all at top 4920.
    const double lefts[] = {3480, 5280, 6960};
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(level().i[n].caption(), captions[n]);
        EXPECT_EQ(level().i[n].rect(), (ui::TwipRect{lefts[n], 4920, 1455, 495}));
    }
    EXPECT_EQ(level().cmdBack.rect(), (ui::TwipRect{5160, 6240, 1575, 615}));
}

TEST_F(PickingFixture, EachLevelButtonStartsTheComputerAtItsLevel) {
    const struct {
        int button;
        const char* caption;
        battle::int16 level;
    } cases[] = {{0, "Ламер", 1}, {1, "Юзер", 2}, {2, "Профи", 3}};
    // AIType is reset to 0 before each click so only the button can have written the expected
    // level; Bck and Sing then bring the player back to the mode screen for the next case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        toLevelScreen();
        b.AIType = 0;
        level().i[c.button].click();
        EXPECT_EQ(game.CurrentForm, &b);
        EXPECT_EQ(b.AIType, c.level);
        EXPECT_TRUE(b.obj().tmAI.enabled());
        for (const battle::Player& p : b.P)
            EXPECT_EQ(p.Alive, kTrue);
        b.obj().Bck.click(); // back to the menu, and on again
        game.frmStart.obj().Sing.click();
    }
}

// With no pick, the level screen shows the battle's shipRight, and the battle is loaded but stays
// hidden until a level button is clicked.
TEST_F(PickingFixture, WithoutAPickThePlayerFightsWithTheBattlesDefaultCannon) {
    toLevelScreen();
    EXPECT_EQ(level().pctKav.picture(), design.shipRight); // the stored cannon PL
    EXPECT_EQ(pl(0).kavPly.picture(), design.shipRight);
    EXPECT_FALSE(b.visible()); // loaded by the level screen, not shown
    level().i[0].click();
    EXPECT_EQ(pl(0).kavPly.picture(), design.shipRight);
    EXPECT_EQ(pl(0).store.picture(), design.shipRight);
    EXPECT_EQ(pl(1).kavPly.picture(), design.shipLeft); // the computer's: PR
}

// Player 0 gets b.kav's first picture both as sprite and in store; player 1 keeps shipLeft.
TEST_F(PickingFixture, ThePickedCannonFightsOnTheLeftAndTheComputerKeepsItsOwn) {
    toLevelScreen();
    pickEntry(1);
    level().cmdBrw.click();
    EXPECT_EQ(colourOf(level().pctKav.picture()), kBlue); // the left-edge picture
    level().i[2].click();
    EXPECT_EQ(colourOf(pl(0).kavPly.picture()), kBlue);
    EXPECT_EQ(colourOf(pl(0).store.picture()), kBlue);
    EXPECT_EQ(pl(1).kavPly.picture(), design.shipLeft);
}

TEST_F(PickingFixture, AStaleFireLockDoesNotCarryIntoABattleAgainstTheComputer) {
    toLevelScreen();
    // Both players are left with a fire lock and marked dead, as an earlier battle could leave
    // them; a level button must reset both fields.
    for (battle::Player& p : b.P) {
        p.DisableFire = kTrue;
        p.Alive = kFalse;
    }
    level().i[1].click();
    for (const battle::Player& p : b.P) {
        EXPECT_EQ(p.DisableFire, kFalse);
        EXPECT_EQ(p.Alive, kTrue);
    }
}

// Back unloads the level screen, so on the next visit it again shows the default cannon and the
// battle gets shipRight.
TEST_F(PickingFixture, BackForgetsThePickedCannon) {
    toLevelScreen();
    pickEntry(1);
    level().cmdBrw.click();
    level().cmdBack.click();
    EXPECT_EQ(game.CurrentForm, &game.frmStart);
    EXPECT_FALSE(game.frmSlAI.loaded());
    game.frmStart.obj().Sing.click();
    toLevelScreen();
    EXPECT_EQ(level().pctKav.picture(), design.shipRight);
    level().i[0].click();
    EXPECT_EQ(pl(0).kavPly.picture(), design.shipRight);
}

TEST_F(PickingFixture, ACannonThatCannotBeLoadedLeavesTheCurrentOneWithAMessage) {
    toLevelScreen();
    pickEntry(1);
    level().cmdBrw.click();
    const ui::Picture before = level().pctKav.picture();
    // a.kav is overwritten after b.kav was loaded, so the picture to keep is b.kav's.
    std::ofstream(folder.path("a.kav"), std::ios::trunc) << "damaged";
    pickEntry(0); // listed before it was damaged; its reading now fails
    world.dialogs.messages.clear();
    level().cmdBrw.click();
    // One message as the chooser shows it, one as the pick is loaded.
    ASSERT_EQ(world.dialogs.messages.size(), 2u);
    EXPECT_NE(world.dialogs.messages[1].find("a.kav"), std::string::npos);
    EXPECT_NE(world.dialogs.messages[1].find(kCannonKept), std::string::npos);
    EXPECT_EQ(level().pctKav.picture(), before);
    EXPECT_FALSE(game.frmMsg.visible());
}

TEST_F(PickingFixture, APickForAScreenThatWasLeftMeanwhileIsDropped) {
    toLevelScreen();
    // Back is clicked while the chooser is open, then the chooser is confirmed with its default
    // entry; the pick arrives for a screen that is gone.
    world.system.whileWaiting = [this] {
        game.frmSlAI.obj().cmdBack.click(); // the screen behind still reacts
        game.frmDlg.obj().cmdOK.click();
    };
    level().cmdBrw.click();
    EXPECT_EQ(game.CurrentForm, &game.frmStart);
    EXPECT_FALSE(game.frmSlAI.loaded()); // not loaded again behind the player's back
    EXPECT_FALSE(game.frmMsg.visible());
}

TEST_F(PickingFixture, SinglePlayerLeadsToTheLevelScreenWithTheCue) {
    // Cleared so that only the cue of the Sngl click is counted; its path is the program folder
    // plus /Sound/sel.wav.
    world.sound.played.clear();
    toLevelScreen();
    EXPECT_EQ(game.CurrentForm, &game.frmSlAI);
    EXPECT_FALSE(game.frmSelS.loaded());
    EXPECT_EQ(world.sound.played, std::vector<std::string>{folder.program() + "/Sound/sel.wav"});
}

} // namespace
