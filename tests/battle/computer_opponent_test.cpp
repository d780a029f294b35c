// The computer at player 2's cannon: when it fires, where it goes, what it remembers.
#include "battle/scripted_pilot.h"
#include "tests/battle/battle_fixture.h"

namespace {

using battle::int16;
using battle::kFalse;
using battle::kTrue;

constexpr int16 kChase = 0, kBonus = 1, kFlee = 2;
constexpr int16 kMG = 1, kHMG = 2, kLaser = 3, kShotgun = 4;

struct Computer : BattleFixture {
    // Into a battle against the computer, the way the level screen starts one.
    void startAgainst(int16 level) {
        startDuel();
        b.AIType = level;
        o().tmAI.setEnabled(true);
    }
    double top(int p) { return pl(p).kavPly.top(); }
    // The computer's cannon holds its fire lock from a shot it just made.
    bool fired() { return b.P[1].DisableFire != kFalse; }
    // Player 2's line of fire runs across the middle of a falling bonus.
    void hangBonusInLine(int16 kind) { hangBonus(kind, b.centreLine(1) - 150); }
};

// ---- While player 2 is out of play it does nothing at all.

class DeadComputer : public Computer, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(DeadComputer, NeitherFiresNorMoves) {
    const auto [level, mode] = GetParam();
    startAgainst(static_cast<int16>(level));
    b.AIMode = static_cast<int16>(mode);
    place(0, 3000);
    place(1, 3030); // lined up for every level, and one step away in every mode
    hangBonusInLine(4);
    b.P[1].Alive = kFalse;
    forgetCues();
    advance(500);
    EXPECT_EQ(top(1), 3030);
    EXPECT_FALSE(fired());
    EXPECT_TRUE(cues().empty());
    EXPECT_EQ(b.AIMode, mode);
    EXPECT_EQ(b.BonusKind, 4);
}

INSTANTIATE_TEST_SUITE_P(Battle, DeadComputer,
                         ::testing::Combine(::testing::Values(1, 2, 3),
                                            ::testing::Values(kChase, kBonus, kFlee)));

TEST_F(Computer, ADestroyedComputerStaysPutUntilItsRespawnCompletes) {
    startAgainst(3);
    place(0, 4000);
    place(1, 6000);
    random->draws = {0.5}; // back at 4100
    destroy(1);
    advance(3000);
    EXPECT_EQ(top(1), 4100); // in smoke at the new height
    advance(49);
    EXPECT_EQ(top(1), 4100);
    EXPECT_FALSE(fired());
    advance(1); // in play again; from its next decision on it closes in and shoots
    EXPECT_EQ(b.P[1].Alive, kTrue);
    advance(50);
    EXPECT_LT(top(1), 4100);
    EXPECT_TRUE(fired());
}

// ---- While player 1 is out of play the computer takes no aimed shot; at level 3 it goes
// after a useful bonus instead of the wreck.

struct AfterTheWreck {
    int16 level, kind;
    int16 mode; // the goal it ends with
    double top; // where its cannon ends: level with the wreck it stays, to the bonus it goes
};

class DeadHuman : public Computer, public ::testing::WithParamInterface<AfterTheWreck> {};

TEST_P(DeadHuman, NoAimedShotAndLevelThreeGoesForTheBonus) {
    const AfterTheWreck c = GetParam();
    startAgainst(c.level);
    place(0, 3000);
    place(1, 3000); // lined up, within every tolerance
    if (c.kind != -1)
        hangBonus(c.kind, 5000); // well below its line of fire
    b.P[0].Alive = kFalse;
    b.computerTurn();
    EXPECT_FALSE(fired());
    EXPECT_EQ(b.AIMode, c.mode);
    EXPECT_EQ(top(1), c.top);
}

INSTANTIATE_TEST_SUITE_P(
    Battle, DeadHuman,
    ::testing::Values(
        // Levels 1 and 2 line up with the wreck.
        AfterTheWreck{1, 4, kChase, 3000}, AfterTheWreck{2, 4, kChase, 3000},
        // Level 3: no bonus or a harmful one, it stays lined up with player 1's last place.
        AfterTheWreck{3, -1, kChase, 3000}, AfterTheWreck{3, 1, kChase, 3000},
        AfterTheWreck{3, 3, kChase, 3000},
        // Any other bonus is worth going for.
        AfterTheWreck{3, 0, kBonus, 3045}, AfterTheWreck{3, 2, kBonus, 3045},
        AfterTheWreck{3, 4, kBonus, 3045}, AfterTheWreck{3, 5, kBonus, 3045},
        AfterTheWreck{3, 6, kBonus, 3045}));

// ---- The aimed shot: each level fires within its own band around player 1's centre.

struct Aim {
    int16 level;
    double offset; // player 2's line of fire below player 1's centre line
    bool fires;
    int heightPx = 32; // player 1's cannon
};

class AimedShot : public Computer, public ::testing::WithParamInterface<Aim> {};

TEST_P(AimedShot, FiresOnlyWithinItsLevelsTolerance) {
    const Aim c = GetParam();
    const ui::Picture human = standInPicture(32, c.heightPx);
    startDuel(human, pics().cannonLeft);
    b.AIType = c.level;
    b.AIMode = kFlee; // so that the computer does not step into the band after the test
    place(0, 3000);
    pl(1).lasPly.setY2(b.centreLine(0) + c.offset);
    forgetCues();
    b.computerTurn();
    EXPECT_EQ(fired(), c.fires);
    EXPECT_EQ(count("msh.wav"), c.fires ? 1 : 0);
    EXPECT_EQ(b.P[0].Health, c.fires ? 80 : 100);
}

INSTANTIATE_TEST_SUITE_P(
    Battle, AimedShot,
    ::testing::Values(Aim{1, 0, true}, Aim{1, 59, true}, Aim{1, 60, false}, Aim{1, -59, true},
                      Aim{1, -60, false}, Aim{2, 119, true}, Aim{2, 120, false}, Aim{2, -119, true},
                      Aim{2, -120, false}, Aim{3, 179, true}, Aim{3, 180, false},
                      Aim{3, -179, true}, Aim{3, -180, false},
                      // A smaller cannon: the tolerance is at most half its height.
                      Aim{3, 119, true, 16}, Aim{3, 120, false, 16}, Aim{3, 150, false, 16},
                      Aim{2, -119, true, 16}, Aim{1, 59, true, 16}, Aim{1, 60, false, 16}));

// ---- Shots at the falling bonus.

struct BonusShot {
    int16 level, kind;
    bool fires;
};

class ShotAtTheBonus : public Computer, public ::testing::WithParamInterface<BonusShot> {};

TEST_P(ShotAtTheBonus, EachLevelShootsTheKindsItWants) {
    const BonusShot c = GetParam();
    startAgainst(c.level);
    place(0, 1100);
    place(1, 6000); // far out of any aim
    hangBonusInLine(c.kind);
    forgetCues();
    b.computerTurn();
    EXPECT_EQ(fired(), c.fires);
    EXPECT_EQ(count("prz.wav"), c.fires ? 1 : 0);
    EXPECT_EQ(b.BonusKind, c.fires ? -1 : c.kind);
}

INSTANTIATE_TEST_SUITE_P(Battle, ShotAtTheBonus,
                         ::testing::Values(BonusShot{1, 0, false}, BonusShot{1, 4, false},
                                           BonusShot{2, 0, true}, BonusShot{2, 1, true},
                                           BonusShot{2, 2, true}, BonusShot{2, 3, true},
                                           BonusShot{2, 4, true}, BonusShot{2, 5, true},
                                           BonusShot{2, 6, true}, BonusShot{3, 0, true},
                                           BonusShot{3, 1, false}, BonusShot{3, 2, true},
                                           BonusShot{3, 3, false}, BonusShot{3, 4, true},
                                           BonusShot{3, 5, true}, BonusShot{3, 6, true}));

TEST_F(Computer, NoBonusShotAtABonusOffItsLine) {
    startAgainst(2);
    place(0, 1100);
    place(1, 6000);
    b.P[1].MoveStep = 0; // it would chase player 1 and leave the bonus behind
    for (double edge : {b.centreLine(1), b.centreLine(1) - 300, 1000.0}) {
        SCOPED_TRACE(edge);
        hangBonus(5, edge); // touching the line of fire is not across it
        b.computerTurn();
        EXPECT_FALSE(fired());
        EXPECT_EQ(b.BonusKind, 5);
    }
    hangBonusInLine(5);
    b.BonusKind = -1; // the picture across its line, but no bonus falling
    b.computerTurn();
    EXPECT_FALSE(fired());
}

class AimedAndBonusShot : public Computer, public ::testing::WithParamInterface<int16> {};

TEST_P(AimedAndBonusShot, InOneTickFireOnlyOnce) {
    startAgainst(GetParam());
    place(0, 3000);
    place(1, 3000);
    hangBonusInLine(5);
    forgetCues();
    b.computerTurn();
    EXPECT_EQ(count("msh.wav"), 1);
    EXPECT_EQ(count("prz.wav"), 1);
    EXPECT_EQ(b.P[0].Health, 80); // one hit of 20, with the gun the bonus handed over
    EXPECT_EQ(b.P[1].AmmoHMG, 20);
    EXPECT_EQ(b.P[1].Weapon, kHMG);
}

INSTANTIATE_TEST_SUITE_P(Battle, AimedAndBonusShot, ::testing::Values(2, 3));

TEST_F(Computer, ALockedGunTakesNeitherAimedNorBonusShots) {
    startAgainst(3);
    place(0, 3000);
    place(1, 3000);
    hangBonusInLine(4);
    b.P[1].DisableFire = kTrue;
    o().pl[1].tmF.setEnabled(true);
    forgetCues();
    b.computerTurn();
    EXPECT_TRUE(cues().empty());
    EXPECT_EQ(b.P[0].Health, 100);
    EXPECT_EQ(b.BonusKind, 4);
}

// ---- Movement by goal, tick after tick through tmAI.

struct Course {
    int16 mode;
    double myTop, targetTop;
    int16 step;
    std::vector<double> tops; // after each tick
};

class Movement : public Computer, public ::testing::WithParamInterface<Course> {};

TEST_P(Movement, StepsTowardOrAwayFromItsTargetTopsNotCentres) {
    const Course c = GetParam();
    startAgainst(1); // level 1 keeps the goal it is given
    b.AIMode = c.mode;
    place(1, c.myTop);
    if (c.mode == kBonus) {
        place(0, c.myTop < 4000 ? 6500 : 1500); // the enemy elsewhere, out of the way
        o().imgBon.setTop(c.targetTop);         // no bonus falls; its picture's Top still counts
    } else {
        place(0, c.targetTop);
    }
    b.P[1].MoveStep = c.step;
    for (size_t tick = 0; tick < c.tops.size(); ++tick) {
        SCOPED_TRACE(tick);
        advance(50);
        EXPECT_EQ(top(1), c.tops[tick]);
        EXPECT_EQ(pl(1).lasPly.y2(), c.tops[tick] + 240); // its line of fire went with it
    }
    EXPECT_EQ(b.AIMode, c.mode);
}

INSTANTIATE_TEST_SUITE_P(
    Battle, Movement,
    ::testing::Values(
        // Equal Tops: no movement in any mode.
        Course{kChase, 4000, 4000, 45, {4000, 4000}}, Course{kBonus, 4000, 4000, 45, {4000, 4000}},
        Course{kFlee, 4000, 4000, 45, {4000, 4000}},
        // Far off: one step a tick toward the target.
        Course{kChase, 5000, 4000, 45, {4955, 4910, 4865}},
        Course{kChase, 3000, 4000, 45, {3045, 3090, 3135}},
        Course{kBonus, 5000, 2000, 45, {4955, 4910}}, Course{kBonus, 2000, 5000, 60, {2060, 2120}},
        // Less than a step below the target: up, and straight back down, every tick.
        Course{kChase, 4020, 4000, 45, {4020, 4020, 4020}},
        Course{kBonus, 4020, 4000, 45, {4020, 4020}},
        // Less than a step above it: one step down, then it stays below.
        Course{kChase, 3980, 4000, 45, {4025, 4025, 4025, 4025}},
        Course{kBonus, 3980, 4000, 45, {4025, 4025}},
        // Fleeing: away from the enemy, one step a tick, until the edge's limit holds it.
        Course{kFlee, 4020, 4000, 45, {4065, 4110}}, Course{kFlee, 3980, 4000, 45, {3935, 3890}},
        Course{kFlee, 6980, 4000, 45, {7025, 7025}}, Course{kFlee, 1020, 4000, 45, {975, 975}},
        Course{kFlee, 1000, 4000, 45, {1000}},
        // No step, no movement.
        Course{kChase, 5000, 4000, 0, {5000, 5000}}, Course{kBonus, 2000, 5000, 0, {2000}},
        Course{kFlee, 4020, 4000, 0, {4020, 4020}}));

// ---- The level-2 goal: flee a better-armed enemy that comes within 1000 twips.

struct Level2Goal {
    int16 enemyWeapon, myWeapon;
    double distance; // between the two centres
    int16 before, after;
};

class Level2Decision : public Computer, public ::testing::WithParamInterface<Level2Goal> {};

TEST_P(Level2Decision, FleesOnlyAWeaponOfHigherRankCloserThan1000) {
    const Level2Goal c = GetParam();
    startAgainst(2);
    giveWeapon(0, c.enemyWeapon, 9);
    giveWeapon(1, c.myWeapon, 9);
    place(0, 1200);
    place(1, 1200 + c.distance);
    b.AIMode = c.before;
    b.computerTurn();
    EXPECT_EQ(b.AIMode, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Battle, Level2Decision,
    ::testing::Values(
        // Equal or weaker: back to the chase, wherever it was going.
        Level2Goal{kMG, kMG, 300, kFlee, kChase}, Level2Goal{kHMG, kHMG, 300, kBonus, kChase},
        Level2Goal{kShotgun, kLaser, 300, kFlee, kChase},
        Level2Goal{kMG, kLaser, 5000, kBonus, kChase},
        Level2Goal{0, kMG, 300, kFlee, kChase}, // an unknown weapon has rank 0
        // Better armed and close: flee.
        Level2Goal{kHMG, kMG, 999, kChase, kFlee}, Level2Goal{kLaser, kShotgun, 0, kChase, kFlee},
        Level2Goal{kShotgun, kHMG, 500, kBonus, kFlee}, Level2Goal{kMG, 0, 999, kChase, kFlee},
        // Better armed but 1000 or more away: the goal stays.
        Level2Goal{kHMG, kMG, 1000, kChase, kChase}, Level2Goal{kHMG, kMG, 1000, kFlee, kFlee},
        Level2Goal{kLaser, kMG, 4000, kBonus, kBonus}));

TEST_F(Computer, Level2KeepsFleeingAfterTheDistanceGrowsWhileTheEnemyStaysBetterArmed) {
    startAgainst(2);
    giveWeapon(0, kShotgun, 50);
    place(0, 3000);
    place(1, 3500);
    advance(50);
    EXPECT_EQ(b.AIMode, kFlee);
    EXPECT_EQ(top(1), 3545);
    // Twenty ticks later it is far beyond 1000 twips and still running, to the bottom edge.
    advance(20 * 50);
    EXPECT_EQ(top(1), 3545 + 20 * 45);
    EXPECT_GT(b.centreLine(1) - b.centreLine(0), 1000);
    EXPECT_EQ(b.AIMode, kFlee);
    advance(4000);
    EXPECT_EQ(top(1), 7010);
    EXPECT_EQ(b.AIMode, kFlee);
    // Once the enemy's shotgun is gone the chase is on again.
    b.selectWeapon(0, kMG);
    advance(50);
    EXPECT_EQ(b.AIMode, kChase);
    EXPECT_EQ(top(1), 6965);
}

// ---- The level-3 goal.

struct Level3Goal {
    int16 enemyWeapon, myWeapon;
    double enemyTop, myTop;
    int16 kind;
    double bonusTop;
    int16 myHealth;
    bool enemyAlive;
    int16 after;
};

class Level3Decision : public Computer, public ::testing::WithParamInterface<Level3Goal> {};

TEST_P(Level3Decision, FleesWorseOddsElseWeighsTheBonusAgainstTheEnemy) {
    const Level3Goal c = GetParam();
    startAgainst(3);
    giveWeapon(0, c.enemyWeapon, 9);
    giveWeapon(1, c.myWeapon, 9);
    place(0, c.enemyTop);
    place(1, c.myTop);
    if (c.kind != -1)
        hangBonus(c.kind, c.bonusTop);
    b.P[1].Health = c.myHealth;
    b.P[0].Alive = c.enemyAlive ? kTrue : kFalse;
    for (int16 before : {kChase, kBonus, kFlee}) {
        SCOPED_TRACE(before);
        b.AIMode = before;
        place(1, c.myTop);
        b.computerTurn();
        EXPECT_EQ(b.AIMode, c.after);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Battle, Level3Decision,
    ::testing::Values(
        // Flee only from two ranks or more, closer than 500, whatever bonus falls.
        Level3Goal{kLaser, kMG, 3000, 3499, 4, 6000, 100, true, kFlee},
        Level3Goal{kLaser, kHMG, 3000, 2600, 0, 6000, 50, true, kFlee},
        Level3Goal{kShotgun, kMG, 3000, 3000, -1, 0, 100, true, kFlee},
        Level3Goal{kLaser, kMG, 3000, 3500, -1, 0, 100, true, kChase},
        Level3Goal{kLaser, kShotgun, 3000, 3100, -1, 0, 100, true, kChase},
        Level3Goal{kHMG, kMG, 3000, 3100, 4, 6000, 100, true, kBonus},
        Level3Goal{kLaser, kMG, 3000, 3100, 1, 6000, 100, false, kFlee}, // dead or not
        // No bonus, or a harmful one: chase.
        Level3Goal{kMG, kMG, 3000, 5000, -1, 0, 20, true, kChase},
        Level3Goal{kMG, kMG, 3000, 5000, 1, 5100, 100, true, kChase},
        Level3Goal{kMG, kMG, 3000, 5000, 3, 5100, 100, false, kChase},
        // Health when hurt; ammunition always, however far.
        Level3Goal{kMG, kMG, 3000, 5000, 0, 1000, 99, true, kBonus},
        Level3Goal{kMG, kMG, 3000, 5000, 4, 0, 100, true, kBonus},
        Level3Goal{kMG, kMG, 3000, 5000, 5, 0, 100, true, kBonus},
        Level3Goal{kMG, kMG, 3000, 5000, 6, 0, 100, true, kBonus},
        // Anything useful while the enemy is dead.
        Level3Goal{kMG, kMG, 4900, 5000, 2, 0, 100, false, kBonus},
        Level3Goal{kMG, kMG, 4900, 5000, 0, 0, 100, false, kBonus},
        // Else the nearer Top of bonus and enemy; a tie goes to the bonus.
        Level3Goal{kMG, kMG, 3000, 4000, 2, 5001, 100, true, kChase},
        Level3Goal{kMG, kMG, 3000, 4000, 2, 5000, 100, true, kBonus},
        Level3Goal{kMG, kMG, 3000, 4000, 2, 4999, 100, true, kBonus},
        Level3Goal{kMG, kMG, 3000, 4000, 0, 3001, 100, true, kBonus},
        Level3Goal{kMG, kMG, 3000, 4000, 0, 5000, 100, true, kBonus},
        Level3Goal{kMG, kMG, 3000, 4000, 0, 2999, 100, true, kChase},
        // Tops, not centres: the bonus is 300 high, the cannons 480.
        Level3Goal{kMG, kMG, 3000, 4000, 2, 5050, 100, true, kChase}));

struct NewArms {
    int16 level, enemyWeapon, bonus;
    int16 after;
};

class ArmedByItsBonusShot : public Computer, public ::testing::WithParamInterface<NewArms> {};

TEST_P(ArmedByItsBonusShot, WeighsTheOddsWithTheWeaponTheShotHandedIt) {
    const NewArms c = GetParam();
    startAgainst(c.level);
    giveWeapon(0, c.enemyWeapon, 9);
    place(0, 3000);
    place(1, 3300); // close, but out of every aim
    hangBonusInLine(c.bonus);
    b.computerTurn();
    EXPECT_EQ(b.BonusKind, -1); // taken
    EXPECT_EQ(b.AIMode, c.after);
}

INSTANTIATE_TEST_SUITE_P(Battle, ArmedByItsBonusShot,
                         ::testing::Values(
                             // A heavy machine gun against the enemy's: no longer outgunned.
                             NewArms{2, kHMG, 5, kChase}, NewArms{2, kLaser, 5, kFlee},
                             // A shotgun against a shotgun or a laser: no longer two ranks behind.
                             NewArms{3, kShotgun, 6, kChase}, NewArms{3, kLaser, 6, kChase},
                             NewArms{3, kLaser, 5, kFlee}));

TEST_F(Computer, Level3FleeTestMeasuresBetweenCentres) {
    // A short enemy cannon: its centre is 120 below its Top, not 240.
    startDuel(standInPicture(32, 16), pics().cannonLeft);
    b.AIType = 3;
    giveWeapon(0, kLaser, 9);
    pl(0).kavPly.setTop(3500); // Tops 500 apart, centres 3620 and 3240: 380
    place(1, 3000);
    b.computerTurn();
    EXPECT_EQ(b.AIMode, kFlee);
    EXPECT_EQ(top(1), 2955);
    pl(0).kavPly.setTop(2600); // Tops 400 apart, centres 2720 and 3240: 520
    place(1, 3000);
    b.computerTurn();
    EXPECT_EQ(b.AIMode, kChase);
}

// ---- The goal lives with the battle screen, from one battle to the next.

TEST_F(Computer, AFirstBattleStartsChasing) {
    startAgainst(1);
    EXPECT_EQ(b.AIMode, kChase);
    place(0, 3000);
    place(1, 3500);
    advance(50);
    EXPECT_EQ(top(1), 3455);
}

TEST_F(Computer, Level1KeepsFleeingAsAnEarlierBattleLeftIt) {
    startAgainst(3);
    giveWeapon(0, kLaser, 5);
    place(0, 6000);
    place(1, 6200);
    advance(50);
    ASSERT_EQ(b.AIMode, kFlee);
    leave();

    startAgainst(1);
    EXPECT_EQ(b.AIMode, kFlee); // the set-up leaves it alone
    place(0, 3000);
    place(1, 3200);
    advance(50 * 5);
    EXPECT_EQ(top(1), 3200 + 5 * 45); // away from a machine gun, for ever
    EXPECT_EQ(b.AIMode, kFlee);
}

TEST_F(Computer, Level1KeepsHeadingForTheBonusColumnAndClimbsWhenNoneFalls) {
    startAgainst(3);
    place(0, 3000);
    place(1, 4000);
    hangBonus(5, 6000);
    advance(50);
    ASSERT_EQ(b.AIMode, kBonus);
    leave();

    startAgainst(1);
    EXPECT_EQ(b.BonusKind, -1);
    EXPECT_EQ(o().imgBon.top(), 0);
    advance(9000);          // before the first bonus comes
    EXPECT_EQ(top(1), 975); // from 7005 up to its upper limit, wherever player 1 is
    EXPECT_EQ(b.AIMode, kBonus);
}

// ---- Only a battle against the computer runs it.

TEST_F(Computer, TheFirstDecisionComesOneIntervalAfterTheStart) {
    startAgainst(1);
    place(0, 3000);
    place(1, 3000);
    advance(49);
    EXPECT_FALSE(fired());
    advance(1);
    EXPECT_TRUE(fired());
}

TEST_F(Computer, BattlesForTwoLeaveTheComputerOutAfterABattleAgainstIt) {
    game.startUp();
    struct Road {
        const char* name;
        std::function<void()> start;
    } roads[] = {
        {"double", [&] { game.frmSDbl.obj().cmdDbl.click(); }},
        {"blind", [&] { game.frmSelS.obj().Blnd.click(); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        startAgainst(3);
        advance(100);
        leave();
        road.start();
        ASSERT_EQ(game.CurrentForm, &b);
        EXPECT_EQ(b.AIType, 0);
        EXPECT_FALSE(o().tmAI.enabled());
        // Player 2 is a person again: the computer no longer moves it, the keys do.
        place(0, 3000);
        place(1, 5000);
        advance(500);
        EXPECT_EQ(top(1), 5000);
        world.keys.press(P2Up);
        advance(50);
        world.keys.release(P2Up);
        EXPECT_EQ(top(1), 4955);
        leave();
    }
}

TEST_F(Computer, PlayerTwosKeysDoNothingAgainstTheComputer) {
    startAgainst(2);
    place(0, 1100); // far away: the computer climbs toward it
    place(1, 5000);
    world.keys.press(P2Down);
    world.keys.press(P2Fire);
    advance(50 * 4);
    EXPECT_EQ(top(1), 5000 - 4 * 45);
    EXPECT_FALSE(fired());
}

// ---- Over whole battles the better levels play better.

struct BattleRecord {
    int humanPoints = 0, computerPoints = 0;
};

// A long battle against the scripted pilot, the battle's draws and the pilot's fixed by `seed`.
BattleRecord battleAgainstPilot(int16 level, std::uint64_t seed, int minutes) {
    FakeWorld world;
    Game game(world.runtime);
    battle::BattleScreen& b = game.frmGam;
    b.setPictures(standInPictures());
    world.system.clock = static_cast<std::int64_t>(seed % 86'400'000);
    game.startUp();
    startBattleForTwo(game, b.pictures().cannonRight, b.pictures().cannonLeft);
    b.AIType = level;
    b.obj().tmAI.setEnabled(true);
    ScriptedPilot pilot(b, world.keys, world.clock, {P1Up, P1Down, P1Fire}, seed);
    world.clock.advance(minutes * 60'000);
    return {std::stoi(b.obj().pl[0].scrPly.caption()), std::stoi(b.obj().pl[1].scrPly.caption())};
}

TEST(Levels, TheProScoresMoreThanTheLamerAgainstTheSamePilot) {
    // Long enough that the difference stands well clear of the luck of the draws: over ten
    // minutes the two levels are a few points apart, over hours dozens.
    BattleRecord lamer, pro;
    for (std::uint64_t seed : {1, 7, 2026}) {
        const BattleRecord l = battleAgainstPilot(1, seed, 100);
        const BattleRecord p = battleAgainstPilot(3, seed, 100);
        lamer.humanPoints += l.humanPoints, lamer.computerPoints += l.computerPoints;
        pro.humanPoints += p.humanPoints, pro.computerPoints += p.computerPoints;
    }
    RecordProperty("lamer",
                   std::to_string(lamer.computerPoints) + ":" + std::to_string(lamer.humanPoints));
    RecordProperty("pro",
                   std::to_string(pro.computerPoints) + ":" + std::to_string(pro.humanPoints));
    EXPECT_GT(pro.computerPoints, lamer.computerPoints);
    EXPECT_LT(pro.humanPoints, lamer.humanPoints); // and it gives away fewer
    EXPECT_GT(lamer.humanPoints, 0);               // the pilot does fight back
}

} // namespace
