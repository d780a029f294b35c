// The battle screen as it loads: its design, its set-up, leaving it and coming back.
#include "tests/battle/battle_fixture.h"

#include <array>
#include <cstdlib>
#include <functional>

namespace {

using battle::BattleObjects;
using battle::kFalse;
using battle::kTrue;
using ui::RGB;

// Reads the design record as the screen is built, before any duel starts. The client size is in
// the same units as the sprite rectangles below, so the right cannon's right edge (10680 + 480 =
// 11160) lies inside the width of 11910.
TEST_F(BattleFixture, TheScreenIsFramedLikeTheMenusWithABlackBackground) {
    const ui::FormDesign& d = b.design();
    EXPECT_EQ(d.caption, "Дроммели: Бой");
    EXPECT_EQ(d.back, RGB(0, 0, 0));
    EXPECT_TRUE(d.backdrop.empty());
    EXPECT_EQ(d.icon, "battle_icon.png");
    EXPECT_TRUE(d.menuPointer);
    EXPECT_EQ(d.frame, ui::Frame::Menu);
    EXPECT_EQ(d.clientWidth, 11910);
    EXPECT_EQ(d.clientHeight, 8625);
}

// One row of the sprite table. `sprite` picks the sprite out of the battle's objects, so the table
// can name each sprite before the loop passes `o()` in.
struct SpriteDesign {
    const char* name;
    std::function<ui::Sprite&(BattleObjects&)> sprite;
    ui::TwipRect rect; // after the set-up has centred the marks
    bool visible;
};

// What a freshly loaded battle shows (and hides), with the design pictures in place.
TEST_F(BattleFixture, SpritesStandAtTheirDesignPlaces) {
    // The marks sit centred on their cannon's centre line: shgP1 at 1178 + 135/2 ≈ 1245 and drbP1
    // at 1155 + 180/2 = 1245 match kavPly1's 1005 + 480/2. drbP2 at 7118 + 255/2 ≈ 7245 matches
    // kavPly2's 7005 + 240. These are the values centreLine gives in the beam test.
    const SpriteDesign table[] = {
        {"kavPly1",
         [](BattleObjects& o) -> ui::Sprite& { return o.pl[0].kavPly; },
         {240, 1005, 480, 480},
         true},
        {"kavPly2",
         [](BattleObjects& o) -> ui::Sprite& { return o.pl[1].kavPly; },
         {10680, 7005, 480, 480},
         true},
        {"PL",
         [](BattleObjects& o) -> ui::Sprite& { return o.pl[0].store; },
         {4800, 4800, 480, 480},
         false},
        {"PR",
         [](BattleObjects& o) -> ui::Sprite& { return o.pl[1].store; },
         {5400, 4800, 480, 480},
         false},
        {"shgP1",
         [](BattleObjects& o) -> ui::Sprite& { return o.pl[0].shgP; },
         {10560, 1178, 135, 135},
         true},
        {"shgP2",
         [](BattleObjects& o) -> ui::Sprite& { return o.pl[1].shgP; },
         {720, 7178, 135, 135},
         true},
        {"drbP1",
         [](BattleObjects& o) -> ui::Sprite& { return o.pl[0].drbP; },
         {10560, 1155, 180, 180},
         true},
        {"drbP2",
         [](BattleObjects& o) -> ui::Sprite& { return o.pl[1].drbP; },
         {720, 7118, 135, 255},
         true},
        {"armP1",
         [](BattleObjects& o) -> ui::Sprite& { return o.pl[0].armP; },
         {200, 1000, 480, 480},
         false},
        {"armP2",
         [](BattleObjects& o) -> ui::Sprite& { return o.pl[1].armP; },
         {10730, 7005, 480, 480},
         false},
        {"imgA1",
         [](BattleObjects& o) -> ui::Sprite& { return o.pl[0].imgA; },
         {2280, 8040, 300, 300},
         true},
        {"imgA2",
         [](BattleObjects& o) -> ui::Sprite& { return o.pl[1].imgA; },
         {6960, 8040, 300, 300},
         true},
        {"imgW1",
         [](BattleObjects& o) -> ui::Sprite& { return o.pl[0].imgW; },
         {3480, 8040, 360, 285},
         true},
        {"imgW2",
         [](BattleObjects& o) -> ui::Sprite& { return o.pl[1].imgW; },
         {8160, 8040, 360, 285},
         true},
        {"imgPt1",
         [](BattleObjects& o) -> ui::Sprite& { return o.pl[0].imgPt; },
         {4800, 8040, 300, 300},
         true},
        {"imgPt2",
         [](BattleObjects& o) -> ui::Sprite& { return o.pl[1].imgPt; },
         {9480, 8040, 300, 300},
         true},
        {"imgBon",
         [](BattleObjects& o) -> ui::Sprite& { return o.imgBon; },
         {5400, 0, 300, 300},
         true},
    };
    // The row's name goes into any failure message, because the rows share one set of checks.
    for (const SpriteDesign& row : table) {
        SCOPED_TRACE(row.name);
        ui::Sprite& s = row.sprite(o());
        EXPECT_EQ(s.bounds(), row.rect);
        EXPECT_EQ(s.visible(), row.visible);
    }
    // imgBon counts as visible but has no picture until a bonus is hung, as hangBonus in the
    // fixture does. It stretches whatever picture it is given.
    EXPECT_TRUE(o().imgBon.stretch());
    EXPECT_TRUE(o().imgBon.picture().isNone());
    // The marks start empty. The status pictures start as the cross, the machine gun and its
    // pointer, which are the same pictures a second battle must show again.
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(pl(p).shgP.picture().isNone());
        EXPECT_TRUE(pl(p).drbP.picture().isNone());
        EXPECT_TRUE(pl(p).armP.picture().isNone());
        EXPECT_EQ(pl(p).imgA.picture(), pics().cross);
        EXPECT_EQ(pl(p).imgW.picture(), pics().wpnMG);
        EXPECT_EQ(pl(p).imgPt.picture(), pics().ptrMSH);
    }
    // The cannons face each other: player 1 on the left gets cannonRight and player 2 gets
    // cannonLeft. The fixture's plain startDuel passes them in that order.
    EXPECT_EQ(pl(0).kavPly.picture(), pics().cannonRight);
    EXPECT_EQ(pl(1).kavPly.picture(), pics().cannonLeft);
    EXPECT_EQ(pl(0).store.picture(), pics().shipRight);
    EXPECT_EQ(pl(1).store.picture(), pics().shipLeft);
}

