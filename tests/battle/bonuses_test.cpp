// Bonuses: when they come, how they fall, who takes them and what each kind does; shields.
#include "tests/battle/battle_fixture.h"

namespace {

using battle::int16;
using battle::kFalse;
using battle::kTrue;

// One row per bonus kind and starting state. The test always starts the counts at 1, 2 and 3 for
// the heavy gun, laser and shotgun, so the last six fields are what the taker holds after the shot
// and any changed count shows.
struct Effect {
    int16 kind;
    int16 health, step; // of the taker before the shot
    double draw;        // the health bonus's draw
    int16 healthAfter, stepAfter, weapon, hmg, las, shg;
};

class BonusEffect : public BattleFixture, public ::testing::WithParamInterface<Effect> {};

// Each player takes a turn as shooter. The bonus hangs 150 above that player's centre line; since
// the bonus is 300 high, its middle sits on the line of fire.
TEST_P(BonusEffect, TheShooterTakesTheBonusAcrossItsLineOfFire) {
    const Effect e = GetParam();
    startDuel();
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        b.P[p].Health = e.health;
        b.P[p].MoveStep = e.step;
        b.P[p].AmmoHMG = 1, b.P[p].AmmoLas = 2, b.P[p].AmmoShG = 3;
        // Clears the fire lock so the shot goes off whatever the previous round left behind.
        b.P[p].DisableFire = kFalse;
        random->draws = {e.draw};
        hangBonus(e.kind, b.centreLine(p) - 150);
        const int16 opponent = b.P[1 - p].Health;
        forgetCues();
        b.fire(p);
        // The first cue is the shot itself, so the bonus sound comes second.
        ASSERT_GE(cues().size(), 2u);
        EXPECT_EQ(cues()[1], "prz.wav");
        EXPECT_EQ(b.P[p].Health, e.healthAfter);
        EXPECT_EQ(b.P[p].MoveStep, e.stepAfter);
        EXPECT_EQ(b.P[p].Weapon, e.weapon);
        EXPECT_EQ(b.P[p].AmmoHMG, e.hmg);
        EXPECT_EQ(b.P[p].AmmoLas, e.las);
        EXPECT_EQ(b.P[p].AmmoShG, e.shg);
        // Used up: back to waiting for the next one.
        EXPECT_EQ(b.BonusKind, -1);
        EXPECT_FALSE(o().imgBon.visible());
        EXPECT_EQ(o().imgBon.top(), 0);
        EXPECT_FALSE(o().tmPad.enabled());
        EXPECT_TRUE(o().tmBon.enabled());
        // Only the shooter gains; the opponent across the same line keeps its health.
        EXPECT_EQ(b.P[1 - p].Health, opponent);
    }
}

// Worked numbers for health: 50+Int(0.5*65+10)=92, 20+10=30, 50+74 is capped at 100. Speed moves
// by 15: 45→60, 75→90, 45→30, 15→0. The ammunition kinds add 5 lasers (weapon 3), 20 heavy-gun
// rounds (weapon 2) or 10 shotgun shells (weapon 4).
INSTANTIATE_TEST_SUITE_P(
    Battle, BonusEffect,
    ::testing::Values(
        // Health + Int(Rnd * 65 + 10), capped at 100.
        Effect{0, 50, 45, 0.5, 92, 45, 1, 1, 2, 3}, Effect{0, 20, 45, 0, 30, 45, 1, 1, 2, 3},
        Effect{0, 50, 45, 0.999, 100, 45, 1, 1, 2, 3}, Effect{0, 100, 45, 0.3, 100, 45, 1, 1, 2, 3},
        // The skull.
        Effect{1, 100, 45, 0, 0, 45, 1, 1, 2, 3},
        // Faster up to 90, slower down to 0.
        Effect{2, 100, 45, 0, 100, 60, 1, 1, 2, 3}, Effect{2, 100, 75, 0, 100, 90, 1, 1, 2, 3},
        Effect{2, 100, 90, 0, 100, 90, 1, 1, 2, 3}, Effect{3, 100, 45, 0, 100, 30, 1, 1, 2, 3},
        Effect{3, 100, 15, 0, 100, 0, 1, 1, 2, 3}, Effect{3, 100, 0, 0, 100, 0, 1, 1, 2, 3},
        // Ammunition, and the weapon it belongs to.
        Effect{4, 100, 45, 0, 100, 45, 3, 1, 7, 3}, Effect{5, 100, 45, 0, 100, 45, 2, 21, 2, 3},
        Effect{6, 100, 45, 0, 100, 45, 4, 1, 2, 13}));

