// Hits: the band a line of fire must cross, the shield, and what each weapon takes.
#include "tests/battle/battle_fixture.h"

namespace {

using battle::int16;
using battle::kFalse;
using battle::kTrue;

// One row of the band table: the tops given to shooter and target, and whether aimTest must report
// a hit.
struct Band {
    double shooterTop, targetTop;
    bool hits;
};

class HitBand : public BattleFixture, public ::testing::WithParamInterface<Band> {};

// Each row is run with both cannons as shooter. Health is reset to 100 before every shot, so the
// first pass's damage does not carry into the second.
TEST_P(HitBand, ALineOfFireHitsStrictlyInsideTheTargetsHeight) {
    const Band c = GetParam();
    startDuel();
    for (int shooter = 0; shooter < 2; ++shooter) {
        SCOPED_TRACE(shooter);
        place(shooter, c.shooterTop);
        place(1 - shooter, c.targetTop);
        int16 tolerance = 0;
        EXPECT_EQ(b.aimTest(shooter, tolerance), c.hits);
        // A tolerance of 0 comes back as 240, the width of the band.
        EXPECT_EQ(tolerance, 240);
        b.P[1 - shooter].Health = 100;
        b.applyShot(1 - shooter, kFalse);
        EXPECT_EQ(b.P[1 - shooter].Health, c.hits ? 80 : 100);
    }
}

// The band is strict on both sides. A gap of 239 hits (1244-1005, 1005-766) and a gap of 240
// misses (1245, 765). Equal tops always hit.
INSTANTIATE_TEST_SUITE_P(Battle, HitBand,
                         ::testing::Values(Band{1005, 1244, true}, Band{1005, 1245, false},
                                           Band{1005, 766, true}, Band{1005, 765, false},
                                           Band{4000, 4000, true}));

// given is the tolerance passed in, and used is the value aimTest must write back into it.
struct Tolerance {
    int16 given;
    double targetTop;
    bool hits;
    int16 used;
};

class AimTolerance : public BattleFixture, public ::testing::WithParamInterface<Tolerance> {};

TEST_P(AimTolerance, NarrowsTheBandAndHandsBackWhatItUsed) {
    const Tolerance t = GetParam();
    startDuel();
    place(1, t.targetTop); // player 1's line of fire is at 1245
    int16 tolerance = t.given;
    EXPECT_EQ(b.aimTest(0, tolerance), t.hits);
    EXPECT_EQ(tolerance, t.used);
}

// Given values of 0 and 500 both come back as 240 with the full band. Given 60 and 180 come back
// unchanged and narrow the band: with 60, 1064 hits and 1065 misses; with 180, 826 hits and 825
// misses.
INSTANTIATE_TEST_SUITE_P(
    Battle, AimTolerance,
    ::testing::Values(Tolerance{500, 1244, true, 240}, Tolerance{500, 1245, false, 240},
                      Tolerance{0, 1100, true, 240}, Tolerance{60, 1064, true, 60},
                      Tolerance{60, 1065, false, 60}, Tolerance{180, 825, false, 180},
                      Tolerance{180, 826, true, 180}));

struct Damage {
    int16 weapon;
    int16 health; // left after one hit from full health
};

class DamageByWeapon : public BattleFixture, public ::testing::WithParamInterface<Damage> {};

// The target's health caption must show the same number as its Health field.
TEST_P(DamageByWeapon, AHitTakesTheShootersWeaponsDamage) {
    startDuel();
    place(1, 1005);
    b.P[0].Weapon = GetParam().weapon;
    b.applyShot(1, kFalse);
    EXPECT_EQ(b.P[1].Health, GetParam().health);
    EXPECT_EQ(pl(1).hltP.caption(), std::to_string(GetParam().health));
}

// Weapons 1 and 2 take 20, weapon 3 takes all 100 and weapon 4 takes 65. Weapons 0 and 5 take
// nothing.
INSTANTIATE_TEST_SUITE_P(Battle, DamageByWeapon,
                         ::testing::Values(Damage{1, 80}, Damage{2, 80}, Damage{3, 0},
                                           Damage{4, 35}, Damage{0, 100}, Damage{5, 100}));

// The shield takes the whole weapon-3 hit. Only shl.wav plays, and the shield and its timer are
// switched off. The next hit, with weapon 1, takes the usual 20.
TEST_F(BattleFixture, AShownShieldTakesOneHitInsteadOfTheCannon) {
    startDuel();
    place(1, 1005);
    pl(1).armP.setVisible(true);
    pl(1).tmArm.setEnabled(true);
    b.P[0].Weapon = 3;
    forgetCues();
    b.applyShot(1, kFalse);
    EXPECT_EQ(cues(), std::vector<std::string>{"shl.wav"});
    EXPECT_FALSE(pl(1).armP.visible());
    EXPECT_FALSE(pl(1).tmArm.enabled());
    EXPECT_EQ(b.P[1].Health, 100);
    b.P[0].Weapon = 1;
    b.applyShot(1, kFalse);
    EXPECT_EQ(b.P[1].Health, 80);
}

// The cannons are left at their starting places, so the first shot misses. The skull shot sets
// health to 0 and leaves the shield shown.
TEST_F(BattleFixture, AShieldDoesNotStopAMissNorTheSkull) {
    startDuel();
    pl(1).armP.setVisible(true);
    b.applyShot(1, kFalse); // far apart: a miss leaves the shield
    EXPECT_TRUE(pl(1).armP.visible());
    b.applyShot(1, kTrue);
    EXPECT_TRUE(pl(1).armP.visible());
    EXPECT_EQ(b.P[1].Health, 0);
}

// The third case sets God to 1 rather than kTrue, so any such value must protect the cannon.
struct Untouchable {
    int16 alive, god;
};

class NoHarm : public BattleFixture, public ::testing::WithParamInterface<Untouchable> {};

// Neither a weapon-3 shot nor the skull changes health, shield, cues or the shooter's score.
TEST_P(NoHarm, ACannonOutOfPlayOrInvulnerableIsNeitherHitNorDestroyed) {
    startDuel();
    place(1, 1005);
    b.P[1].Alive = GetParam().alive;
    b.P[1].God = GetParam().god;
    pl(1).armP.setVisible(true);
    forgetCues();
    b.P[0].Weapon = 3;
    b.applyShot(1, kFalse);
    b.applyShot(1, kTrue);
    EXPECT_EQ(b.P[1].Health, 100);
    EXPECT_TRUE(pl(1).armP.visible());
    EXPECT_TRUE(cues().empty());
    EXPECT_EQ(pl(0).scrPly.caption(), "0");
}

INSTANTIATE_TEST_SUITE_P(Battle, NoHarm,
                         ::testing::Values(Untouchable{kFalse, kFalse}, Untouchable{kTrue, kTrue},
                                           Untouchable{kTrue, 1}));

struct Remaining {
    int16 before;
    int16 after;
    bool destroyed;
};

class MachineGunHit : public BattleFixture, public ::testing::WithParamInterface<Remaining> {};

// Player 0 is the target here and is placed at 7005.
TEST_P(MachineGunHit, TwentyHealthIsTheLastThatAMachineGunTakes) {
    startDuel();
    place(0, 7005);
    b.P[0].Health = GetParam().before;
    b.applyShot(0, kFalse);
    EXPECT_EQ(b.P[0].Health, GetParam().after);
    EXPECT_EQ(b.P[0].Alive == kFalse, GetParam().destroyed);
}

// Health is floored at 0: 20 and 5 both end at 0 and destroyed, while 21 leaves 1 and the cannon
// alive.
INSTANTIATE_TEST_SUITE_P(Battle, MachineGunHit,
                         ::testing::Values(Remaining{20, 0, true}, Remaining{21, 1, false},
                                           Remaining{5, 0, true}));

} // namespace
