// Steering: the key poll, the steps and their limits, everything moving with its cannon.
#include "tests/battle/battle_fixture.h"

namespace {

using battle::kFalse;

struct Hold {
    int player;
    int key;
    int ms; // how long the key is held from the start of the battle
    double top;
};

class MovementLimits : public BattleFixture, public ::testing::WithParamInterface<Hold> {};

TEST_P(MovementLimits, TheTestBeforeTheStepLetsACannonEndOneStepBeyond) {
    const Hold h = GetParam();
    startDuel();
    world.keys.press(h.key);
    advance(h.ms);
    EXPECT_EQ(pl(h.player).kavPly.top(), h.top);
}

INSTANTIATE_TEST_SUITE_P(Battle, MovementLimits,
                         ::testing::Values(Hold{0, P1Up, 50, 960}, Hold{0, P1Up, 2000, 960},
                                           Hold{0, P1Down, 50, 1050}, Hold{0, P1Down, 6650, 6990},
                                           Hold{0, P1Down, 6700, 7035}, Hold{0, P1Down, 9000, 7035},
                                           Hold{1, P2Down, 2000, 7005}, Hold{1, P2Up, 50, 6960},
                                           Hold{1, P2Up, 6700, 975}, Hold{1, P2Up, 9000, 975}));

TEST_F(BattleFixture, EverythingOfACannonMovesWithItAndKeepsItsOffset) {
    startDuel();
    pl(0).armP.setTop(1000); // the shield sits 5 twips above its cannon by design
    world.keys.press(P1Down);
    advance(500); // ten steps of 45
    struct Row {
        const char* name;
        double now, before;
    } rows[] = {
        {"kavPly", pl(0).kavPly.top(), 1005},   {"lasPly.Y1", pl(0).lasPly.y1(), 1245},
        {"lasPly.Y2", pl(0).lasPly.y2(), 1245}, {"armP", pl(0).armP.top(), 1000},
        {"shgP", pl(0).shgP.top(), 1178},       {"drbP", pl(0).drbP.top(), 1155},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.now - r.before, 450);
    }
    EXPECT_EQ(pl(1).kavPly.top(), 7005); // the other cannon stays
    EXPECT_EQ(pl(0).kavPly.left(), 240); // and nothing moves sideways
}

struct Exact {
    double start;
    battle::int16 step;
    int key;
    double top;
};

class ExactlyOnALimit : public BattleFixture, public ::testing::WithParamInterface<Exact> {};

// After a respawn the slow steps can land exactly on 1000 or 7000, where the strict tests stop.
TEST_P(ExactlyOnALimit, ACannonOnTheLimitTakesNoFurtherStep) {
    const Exact e = GetParam();
    startDuel();
    place(0, e.start);
    b.P[0].MoveStep = e.step;
    world.keys.press(e.key);
    advance(3000);
    EXPECT_EQ(pl(0).kavPly.top(), e.top);
}

INSTANTIATE_TEST_SUITE_P(Battle, ExactlyOnALimit,
                         ::testing::Values(Exact{1300, 15, P1Up, 1000}, Exact{1300, 30, P1Up, 1000},
                                           Exact{6700, 15, P1Down, 7000},
                                           Exact{6800, 90, P1Down, 7070}));

struct BothKeys {
    double start;
    double top;
};

class BothKeysHeld : public BattleFixture, public ::testing::WithParamInterface<BothKeys> {};

TEST_P(BothKeysHeld, UpThenDownInTheSamePollKeepTheCannonInPlace) {
    startDuel();
    place(0, GetParam().start);
    world.keys.press(P1Up);
    world.keys.press(P1Down);
    advance(50);
    EXPECT_EQ(pl(0).kavPly.top(), GetParam().top);
    advance(1000);
    EXPECT_EQ(pl(0).kavPly.top(), GetParam().top);
}

// In the middle, at the top limit (first a step down) and at the bottom limit.
INSTANTIATE_TEST_SUITE_P(Battle, BothKeysHeld,
                         ::testing::Values(BothKeys{1005, 1005}, BothKeys{960, 1005},
                                           BothKeys{7035, 7035}));

TEST_F(BattleFixture, AKeyTappedBetweenPollsActsOnceAtTheNextPoll) {
    startDuel();
    advance(20);
    world.keys.tap(P2Up);
    EXPECT_EQ(pl(1).kavPly.top(), 7005);
    advance(30);
    EXPECT_EQ(pl(1).kavPly.top(), 6960);
    advance(500);
    EXPECT_EQ(pl(1).kavPly.top(), 6960);
}

TEST_F(BattleFixture, ACannonWithStepZeroDoesNotMove) {
    startDuel();
    b.P[0].MoveStep = 0;
    world.keys.press(P1Down);
    advance(1000);
    EXPECT_EQ(pl(0).kavPly.top(), 1005);
    EXPECT_EQ(pl(0).lasPly.y2(), 1245);
}

TEST_F(BattleFixture, KeysWorkOnlyForCannonsInPlay) {
    startDuel();
    b.P[0].Alive = kFalse;
    world.keys.press(P1Down);
    world.keys.press(P1Fire);
    advance(500);
    EXPECT_EQ(pl(0).kavPly.top(), 1005);
    EXPECT_EQ(count("msh.wav"), 0);
}

TEST_F(BattleFixture, PlayerTwosKeysDoNothingWhileTheComputerHasTheCannon) {
    startDuel();
    b.AIType = 2;
    world.keys.press(P2Up);
    world.keys.press(P2Fire);
    world.keys.press(P1Down);
    advance(500);
    EXPECT_EQ(pl(1).kavPly.top(), 7005);
    EXPECT_EQ(b.P[1].DisableFire, kFalse);
    EXPECT_EQ(pl(0).kavPly.top(), 1455); // player 1 still steers
}

TEST_F(BattleFixture, EachPlayerUsesTheKeysFromTheSettings) {
    world.settings.values["Controls/K1U"] = "65";
    world.settings.values["Controls/K2F"] = "1"; // the left mouse button
    startDuel();
    world.keys.press(65);
    world.keys.press(P1Up); // no longer player 1's key
    world.keys.press(1);
    advance(50);
    EXPECT_EQ(pl(0).kavPly.top(), 960);
    EXPECT_EQ(b.P[1].DisableFire, battle::kTrue);
}

} // namespace
