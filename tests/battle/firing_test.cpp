// Firing: the lock and the cooldowns, the marks of each weapon, and what one shot sets off.
#include "tests/battle/battle_fixture.h"

namespace {

using battle::kFalse;
using battle::kTrue;
using ui::RGB;

// With the lock already set, one call to fire must leave every trace untouched: no cue, no beam,
// the five laser charges, the hanging bonus of kind 5, the level opponent's health and the idle
// cooldown timer tmF.
TEST_F(BattleFixture, FireWhileLockedDoesNothingAtAll) {
    startDuel();
    place(1, 1005);
    giveWeapon(0, 3, 5);
    hangBonus(5, 1100);
    b.P[0].DisableFire = kTrue;
    forgetCues();
    b.fire(0);
    EXPECT_TRUE(cues().empty());
    EXPECT_FALSE(pl(0).lasPly.visible());
    EXPECT_EQ(b.P[0].AmmoLas, 5);
    EXPECT_EQ(b.BonusKind, 5);
    EXPECT_EQ(b.P[1].Health, 100);
    EXPECT_FALSE(pl(0).tmF.enabled());
}

// One weapon number with the length, in milliseconds, of the lock that a shot from it sets.
struct Cooldown {
    battle::int16 weapon;
    int ms;
};

class Cooldowns : public BattleFixture, public ::testing::WithParamInterface<Cooldown> {};

// Firing at 30 ms, off the 50 ms poll grid, lets the lock be checked one millisecond before and
// exactly at its end, after which tmF is found stopped again.
TEST_P(Cooldowns, TheLockHoldsForTheWeaponsCooldown) {
    startDuel();
    giveWeapon(0, GetParam().weapon, 10);
    advance(30);
    b.fire(0);
    EXPECT_EQ(b.P[0].DisableFire, kTrue);
    advance(GetParam().ms - 1);
    EXPECT_EQ(b.P[0].DisableFire, kTrue);
    advance(1);
    EXPECT_EQ(b.P[0].DisableFire, kFalse);
    EXPECT_FALSE(pl(0).tmF.enabled());
}

INSTANTIATE_TEST_SUITE_P(Battle, Cooldowns,
                         ::testing::Values(Cooldown{1, 150}, Cooldown{2, 25}, Cooldown{3, 1500},
                                           Cooldown{4, 750}));

// The heavy machine gun's 25 ms cooldown is shorter than the 50 ms poll, so each of the 20 polls
// in a second shoots, and the ammo caption follows the count from 100 down to 80.
TEST_F(BattleFixture, TheHeavyMachineGunFiresOnEveryPollWhileHeld) {
    startDuel();
    giveWeapon(0, 2, 100);
    world.keys.press(P1Fire);
    advance(1000);
    EXPECT_EQ(count("msh.wav"), 20);
    EXPECT_EQ(b.P[0].AmmoHMG, 80);
    EXPECT_EQ(pl(0).ptrP.caption(), "80");
}

// The first shot comes at the 50 ms poll; its 150 ms lock still holds at the 100 and 150 ms polls,
// so the count stays at one.
TEST_F(BattleFixture, TheMachineGunFiresAgainAtThePollAfterItsCooldown) {
    startDuel();
    world.keys.press(P1Fire);
    advance(50);
    EXPECT_EQ(count("msh.wav"), 1);
    advance(100);
    EXPECT_EQ(count("msh.wav"), 1);
    advance(3000);
    // One shot per cooldown at most, and none missed for more than one poll.
    EXPECT_GE(count("msh.wav"), 3100 / 200);
    EXPECT_LE(count("msh.wav"), 3100 / 150 + 1);
}

// One weapon's expected cue and which of its three marks shows: the spark, the burst or the beam.
struct Mark {
    battle::int16 weapon;
    const char* cue;
    bool spark, burst, beam;
};

class Marks : public BattleFixture, public ::testing::WithParamInterface<Mark> {};

// Each player fires in turn from the fixture's far-apart start, so exactly one cue plays, only the
// weapon's own mark appears and no health is lost.
TEST_P(Marks, EachWeaponHasItsCueAndItsMarkWhetherOrNotItHits) {
    const Mark m = GetParam();
    startDuel();
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        giveWeapon(p, m.weapon, 3);
        forgetCues();
        b.fire(p);
        EXPECT_EQ(cues(), std::vector<std::string>{m.cue});
        EXPECT_EQ(pl(p).shgP.picture() == pics().imgShG, m.spark);
        EXPECT_EQ(pl(p).drbP.picture() == pics().imgDrb, m.burst);
        EXPECT_EQ(pl(p).lasPly.visible(), m.beam);
        EXPECT_EQ(b.P[1 - p].Health, 100); // the cannons stand far apart
    }
    // The marks stand in front of the other cannon, level with the shooter.
    EXPECT_EQ(pl(0).shgP.left(), 10560);
    // The spark marks sit at fixed lefts, 10560 for player 0 and 720 for player 1, and do not
    // depend on where the shot lands.
    EXPECT_EQ(pl(1).shgP.left(), 720);
}

