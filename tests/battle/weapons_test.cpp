// The weapon table: select, the ammunition label, the fallback and the rank.
#include "tests/battle/battle_fixture.h"

namespace {

using battle::BattlePictures;
using battle::int16;
using battle::kTrue;

struct Select {
    int16 weapon;
    int cooldown;
    ui::Picture BattlePictures::*icon;
    ui::Picture BattlePictures::*ammoIcon;
    const char* caption; // with 7 heavy rounds, 3 laser charges and 12 shells
};

class WeaponSelect : public BattleFixture, public ::testing::WithParamInterface<Select> {};

// Each row runs for both players, so both cannon panels are checked. The counts are set before
// selecting, so the label has to come from the count of the weapon just chosen. Weapon 1 is the
// exception and shows "***" whatever the counts.
TEST_P(WeaponSelect, SetsTheIconsTheLabelAndTheCooldown) {
    const Select s = GetParam();
    startDuel();
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        b.P[p].AmmoHMG = 7, b.P[p].AmmoLas = 3, b.P[p].AmmoShG = 12;
        b.selectWeapon(p, s.weapon);
        EXPECT_EQ(b.P[p].Weapon, s.weapon);
        EXPECT_EQ(pl(p).tmF.interval(), s.cooldown);
        EXPECT_EQ(pl(p).imgW.picture(), pics().*s.icon);
        EXPECT_EQ(pl(p).imgPt.picture(), pics().*s.ammoIcon);
        EXPECT_EQ(pl(p).ptrP.caption(), s.caption);
        EXPECT_EQ(pl(p).imgW.bounds().width, 360); // the icons have the design size
        EXPECT_EQ(pl(p).imgPt.bounds().height, 300);
    }
}

// The cooldowns are 150, 25, 1500 and 750 ms. Weapons 1 and 2 share the ptrMSH ammunition icon.
// The icons are member pointers, so each row can name a picture before any pictures are loaded.
INSTANTIATE_TEST_SUITE_P(
    Battle, WeaponSelect,
    ::testing::Values(Select{1, 150, &BattlePictures::wpnMG, &BattlePictures::ptrMSH, "***"},
                      Select{2, 25, &BattlePictures::wpnHMG, &BattlePictures::ptrMSH, "7"},
                      Select{3, 1500, &BattlePictures::wpnLas, &BattlePictures::ptrLas, "3"},
                      Select{4, 750, &BattlePictures::wpnShG, &BattlePictures::ptrShG, "12"}));

// Weapon 4 is selected first, so its 750 ms cooldown, shotgun icon and label "4" are in place when
// 9 comes. Only the weapon number may change after that.
TEST_F(BattleFixture, AnUnknownWeaponChangesNothingButTheNumber) {
    startDuel();
    b.P[0].AmmoShG = 4;
    b.selectWeapon(0, 4);
    b.selectWeapon(0, 9);
    EXPECT_EQ(b.P[0].Weapon, 9);
    EXPECT_EQ(pl(0).tmF.interval(), 750);
    EXPECT_EQ(pl(0).imgW.picture(), pics().wpnShG);
    EXPECT_EQ(pl(0).ptrP.caption(), "4");
}

// The shot at 10 ms starts a 150 ms cooldown that would end at 160. Reselecting weapon 1 at 110 ms
// restarts it, so firing stays disabled at 259 and comes back at 260.
TEST_F(BattleFixture, SelectingTheSameWeaponRestartsARunningCooldown) {
    startDuel();
    advance(10);
    b.fire(0);
    advance(100);
    b.selectWeapon(0, 1);
    advance(149);
    EXPECT_EQ(b.P[0].DisableFire, kTrue);
    advance(1);
    EXPECT_EQ(b.P[0].DisableFire, battle::kFalse);
}

struct Shown {
    int16 weapon, count;
    const char* caption;
};

class ShowAmmo : public BattleFixture, public ::testing::WithParamInterface<Shown> {};

TEST_P(ShowAmmo, ShowsTheCountOfTheWeaponInHand) {
    startDuel();
    // The label is set to "before" so that rows with weapon 0 or 5 can show that showAmmo leaves
    // it untouched.
    pl(1).ptrP.setCaption("before");
    b.P[1].Weapon = GetParam().weapon;
    b.P[1].AmmoHMG = b.P[1].AmmoLas = b.P[1].AmmoShG = GetParam().count;
    b.showAmmo(1);
    EXPECT_EQ(pl(1).ptrP.caption(), GetParam().caption);
}

