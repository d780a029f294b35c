// A whole duel through the keyboard: the players close in, one shoots the other down and the
// cannon comes back three seconds later.
#include "tests/battle/battle_fixture.h"

namespace {

using battle::kFalse;
using battle::kTrue;

TEST_F(BattleFixture, AScriptedDuelFromTheFirstKeyToARespawn) {
    startDuel();
    random->draws = {0.9}; // the respawn height: Int(0.9 * 60 + 1) * 100 + 1000 = 6500

    // Both close in: 65 polls bring the cannons 150 twips apart.
    world.keys.press(P1Down);
    world.keys.press(P2Up);
    advance(65 * 50);
    world.keys.release(P1Down);
    world.keys.release(P2Up);
    EXPECT_EQ(pl(0).kavPly.top(), 3930);
    EXPECT_EQ(pl(1).kavPly.top(), 4080);
    EXPECT_EQ(pl(0).lasPly.y2(), 4170);
    EXPECT_EQ(pl(1).lasPly.y2(), 4320);

    // Player 1 holds fire; five machine-gun hits take player 2's health.
    forgetCues();
    world.keys.press(P1Fire);
    advance(50);
    EXPECT_EQ(pl(1).hltP.caption(), "80");
    EXPECT_TRUE(advanceUntil([&] { return b.P[1].Health == 0; }, 2000));
    const std::int64_t destroyedAt = world.clock.now();
    EXPECT_EQ(count("msh.wav"), 5);
    EXPECT_EQ(count("exp.wav"), 1);
    EXPECT_EQ(pl(1).hltP.caption(), "0");
    EXPECT_EQ(pl(0).scrPly.caption(), "1");
    EXPECT_EQ(pl(1).scrPly.caption(), "0");
    EXPECT_EQ(b.P[1].Alive, kFalse);

    // A destroyed cannon's keys do nothing, and shots pass it by.
    world.keys.press(P2Up);
    world.keys.press(P2Fire);
    advance(1000);
    EXPECT_EQ(pl(1).kavPly.top(), 4080);
    EXPECT_EQ(b.P[1].DisableFire, kFalse);
    EXPECT_EQ(pl(0).scrPly.caption(), "1");
    EXPECT_EQ(b.P[0].Health, 100);

    // Back in smoke at 3000 ms, in play again 50 ms later.
    advance(destroyedAt + 3000 - world.clock.now() - 1);
    EXPECT_EQ(b.P[1].Alive, kFalse);
    advance(1);
    EXPECT_EQ(pl(1).kavPly.picture(), pics().imgSpwSmk);
    EXPECT_EQ(pl(1).kavPly.top(), 6500);
    advance(50);
    EXPECT_EQ(b.P[1].Alive, kTrue);
    EXPECT_EQ(pl(1).kavPly.picture(), pics().cannonLeft);
    EXPECT_EQ(pl(1).hltP.caption(), "100");

    // Its keys work again: the held up key moves it and its fire key shoots.
    const double back = pl(1).kavPly.top();
    EXPECT_TRUE(back == 6500 || back == 6455); // a poll may run in the same millisecond
    advance(50);
    EXPECT_EQ(pl(1).kavPly.top(), back - 45);
    EXPECT_EQ(b.P[1].DisableFire, kTrue);
    EXPECT_EQ(b.P[0].Health, 100); // far apart: a miss
}

} // namespace