// The clock value 777 is the only reseed. Then Int(0.2*65+10)=23 is added to 10.
TEST_F(BattleFixture, TheHealthBonusReseedsFromTheClockBeforeItsDraw) {
    startDuel();
    b.P[0].Health = 10;
    world.system.clock = 777;
    random->draws = {0.2};
    hangBonus(0, 1100);
    b.fire(0);
    EXPECT_EQ(random->reseeds, std::vector<std::int64_t>{777});
    EXPECT_EQ(b.P[0].Health, 10 + 23);
}

// The opponent's score caption goes from 0 to 1, and the taker's stays at 0.
TEST_F(BattleFixture, TheSkullDestroysTheTakerAndTheOpponentScores) {
    startDuel();
    hangBonus(1, 1100);
    b.fire(0);
    EXPECT_EQ(b.P[0].Alive, kFalse);
    EXPECT_EQ(pl(1).scrPly.caption(), "1");
    EXPECT_EQ(pl(0).scrPly.caption(), "0");
}

// Health stays at 100 and the taker stays alive, yet the bonus is still cleared and its sound
// still plays.
TEST_F(BattleFixture, TheSkullCostsAnInvulnerableTakerNothingButIsUsedUp) {
    startDuel();
    b.P[0].God = kTrue;
    hangBonus(1, 1100);
    forgetCues();
    b.fire(0);
    EXPECT_EQ(cues(), (std::vector<std::string>{"msh.wav", "prz.wav"}));
    EXPECT_EQ(b.P[0].Health, 100);
    EXPECT_EQ(b.P[0].Alive, kTrue);
    EXPECT_EQ(b.BonusKind, -1);
    EXPECT_FALSE(o().imgBon.visible());
}

// The bonus is 300 high. A top of 1245 puts its upper edge on the line, and a top of 945 puts its
// lower edge there (945+300). Only tops strictly between the two put it across the line.
struct Edge {
    double bonusTop; // player 1's line of fire is at 1245
    bool taken;
};

class BonusEdge : public BattleFixture, public ::testing::WithParamInterface<Edge> {};