// Counts of 0, -1 and 32767 are printed as they stand, with no clamping.
INSTANTIATE_TEST_SUITE_P(Battle, ShowAmmo,
                         ::testing::Values(Shown{1, 5, "***"}, Shown{2, 5, "5"}, Shown{3, 0, "0"},
                                           Shown{4, -1, "-1"}, Shown{2, 32767, "32767"},
                                           Shown{0, 5, "before"}, Shown{5, 5, "before"}));

struct Fallback {
    int16 weapon, hmg, las, shg;
    int16 after;
};

class FallBack : public BattleFixture, public ::testing::WithParamInterface<Fallback> {};

TEST_P(FallBack, StepsDownToTheBestWeakerWeaponWithAmmunition) {
    const Fallback f = GetParam();
    startDuel();
    b.P[0].Weapon = f.weapon;
    b.P[0].AmmoHMG = f.hmg, b.P[0].AmmoLas = f.las, b.P[0].AmmoShG = f.shg;
    b.fallBack(0);
    EXPECT_EQ(b.P[0].Weapon, f.after);
}

// Trace of {3, 3, 0, 1, 4}: the laser is empty, and the shotgun (rank 3) beats the heavy machine
// gun (rank 2), so the result is 4. Trace of {4, 2, 9, 0, 2}: the laser outranks the shotgun, so
// its 9 charges are skipped. A negative count counts as empty. A weapon that still has ammunition,
// and unknown weapon 7, stay as they are.
INSTANTIATE_TEST_SUITE_P(Battle, FallBack,
                         ::testing::Values(Fallback{2, 0, 5, 5, 1}, Fallback{2, 1, 0, 0, 2},
                                           Fallback{2, -1, 0, 0, 1}, Fallback{3, 3, 0, 1, 4},
                                           Fallback{3, 3, 0, 0, 2}, Fallback{3, 0, 0, 0, 1},
                                           Fallback{3, 0, -1, 0, 1}, Fallback{3, 0, 1, 0, 3},
                                           Fallback{4, 2, 9, 0, 2}, Fallback{4, 0, 9, 0, 1},
                                           Fallback{4, 0, 0, 1, 4}, Fallback{1, 0, 0, 0, 1},
                                           Fallback{7, 0, 0, 0, 7}));

// The last heavy round drops the player back to weapon 1, and the icon and label follow the new
// weapon.
TEST_F(BattleFixture, TheLastHeavyRoundEndsWithTheMachineGunsLabel) {
    startDuel();
    giveWeapon(0, 2, 1);
    EXPECT_EQ(pl(0).ptrP.caption(), "1");
    b.fire(0);
    EXPECT_EQ(b.P[0].AmmoHMG, 0);
    EXPECT_EQ(b.P[0].Weapon, 1);
    EXPECT_EQ(pl(0).ptrP.caption(), "***");
    EXPECT_EQ(pl(0).imgW.picture(), pics().wpnMG);
}

// Firing with 0 shells takes the count to -1 and falls back to weapon 1. Selecting weapon 4 again
// then shows the negative count.
TEST_F(BattleFixture, ANegativeCountIsShownAndTreatedAsEmpty) {
    startDuel();
    giveWeapon(1, 4, 0); // as the cheat console can
    b.fire(1);
    EXPECT_EQ(b.P[1].AmmoShG, -1);
    EXPECT_EQ(b.P[1].Weapon, 1);
    b.selectWeapon(1, 4);
    EXPECT_EQ(pl(1).ptrP.caption(), "-1");
}

TEST(WeaponRank, OrdersTheWeaponsByStrength) {
    // The laser is weapon 3 but ranks 4, above the shotgun's 3. Numbers outside 1 to 4 rank 0.
    const std::pair<int16, int> table[] = {{1, 1}, {2, 2}, {3, 4}, {4, 3}, {0, 0}, {5, 0}, {-1, 0}};
    for (auto [weapon, rank] : table)
        EXPECT_EQ(battle::BattleScreen::weaponRank(weapon), rank) << weapon;
}

TEST(AddAmmo, SaturatesAtBothEndsOfTheRange) {
    // The limits are those of int16: 32762 + 5 lands exactly on 32767, 32000 + 999 is clamped to
    // it, and -32768 - 1 stays at -32768.
    const std::tuple<int16, int, int16> table[] = {{0, 5, 5},          {32762, 5, 32767},
                                                   {32767, 20, 32767}, {32000, 999, 32767},
                                                   {0, -1, -1},        {-32768, -1, -32768}};
    for (auto [count, amount, result] : table)
        EXPECT_EQ(battle::addAmmo(count, amount), result) << count << " + " << amount;
}

} // namespace
