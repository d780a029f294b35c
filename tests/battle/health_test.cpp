// Health, destruction, the explosion frames and the two-stage respawn.
#include "tests/battle/battle_fixture.h"

namespace {

using battle::int16;
using battle::kFalse;
using battle::kTrue;

// Starting health, the change applied, the caption then expected and whether the cannon is
// destroyed.
struct Change {
    int16 before, amount;
    const char* shown;
    bool destroyed;
};

class HealthChange : public BattleFixture, public ::testing::WithParamInterface<Change> {};

// changeHealth clamps to 0..100 and shows the same value in hltP; reaching zero destroys the
// cannon, plays one explosion and scores for the other player.
TEST_P(HealthChange, HealthStaysBetweenZeroAndAHundred) {
    const Change c = GetParam();
    startDuel();
    b.P[1].Health = c.before;
    forgetCues();
    b.changeHealth(1, c.amount);
    EXPECT_EQ(pl(1).hltP.caption(), c.shown);
    EXPECT_EQ(std::to_string(b.P[1].Health), c.shown);
    EXPECT_EQ(b.P[1].Alive == kFalse, c.destroyed);
    EXPECT_EQ(count("exp.wav"), c.destroyed ? 1 : 0);
    EXPECT_EQ(pl(0).scrPly.caption(), c.destroyed ? "1" : "0");
    EXPECT_EQ(pl(1).scrPly.caption(), "0");
}

// The last case shows that a change of 0 on a health of 0 still counts as a destruction, and 90
// plus 74 stops at 100.
INSTANTIATE_TEST_SUITE_P(Battle, HealthChange,
                         ::testing::Values(Change{30, -100, "0", true}, Change{20, -20, "0", true},
                                           Change{1, -1, "0", true}, Change{21, -20, "1", false},
                                           Change{90, 74, "100", false},
                                           Change{100, 0, "100", false}, Change{0, 0, "0", true}));

// A destruction starts both the explosion timer tmExpl and the respawn timer tmVPl at once.
TEST_F(BattleFixture, DestructionStartsTheExplosionAndTheRespawnTimers) {
    startDuel();
    b.changeHealth(0, -100);
    EXPECT_TRUE(pl(0).tmExpl.enabled());
    EXPECT_TRUE(pl(0).tmVPl.enabled());
    EXPECT_EQ(pl(1).scrPly.caption(), "1");
}

// Destroying at 7 ms, off the poll grid, shows the frames come from tmExpl itself: frame k appears
// exactly 50·(k+1) ms later, and the seventeenth tick empties the sprite but keeps its 480 by 480
// bounds.
TEST_F(BattleFixture, SixteenFramesReplaceTheCannonThenTheSpriteIsEmpty) {
    startDuel();
    advance(7);
    destroy(1);
    for (int frame = 0; frame < 16; ++frame) {
        SCOPED_TRACE(frame);
        advance(49);
        EXPECT_NE(pl(1).kavPly.picture(), pics().imgExpl[frame]);
        advance(1);
        EXPECT_EQ(pl(1).kavPly.picture(), pics().imgExpl[frame]);
    }
    EXPECT_EQ(b.P[1].ExplFrame, 16);
    advance(50); // 850 ms
    EXPECT_TRUE(pl(1).kavPly.picture().isNone());
    EXPECT_EQ(pl(1).kavPly.bounds(), (ui::TwipRect{10680, 7005, 480, 480}));
    EXPECT_EQ(b.P[1].ExplFrame, 0);
    EXPECT_FALSE(pl(1).tmExpl.enabled());
}

// A value the random source returns and the top it should give.
struct Height {
    double draw;
    double top;
};

class Respawn : public BattleFixture, public ::testing::WithParamInterface<Height> {};

// The setup puts each part off its usual offset and sets a laser, ammo, a step of 90 and the
// system clock value, so that the respawn at 3000 ms is seen to reseed from that clock and reset
// all of them.
TEST_P(Respawn, TheCannonReappearsInSmokeAtARandomHeightAndCompletes50msLater) {
    startDuel();
    place(0, 3000);
    pl(0).armP.setTop(2000); // offsets that the respawn undoes
    pl(0).shgP.setTop(10);
    b.fire(0); // the spark's picture makes the spark sprite 150 high
    giveWeapon(0, 3, 7);
    b.P[0].MoveStep = 90;
    world.system.clock = 45'296'789;
    random->draws = {GetParam().draw};

    destroy(0);
    advance(2999);
    EXPECT_TRUE(random->reseeds.empty());
    EXPECT_EQ(pl(0).kavPly.top(), 3000);
    advance(1);
    const double y = GetParam().top;
    EXPECT_EQ(random->reseeds, std::vector<std::int64_t>{45'296'789});
    EXPECT_EQ(pl(0).kavPly.picture(), pics().imgSpwSmk);
    EXPECT_EQ(pl(0).kavPly.top(), y);
    EXPECT_EQ(pl(0).armP.top(), y);
    EXPECT_EQ(pl(0).lasPly.y1(), y + 240);
    EXPECT_EQ(pl(0).lasPly.y2(), y + 240);
    // With the spark sprite 150 high, its top is set 75 above the beam line at y + 240.
    EXPECT_EQ(pl(0).shgP.top(), y + 240 - 75);
    EXPECT_EQ(pl(0).drbP.top(), y + 240 - 90);
    EXPECT_EQ(b.P[0].MoveStep, 45);
    EXPECT_EQ(b.P[0].AmmoHMG, 0);
    EXPECT_EQ(b.P[0].AmmoLas, 0);
    EXPECT_EQ(b.P[0].AmmoShG, 0);
    EXPECT_EQ(b.P[0].Weapon, 1);
    EXPECT_EQ(pl(0).imgW.picture(), pics().wpnMG);
    EXPECT_EQ(pl(0).ptrP.caption(), "***");
    EXPECT_EQ(pl(0).tmF.interval(), 150);
    EXPECT_FALSE(pl(0).tmVPl.enabled());
    EXPECT_EQ(b.P[0].Alive, kFalse);
    EXPECT_EQ(pl(0).hltP.caption(), "0");

    // The second stage comes 50 ms after the smoke: the store's picture, full health and play; the
    // other player's score stays at one.
    advance(49);
    EXPECT_EQ(b.P[0].Alive, kFalse);
    advance(1);
    EXPECT_EQ(pl(0).kavPly.picture(), pl(0).store.picture());
    EXPECT_EQ(pl(0).store.picture(), pics().cannonRight); // put there by the mode screen
    EXPECT_EQ(b.P[0].Health, 100);
    EXPECT_EQ(pl(0).hltP.caption(), "100");
    EXPECT_EQ(b.P[0].Alive, kTrue);
    EXPECT_FALSE(pl(0).tmVP.enabled());
    EXPECT_EQ(pl(1).scrPly.caption(), "1");
}

// y = Int(Rnd * 60 + 1) * 100 + 1000: the sixty heights 1100 to 7000.
INSTANTIATE_TEST_SUITE_P(Battle, Respawn,
                         ::testing::Values(Height{0, 1100}, Height{0.5, 4100},
                                           Height{0.999999, 7000}, Height{0.0166, 1100},
                                           Height{0.0167, 1200}));

// A respawn copies whatever picture the store holds, not a fixed cannon picture.
TEST_F(BattleFixture, TheRespawnPutsBackWhatTheStoreHolds) {
    startDuel();
    const ui::Picture chosen = standInPicture(32, 32);
    pl(1).store.setPicture(chosen);
    destroy(1);
    advance(3050);
    EXPECT_EQ(pl(1).kavPly.picture(), chosen);
}

// With no pictures given, the sprite still shows the explosion and the smoke, then turns empty
// again but stays 480 high.
TEST_F(BattleFixture, InvisibleCannonsStillShowTheirExplosionAndSmoke) {
    startDuel({}, {});
    EXPECT_TRUE(pl(0).kavPly.picture().isNone());
    destroy(0);
    advance(50);
    EXPECT_EQ(pl(0).kavPly.picture(), pics().imgExpl[0]);
    advance(2950);
    EXPECT_EQ(pl(0).kavPly.picture(), pics().imgSpwSmk);
    advance(50);
    EXPECT_TRUE(pl(0).kavPly.picture().isNone());
    EXPECT_EQ(pl(0).kavPly.height(), 480);
    EXPECT_EQ(b.P[0].Alive, kTrue);
}

// Three kills take the caption from 32767 to 32770, past the 16-bit limit, and each round asserts
// the cannon is back in play before the next destruction.
TEST_F(BattleFixture, ScoresKeepCountingWithoutLimit) {
    startDuel();
    pl(0).scrPly.setCaption("32767");
    for (int round = 0; round < 3; ++round) {
        destroy(1);
        advance(3050);
        ASSERT_EQ(b.P[1].Alive, kTrue);
    }
    EXPECT_EQ(pl(0).scrPly.caption(), "32770");
    EXPECT_EQ(pl(1).scrPly.caption(), "0");
}

} // namespace