INSTANTIATE_TEST_SUITE_P(Battle, Marks,
                         ::testing::Values(Mark{1, "msh.wav", true, false, false},
                                           Mark{2, "msh.wav", true, false, false},
                                           Mark{3, "las.wav", false, false, true},
                                           Mark{4, "ShG.wav", false, true, false}));

// Only the width and height of 135 and 150 come from the spark picture; the left of 10560 and the
// top of 1178 stay where the marks tests put them.
TEST_F(BattleFixture, ASparkTakesItsPictureSize) {
    startDuel();
    b.fire(0);
    EXPECT_EQ(pl(0).shgP.bounds(), (ui::TwipRect{10560, 1178, 135, 150}));
}

// Player 1's shot at 110 ms restarts the one shared timer tmHSh, so its tick at 160 ms clears both
// sparks together and switches the timer off.
TEST_F(BattleFixture, BothSparksGoAtTheOneTickOfTheSharedTimer) {
    startDuel();
    advance(10);
    b.fire(0);
    advance(100);
    b.fire(1);
    advance(49);
    EXPECT_EQ(pl(1).shgP.picture(), pics().imgShG);
    advance(1);
    EXPECT_TRUE(pl(0).shgP.picture().isNone());
    EXPECT_TRUE(pl(1).shgP.picture().isNone());
    EXPECT_FALSE(o().tmHSh.enabled());
}

// A burst from weapon 4 fired at 200 ms still shows at 349 ms and is cleared at 350 ms, after
// which tmHDr is off.
TEST_F(BattleFixture, BurstsGo150MillisecondsLater) {
    startDuel();
    giveWeapon(1, 4, 2);
    advance(200);
    b.fire(1);
    advance(149);
    EXPECT_EQ(pl(1).drbP.picture(), pics().imgDrb);
    advance(1);
    EXPECT_TRUE(pl(1).drbP.picture().isNone());
    EXPECT_FALSE(o().tmHDr.enabled());
}

// Each 50 ms tick of tmOst moves the beam to the next colour of the fade; the sixth tick hides it,
// resets LasStep to 1 and stops the timer.
TEST_F(BattleFixture, TheBeamFadesInFiftyMillisecondStepsAndGoesOut) {
    startDuel();
    giveWeapon(1, 3, 5);
    advance(10);
    b.fire(1);
    const ui::Line& beam = pl(1).lasPly;
    EXPECT_EQ(beam.colour(), RGB(255, 0, 0)); // the design colour at the first shot
    const ui::Colour fade[] = {RGB(255, 128, 128), RGB(255, 0, 0), RGB(192, 0, 0), RGB(128, 0, 0),
                               RGB(64, 0, 0)};
    for (const ui::Colour& c : fade) {
        advance(50);
        EXPECT_TRUE(beam.visible());
        EXPECT_EQ(beam.colour(), c);
    }
    advance(50);
    EXPECT_FALSE(beam.visible());
    EXPECT_EQ(b.P[1].LasStep, 1);
    EXPECT_FALSE(pl(1).tmOst.enabled());

    advance(1500);
    // By 1810 ms the 1500 ms laser lock from the shot at 10 ms is over; firing does not reset the
    // colour, so the beam starts dark and jumps to the first fade colour at the next tick.
    b.fire(1); // a later shot starts in the last colour it had
    EXPECT_TRUE(beam.visible());
    EXPECT_EQ(beam.colour(), RGB(64, 0, 0));
    advance(50);
    EXPECT_EQ(beam.colour(), RGB(255, 128, 128));
}