// Each row holds its label by reference, so the table is built from `pl()` inside the test. The
// point sizes are compared exactly, so 20.25 must come out of the design unrounded.
TEST_F(BattleFixture, LabelsShowScoresHealthAndAmmunitionInTheirColours) {
    struct Row {
        ui::Label& label;
        ui::TwipRect rect;
        const char* caption;
        const char* font;
        double points;
        ui::Colour colour;
        ui::Align align;
    } table[] = {
        {pl(0).scrPly,
         {1200, 120, 1575, 735},
         "0",
         "Tahoma",
         36,
         RGB(0, 128, 0),
         ui::Align::Centre},
        {pl(1).scrPly,
         {9240, 120, 1575, 735},
         "0",
         "Tahoma",
         36,
         RGB(192, 64, 0),
         ui::Align::Centre},
        {pl(0).hltP,
         {2640, 7875, 735, 495},
         "100",
         "Comic Sans MS",
         20.25,
         RGB(0, 192, 0),
         ui::Align::Left},
        {pl(1).hltP,
         {7320, 7875, 855, 495},
         "100",
         "Comic Sans MS",
         20.25,
         RGB(192, 0, 0),
         ui::Align::Left},
        {pl(0).ptrP,
         {3960, 7875, 735, 495},
         "***",
         "Comic Sans MS",
         20.25,
         RGB(0, 192, 0),
         ui::Align::Left},
        {pl(1).ptrP,
         {8640, 7875, 735, 495},
         "***",
         "Comic Sans MS",
         20.25,
         RGB(192, 0, 0),
         ui::Align::Left},
    };
    // The caption is used as the trace, so the two players' rows show the same trace. The
    // rectangle in a failure tells them apart.
    for (const Row& row : table) {
        SCOPED_TRACE(row.caption);
        EXPECT_EQ(row.label.bounds(), row.rect);
        EXPECT_EQ(row.label.caption(), row.caption);
        EXPECT_EQ(row.label.font().family, row.font);
        EXPECT_EQ(row.label.font().points, row.points);
        EXPECT_EQ(row.label.colour(), row.colour);
        EXPECT_EQ(row.label.align(), row.align);
        EXPECT_TRUE(row.label.visible());
    }
}