// bonusInLine must agree with what firing does. A taken speed bonus raises the step from 45 to 60.
TEST_P(BonusEdge, ABonusWhoseEdgeTouchesTheLineOfFireIsNotTaken) {
    startDuel();
    hangBonus(2, GetParam().bonusTop);
    EXPECT_EQ(b.bonusInLine(0), GetParam().taken);
    b.fire(0);
    EXPECT_EQ(b.BonusKind, GetParam().taken ? -1 : 2);
    EXPECT_EQ(b.P[0].MoveStep, GetParam().taken ? 60 : 45);
    EXPECT_EQ(count("prz.wav"), GetParam().taken ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Battle, BonusEdge,
                         ::testing::Values(Edge{1245, false}, Edge{945, false}, Edge{1244, true},
                                           Edge{946, true}, Edge{3000, false}));

// BonusKind is still -1, so the sprite's position alone does not count.
TEST_F(BattleFixture, NoBonusIsTakenWhileNoneFalls) {
    startDuel();
    o().imgBon.setTop(1100); // the empty bonus sprite across the line of fire
    b.fire(0);
    EXPECT_EQ(count("prz.wav"), 0);
    EXPECT_EQ(b.P[0].MoveStep, 45);
}

// Three slow-downs take the step 45→30→15→0. With step 0, holding the key for 500 ms leaves the
// cannon at 1005. One speed-up gives step 15, and one 50 ms tick then moves it to 1020.
TEST_F(BattleFixture, ThreeSlowDownsStopACannonUntilItSpeedsUp) {
    startDuel();
    for (int i = 0; i < 3; ++i) {
        // Every shot sets the fire lock, so it is cleared before each further shot.
        b.P[0].DisableFire = kFalse;
        hangBonus(3, 1100);
        b.fire(0);
    }
    EXPECT_EQ(b.P[0].MoveStep, 0);
    world.keys.press(P1Down);
    advance(500);
    EXPECT_EQ(pl(0).kavPly.top(), 1005);
    b.P[0].DisableFire = kFalse;
    hangBonus(2, 1100);
    b.fire(0);
    advance(50);
    EXPECT_EQ(pl(0).kavPly.top(), 1020);
}

// The first wait is 10000 ms. The clock reseeds the generator, then the draws pick the next wait
// and the kind: Int(0.6*7)=4.
TEST_F(BattleFixture, ABonusFallsFromTenSecondsAndVanishesAtThe129thTick) {
    startDuel();
    world.system.clock = 1234;
    random->draws = {0.5, 0.6}; // the next wait, then the kind
    advance(9999);
    EXPECT_EQ(b.BonusKind, -1);
    advance(1);
    EXPECT_EQ(random->reseeds, std::vector<std::int64_t>{1234});
    EXPECT_EQ(b.BonusKind, 4); // Int(0.6 * 7)
    EXPECT_TRUE(o().imgBon.visible());
    EXPECT_EQ(o().imgBon.picture(), pics().bon[4]);
    EXPECT_EQ(o().imgBon.bounds(), (ui::TwipRect{5400, 0, 300, 300}));
    // The wait runs only once the bonus is gone, so tmBon is off and tmPad drives the fall.
    EXPECT_EQ(o().tmBon.interval(), 5500); // Int(0.5 * 3 * 3000 + 1000)
    EXPECT_FALSE(o().tmBon.enabled());
    EXPECT_TRUE(o().tmPad.enabled());

    // The bonus falls 60 twips per 50 ms tick: 128 ticks give 7680, still visible.
    advance(128 * 50);
    EXPECT_EQ(o().imgBon.top(), 7680);
    EXPECT_TRUE(o().imgBon.visible());
    EXPECT_EQ(o().imgBon.left(), 5400);
    // The 129th tick removes it and hands control back to tmBon.
    advance(50);
    EXPECT_FALSE(o().imgBon.visible());
    EXPECT_EQ(o().imgBon.top(), 0);
    EXPECT_EQ(b.BonusKind, -1);
    EXPECT_FALSE(o().tmPad.enabled());
    EXPECT_TRUE(o().tmBon.enabled());

    // The next one starts the drawn wait after this one left the screen.
    random->draws = {0, 0};
    // Draws of 0 give kind 0 and a following wait of Int(0+1000)=1000.
    advance(5499);
    EXPECT_EQ(b.BonusKind, -1);
    advance(1);
    EXPECT_EQ(b.BonusKind, 0);
    EXPECT_EQ(o().tmBon.interval(), 1000);
}

struct Wait {
    int16 bfreq;
    double draw;
    int interval;
};

class BonusWait : public BattleFixture, public ::testing::WithParamInterface<Wait> {};

// Worked numbers: 1*0.5*3000+1000=2500, and 5*0.25*3000+1000=4750. A negative setting gives a
// negative product, which is held at 1; a huge setting is held at 65535.
TEST_P(BonusWait, TheWaitIsIntOfRndTimesBFreqTimes3000Plus1000) {
    world.settings.values["Game/BonFreq"] = std::to_string(GetParam().bfreq);
    startDuel();
    random->draws = {GetParam().draw, 0};
    advance(10000);
    EXPECT_EQ(o().tmBon.interval(), GetParam().interval);
}

INSTANTIATE_TEST_SUITE_P(Battle, BonusWait,
                         ::testing::Values(Wait{3, 0, 1000}, Wait{3, 0.99999, 9999},
                                           Wait{1, 0.5, 2500}, Wait{5, 0.25, 4750},
                                           // A damaged setting still lets bonuses come.
                                           Wait{-5, 0.9, 1}, Wait{30000, 0.9, 65535}));

// "2" in Game/IsBonus turns bonuses off. tmBon keeps ticking at 10000 without ever reseeding or
// drawing a picture.
TEST_F(BattleFixture, WithBonusesOffNothingEverFalls) {
    world.settings.values["Game/IsBonus"] = "2";
    startDuel();
    advance(60000);
    EXPECT_EQ(b.BonusKind, -1);
    EXPECT_FALSE(o().tmPad.enabled());
    EXPECT_TRUE(o().tmBon.enabled());
    EXPECT_EQ(o().tmBon.interval(), 10000);
    EXPECT_TRUE(random->reseeds.empty());
    EXPECT_TRUE(o().imgBon.picture().isNone());
}

// 100 ms have run on a 2000 ms wait before the shot. The next bonus still comes exactly 2000 ms
// after the shot, so taking a bonus restarts the wait. The kind is Int(0.99*7)=6.
TEST_F(BattleFixture, ATakenBonusRestartsTheWait) {
    startDuel();
    hangBonus(2, 1100);
    o().tmBon.setInterval(2000);
    advance(100);
    b.fire(0);
    random->draws = {0, 0.99};
    advance(1999);
    EXPECT_EQ(b.BonusKind, -1);
    advance(1);
    EXPECT_EQ(b.BonusKind, 6);
}

// Each 50 ms tmArm tick swaps the two frames. Player 1's shield, never shown, keeps no picture.
TEST_F(BattleFixture, AShownShieldFlickersBetweenItsTwoFrames) {
    startDuel();
    pl(1).armP.setVisible(true);
    pl(1).tmArm.setEnabled(true);
    advance(50);
    EXPECT_EQ(pl(1).armP.picture(), pics().arm[0]);
    advance(50);
    EXPECT_EQ(pl(1).armP.picture(), pics().arm[1]);
    advance(50);
    EXPECT_EQ(pl(1).armP.picture(), pics().arm[0]);
    EXPECT_TRUE(pl(0).armP.picture().isNone());
}

struct Pile {
    int16 kind;
    int16 before, after;
};

class AmmunitionPile : public BattleFixture, public ::testing::WithParamInterface<Pile> {};

// Worked numbers: lasers 32760+5=32765, then 32765+5 stops at 32767. Heavy gun 32760+20 stops at
// 32767. Shotgun 32757+10 is exactly 32767. A count of -1 plus 20 gives 19.
TEST_P(AmmunitionPile, StopsAt32767InsteadOfWrappingRound) {
    const Pile c = GetParam();
    startDuel();
    b.P[0].AmmoHMG = b.P[0].AmmoLas = b.P[0].AmmoShG = c.before;
    hangBonus(c.kind, 1100);
    b.fire(0);
    // Ordered laser, heavy gun, shotgun so that kind 4, 5 and 6 index it as kind-4.
    const int16 counts[] = {b.P[0].AmmoLas, b.P[0].AmmoHMG, b.P[0].AmmoShG};
    EXPECT_EQ(counts[c.kind - 4], c.after);
    // The bonus selects the matching weapon, so the display shows the new count.
    EXPECT_EQ(pl(0).ptrP.caption(), std::to_string(c.after));
}

INSTANTIATE_TEST_SUITE_P(Battle, AmmunitionPile,
                         ::testing::Values(Pile{4, 32760, 32765}, Pile{4, 32765, 32767},
                                           Pile{5, 32760, 32767}, Pile{6, 32767, 32767},
                                           Pile{6, 32757, 32767}, Pile{5, -1, 19}));

} // namespace