// The shells and rounds held besides one laser charge, with the weapon that should follow and its
// damage and cooldown.
struct LastCharge {
    battle::int16 shells, rounds;
    battle::int16 weapon;
    int damage, cooldown;
};

class LastLaserCharge : public BattleFixture, public ::testing::WithParamInterface<LastCharge> {};

// Spending the last laser charge switches weapon before the hit is worked out, so the damage and
// the lock length come from the fallback: shells give weapon 4 (65, 750 ms), else rounds give
// weapon 2 (20, 25 ms), else weapon 1 (20, 150 ms).
TEST_P(LastLaserCharge, SwitchesWeaponBeforeTheHitAndCoolsDownFromTheSwitch) {
    const LastCharge c = GetParam();
    startDuel();
    place(1, 1100);
    b.P[0].AmmoLas = 1;
    b.P[0].AmmoShG = c.shells;
    b.P[0].AmmoHMG = c.rounds;
    b.selectWeapon(0, 3);
    advance(10);
    b.fire(0);
    EXPECT_EQ(b.P[0].Weapon, c.weapon);
    EXPECT_EQ(b.P[0].AmmoLas, 0);
    EXPECT_EQ(b.P[1].Health, 100 - c.damage);
    EXPECT_EQ(pl(0).tmF.interval(), c.cooldown);
    advance(c.cooldown - 1);
    EXPECT_EQ(b.P[0].DisableFire, kTrue);
    advance(1);
    EXPECT_EQ(b.P[0].DisableFire, kFalse);
}

INSTANTIATE_TEST_SUITE_P(Battle, LastLaserCharge,
                         ::testing::Values(LastCharge{3, 9, 4, 65, 750},
                                           LastCharge{0, 9, 2, 20, 25},
                                           LastCharge{0, 0, 1, 20, 150}));

// The bonus of kind 4 switches to the laser mid-shot; the machine gun's shot then strikes for the
// full 100 and locks for the laser's 1500 ms, yet no laser charge is spent.
TEST_F(BattleFixture, AMachineGunShotThatTakesALaserBonusHitsLikeALaser) {
    startDuel();
    place(1, 1100);
    hangBonus(4, 1100);
    forgetCues();
    b.fire(0);
    EXPECT_EQ(cues(), (std::vector<std::string>{"msh.wav", "prz.wav", "exp.wav"}));
    EXPECT_EQ(b.P[0].Weapon, 3);
    EXPECT_EQ(b.P[0].AmmoLas, 5); // the shot itself was the machine gun's
    EXPECT_EQ(b.P[1].Health, 0);
    EXPECT_EQ(pl(0).tmF.interval(), 1500);
}

// Player 1 at 20 health falls to the machine gun's 20 while the skull bonus destroys the shooter
// too, so both explode and each scores one.
TEST_F(BattleFixture, ASkullShotCanDestroyBothCannonsAndBothScore) {
    startDuel();
    place(1, 1100);
    b.P[1].Health = 20;
    hangBonus(1, 1100);
    forgetCues();
    b.fire(0);
    EXPECT_EQ(cues(), (std::vector<std::string>{"msh.wav", "prz.wav", "exp.wav", "exp.wav"}));
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(b.P[p].Alive, kFalse);
        EXPECT_EQ(pl(p).hltP.caption(), "0");
        EXPECT_EQ(pl(p).scrPly.caption(), "1");
        EXPECT_TRUE(pl(p).tmExpl.enabled());
    }
}

// Weapon 7 matches none of the four weapons, yet the shot still locks and takes the bonus of kind
// 2, which raises MoveStep to 60.
TEST_F(BattleFixture, AnUnknownWeaponStillLocksTakesTheBonusAndDoesNoHarm) {
    startDuel();
    place(1, 1100);
    b.P[0].Weapon = 7;
    hangBonus(2, 1100);
    forgetCues();
    b.fire(0);
    EXPECT_EQ(cues(), std::vector<std::string>{"prz.wav"});
    EXPECT_EQ(b.P[0].DisableFire, kTrue);
    EXPECT_EQ(b.P[0].MoveStep, 60);
    EXPECT_EQ(b.P[1].Health, 100);
}

} // namespace