// Each beam is a hidden line across the field at its cannon's top + 240, as place() in the fixture
// sets it: 1005 + 240 = 1245 and 7005 + 240 = 7245. Player 1's beam runs left to right and player
// 2's runs right to left.
TEST_F(BattleFixture, BeamsAreHiddenOnTheirCannonsCentreLines) {
    const ui::Line& beam1 = pl(0).lasPly;
    const ui::Line& beam2 = pl(1).lasPly;
    EXPECT_FALSE(beam1.visible());
    EXPECT_FALSE(beam2.visible());
    EXPECT_EQ(beam1.colour(), RGB(0, 255, 255));
    EXPECT_EQ(beam2.colour(), RGB(255, 0, 0));
    EXPECT_EQ((std::array{beam1.x1(), beam1.y1(), beam1.x2(), beam1.y2()}),
              (std::array{720.0, 1245.0, 10680.0, 1245.0}));
    EXPECT_EQ((std::array{beam2.x1(), beam2.y1(), beam2.x2(), beam2.y2()}),
              (std::array{10560.0, 7245.0, 720.0, 7245.0}));
    EXPECT_EQ(b.centreLine(0), 1245);
    EXPECT_EQ(b.centreLine(1), 7245);
}

// The timers are checked after show(), because that is when they start. Only tmKbd, tmHDr, tmBon
// and tmStrs run.
TEST_F(BattleFixture, TimersLoadWithTheirIntervalsAndOnlyTheFourRunning) {
    b.show(); // they run from the moment the battle is shown
    struct Row {
        const char* name;
        ui::Timer& timer;
        int interval;
        bool enabled;
    } table[] = {
        {"tmKbd", o().tmKbd, 50, true},       {"tmHSh", o().tmHSh, 150, false},
        {"tmHDr", o().tmHDr, 150, true},      {"tmAI", o().tmAI, 50, false},
        {"tmBon", o().tmBon, 10000, true},    {"tmPad", o().tmPad, 50, false},
        {"tmStrs", o().tmStrs, 300, true},    {"tmF1", pl(0).tmF, 150, false},
        {"tmF2", pl(1).tmF, 150, false},      {"tmOst1", pl(0).tmOst, 50, false},
        {"tmOst2", pl(1).tmOst, 50, false},   {"tmExpl1", pl(0).tmExpl, 50, false},
        {"tmExpl2", pl(1).tmExpl, 50, false}, {"tmVPl1", pl(0).tmVPl, 3000, false},
        {"tmVPl2", pl(1).tmVPl, 3000, false}, {"tmVP1", pl(0).tmVP, 50, false},
        {"tmVP2", pl(1).tmVP, 50, false},     {"tmArm1", pl(0).tmArm, 50, false},
        {"tmArm2", pl(1).tmArm, 50, false},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.timer.interval(), row.interval);
        EXPECT_EQ(row.timer.enabled(), row.enabled);
        // Beyond the enabled flag, this checks that the fake clock has really scheduled the timer.
        EXPECT_EQ(world.clock.armed(row.timer), row.enabled);
    }
}

// tmHDr has an interval of 150. At 149 ms it is still on, and its first tick at 150 ms turns it
// off.
TEST_F(BattleFixture, TheBurstTimerSwitchesItselfOffAtItsFirstTick) {
    startDuel();
    advance(149);
    EXPECT_TRUE(o().tmHDr.enabled());
    advance(1);
    EXPECT_FALSE(o().tmHDr.enabled());
}

// Odd values are planted before the duel starts, so each expected value must come from the set-up
// and not from construction.
TEST_F(BattleFixture, SetUpResetsTheBattleVariables) {
    for (battle::Player& p : b.P) {
        p.Health = 3;
        p.MoveStep = 0;
        p.Weapon = 4;
        p.God = kTrue;
        p.LasStep = 6;
    }
    b.BonusKind = 5;
    startDuel();
    EXPECT_EQ(b.BonusKind, -1);
    // Five shades per player. The second shade is the player's beam colour from the beam test.
    const std::array<ui::Colour, 5> glow[2] = {
        {RGB(128, 255, 255), RGB(0, 255, 255), RGB(0, 192, 192), RGB(0, 128, 128), RGB(0, 64, 64)},
        {RGB(255, 128, 128), RGB(255, 0, 0), RGB(192, 0, 0), RGB(128, 0, 0), RGB(64, 0, 0)}};
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        const battle::Player& s = b.P[p];
        EXPECT_EQ(s.Health, 100);
        EXPECT_EQ(s.MoveStep, 45);
        EXPECT_EQ(s.Weapon, 1);
        EXPECT_EQ(s.God, kFalse);
        EXPECT_EQ(s.LasStep, 1);
        EXPECT_EQ(s.LasColors, glow[p]);
        EXPECT_EQ(s.Alive, kTrue);
        EXPECT_EQ(s.DisableFire, kFalse);
    }
    EXPECT_EQ(b.AIType, 0);
    EXPECT_EQ(game.CurrentForm, &b);
    EXPECT_TRUE(b.visible());
}

// The fixture already writes this setting; repeating it keeps the test readable on its own.
TEST_F(BattleFixture, WithoutStarsTheStarTimerNeverRuns) {
    world.settings.values["Game/StarOn"] = "2";
    startDuel();
    EXPECT_FALSE(o().tmStrs.enabled());
    EXPECT_FALSE(world.clock.armed(o().tmStrs));
}

// Leaving plays exactly one cue, sel.wav, shows the menu again and unloads the battle screen.
TEST_F(BattleFixture, ExitPlaysTheClickAndReturnsToTheMainMenu) {
    startDuel();
    forgetCues();
    leave();
    EXPECT_EQ(cues(), std::vector<std::string>{"sel.wav"});
    EXPECT_EQ(game.CurrentForm, &game.frmStart);
    EXPECT_TRUE(game.frmStart.visible());
    EXPECT_FALSE(b.loaded());
}

// Leaving while player 2 explodes (400 ms), is gone (2000 ms) or reappears (3020 ms).
class ExitMidRespawn : public BattleFixture, public ::testing::WithParamInterface<int> {};

// The extra 10000 ms after leaving shows that no pending respawn step brings player 2 back on an
// unloaded screen. The next duel then restores player 2's place, picture, health and timers.
TEST_P(ExitMidRespawn, NothingOfTheRespawnCompletesAndTheNextBattleStartsAfresh) {
    startDuel();
    destroy(1);
    advance(GetParam());
    leave();
    ASSERT_FALSE(b.loaded());
    advance(10000);
    EXPECT_EQ(b.P[1].Alive, kFalse);
    EXPECT_EQ(b.P[1].Health, 0);
    EXPECT_EQ(game.CurrentForm, &game.frmStart);

    // The explosion frame carries over between battles. It is reset here so that this test only
    // checks the respawn.
    b.P[1].ExplFrame = 0; // a later test covers the frame that carries over
    startDuel();
    EXPECT_EQ(b.P[1].Alive, kTrue);
    EXPECT_EQ(pl(1).kavPly.bounds(), (ui::TwipRect{10680, 7005, 480, 480}));
    EXPECT_EQ(pl(1).kavPly.picture(), pics().cannonLeft);
    EXPECT_EQ(pl(1).hltP.caption(), "100");
    EXPECT_EQ(pl(0).scrPly.caption(), "0");
    EXPECT_FALSE(pl(1).tmExpl.enabled());
    EXPECT_FALSE(pl(1).tmVPl.enabled());
    EXPECT_FALSE(pl(1).tmVP.enabled());
}

// These are the three moments named above: during the explosion, while the cannon is gone, and as
// it reappears.
INSTANTIATE_TEST_SUITE_P(Battle, ExitMidRespawn, ::testing::Values(400, 2000, 3020));

// At one frame per 50 ms tick, 250 ms shows frames 0 to 4 and leaves ExplFrame at 5. The next
// explosion's first tick, 50 ms later, shows imgExpl[5] instead of starting again from frame 0.
TEST_F(BattleFixture, AnExplosionLeftMidwayGoesOnFromItsFrameInTheNextBattle) {
    startDuel();
    destroy(1);
    advance(250); // frames 0 to 4 shown
    leave();
    EXPECT_EQ(b.P[1].ExplFrame, 5);
    startDuel();
    destroy(1);
    advance(50);
    EXPECT_EQ(pl(1).kavPly.picture(), pics().imgExpl[5]);
}

// Ammunition survives leaving, but the weapon, pointer, fire interval, scores, health and fire
// lock are reset. Player 2's one shot with weapon 4 is why AmmoShG reads 8 and not 9. Player 2's
// score of "1" comes from destroying player 0.
TEST_F(BattleFixture, ASecondBattleKeepsTheAmmunitionButShowsTheMachineGun) {
    startDuel();
    b.P[0].AmmoLas = 4;
    b.P[1].AmmoShG = 9;
    b.P[1].AmmoHMG = 30;
    b.selectWeapon(0, 3);
    b.selectWeapon(1, 4);
    destroy(0);
    b.fire(1); // leaves with player 2's fire lock set
    ASSERT_EQ(b.P[1].DisableFire, kTrue);
    EXPECT_EQ(pl(1).scrPly.caption(), "1");
    leave();

    startDuel();
    EXPECT_EQ(b.P[0].AmmoLas, 4);
    EXPECT_EQ(b.P[1].AmmoShG, 8);
    EXPECT_EQ(b.P[1].AmmoHMG, 30);
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(b.P[p].Weapon, 1);
        EXPECT_EQ(pl(p).ptrP.caption(), "***");
        EXPECT_EQ(pl(p).imgW.picture(), pics().wpnMG);
        EXPECT_EQ(pl(p).imgPt.picture(), pics().ptrMSH);
        EXPECT_EQ(pl(p).tmF.interval(), 150);
        EXPECT_EQ(pl(p).scrPly.caption(), "0");
        EXPECT_EQ(pl(p).hltP.caption(), "100");
        EXPECT_EQ(b.P[p].DisableFire, kFalse);
    }
    // Player 2 fires again after the fire lock was set in the last battle. Hearing only the weapon
    // 1 cue shows that the lock was cleared and the machine gun selected.
    forgetCues();
    b.fire(1); // the mode screen freed the lock
    EXPECT_EQ(cues(), std::vector<std::string>{"msh.wav"});
}

// A new game starts every player with no ammunition of any kind and the explosion at frame 0.
TEST_F(BattleFixture, AFreshRunStartsWithoutAmmunition) {
    startDuel();
    for (const battle::Player& p : b.P) {
        EXPECT_EQ(p.AmmoHMG, 0);
        EXPECT_EQ(p.AmmoLas, 0);
        EXPECT_EQ(p.AmmoShG, 0);
        EXPECT_EQ(p.ExplFrame, 0);
    }
}

// Each picture must be the same as the runtime's asset of that name. Pixel sizes are checked only
// when the source folder is known. A runtime with no assets folder gives pictures that are none.
TEST(BattlePictures, ComeFromTheAssetsAndAreNoneWhenAFileIsMissing) {
    FakeWorld world;
    const char* source = std::getenv("DROMMEL_SOURCE_DIR");
    world.system.folder = source ? source : "/nonexistent";
    battle::BattlePictures pics(world.runtime);
    EXPECT_EQ(pics.imgExpl[15], world.runtime.asset("expl15.png"));
    EXPECT_EQ(pics.imgSpwSmk, world.runtime.asset("smoke.png"));
    EXPECT_EQ(pics.bon[6], world.runtime.asset("bon6.png"));
    EXPECT_EQ(pics.cross, world.runtime.asset("cross.png"));
    if (source) {
        EXPECT_EQ(pics.imgShG.widthPx(), 9);
        EXPECT_EQ(pics.imgShG.heightPx(), 10);
        EXPECT_EQ(pics.cannonLeft.widthPx(), 32);
    }

    FakeWorld bare; // no assets folder at all
    battle::BattlePictures none(bare.runtime);
    EXPECT_TRUE(none.imgExpl[0].isNone());
    EXPECT_TRUE(none.cannonRight.isNone());
}

// This duel runs with empty pictures. The cannon still takes its design size, and after 3100 ms
// (past the 3020 ms reappearance) player 2 is back at a height of 480.
TEST(BattleWithoutPictures, ADuelRunsWhenNoPictureFileIsThere) {
    FakeWorld world;
    Game game{world.runtime};
    game.startUp();
    startBattleForTwo(game, {}, {});
    battle::BattleScreen& b = game.frmGam;
    EXPECT_EQ(b.obj().pl[0].kavPly.bounds(), (ui::TwipRect{240, 1005, 480, 480}));
    b.applyShot(1, kTrue);
    world.clock.advance(3100);
    EXPECT_EQ(b.P[1].Alive, kTrue);
    EXPECT_EQ(b.obj().pl[1].kavPly.height(), 480);
}

// Counts the areas the battle asks to repaint.
struct RepaintCounter : ui::SceneView {
    void invalidate(const ui::TwipRect& r) override { areas.push_back(r); }
    std::vector<ui::TwipRect> areas;
};

// tmBon runs every 10000 ms, so 9999 ms covers every timer that starts at load without any bonus.
// One more millisecond brings the bonus, and one tmPad tick of 50 ms moves it.
TEST_F(BattleFixture, AnIdleBattleRepaintsNothing) {
    startDuel();
    RepaintCounter view;
    b.scene().setView(&view);
    advance(9999); // every timer that runs at load ticks, up to the first bonus
    EXPECT_TRUE(view.areas.empty());
    advance(1 + 50);
    EXPECT_FALSE(view.areas.empty()); // the bonus appears and falls
    b.scene().setView(nullptr);
}

// With 100 rounds of weapon 2, a second shot 25 ms after the first repaints only the ammunition
// label, twice. Nothing else is asked to repaint.
TEST_F(BattleFixture, AHeldHeavyMachineGunRepaintsOnlyWhatChanges) {
    startDuel();
    giveWeapon(0, 2, 100);
    b.fire(0);
    RepaintCounter view;
    b.scene().setView(&view);
    advance(25);
    b.fire(0); // the spark is still shown; only the ammunition label changes
    const ui::TwipRect label = pl(0).ptrP.bounds();
    EXPECT_EQ(view.areas, (std::vector<ui::TwipRect>{label, label}));
    // The view is detached before the local counter goes out of scope, so the scene keeps no
    // pointer to it.
    b.scene().setView(nullptr);
}

} // namespace
