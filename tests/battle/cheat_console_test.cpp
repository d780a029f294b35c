// The cheat console behind the Exit button: what the box asks, and what each typed line does
// to both players, down to every count and the weapon display.
#include "tests/battle/battle_fixture.h"

namespace {

using battle::int16;
using battle::Player;

// One typed line, and the change it must cause on top of the state prepare sets.
struct CheatCase {
    const char* name;
    std::string typed;
    // What the line changes; everything else about both players stays as it was.
    int player = -1; // 0 or 1; -1 for nothing at all
    int16 god = 0;   // the player's god flag afterwards, when `setsGod`
    bool setsGod = false;
    int16 weapon = 0;              // the weapon selected afterwards, 0 when untouched
    // A pointer to the one count that changes, applied to a copy of the player when the
    // expectation is built.
    int16 Player::*ammo = nullptr; // the count that changes, and its new value
    int16 ammoAfter = 0;
    int16 startAmmo = 5; // every count of both players before the line
};

// `flag` is the God value expected afterwards, so an "on" case expects the value prepare did not
// set.
CheatCase god(const char* name, std::string typed, int p, int16 flag) {
    CheatCase c{name, std::move(typed)};
    c.player = p, c.god = flag, c.setsGod = true;
    return c;
}
CheatCase give(const char* name, std::string typed, int p, int16 weapon,
               int16 Player::*ammo = nullptr, int16 after = 0, int16 start = 5) {
    CheatCase c{name, std::move(typed)};
    c.player = p, c.weapon = weapon, c.ammo = ammo, c.ammoAfter = after, c.startAmmo = start;
    return c;
}
// player stays -1, so neither player may change at all.
CheatCase nothing(const char* name, std::string typed) {
    return CheatCase{name, std::move(typed)};
}

// Matching ignores letter case but not spacing, and a give takes exactly three digits and a known
// five-letter token. The amount is added to that weapon's count: 5+100=105, 5+999=1004, 32000+999
// stops at 32767, and -40+10=-30. The token also selects the weapon, even when the amount is 000;
// RIFLE selects weapon 1, which has no count.
const CheatCase kCases[] = {
    god("god 1 on", "LFS AD NNEBJS3 YR", 0, -1),
    god("god 1 on in lower case", "lfs ad nnebjs3 yr", 0, -1),
    god("god 1 on in mixed case", "lFs Ad nNeBjS3 yR", 0, -1),
    god("god 1 off", "TCC YJ OXWMPY5 IYI", 0, 0),
    god("god 2 on", "DTV WO FSMFHV9 BX", 1, -1),
    god("god 2 off", "lxt ht joqybk1 qzp", 1, 0),
    nothing("a leading space", " LFS AD NNEBJS3 YR"),
    nothing("a trailing space", "LFS AD NNEBJS3 YR "),
    nothing("one space missing", "LFS ADNNEBJS3 YR"),
    give("laser to player 1", "P1LOAD100RAYGN", 0, 3, &Player::AmmoLas, 105),
    give("heavy gun to player 2, lower case", "p2load050burst", 1, 2, &Player::AmmoHMG, 55),
    give("shotgun to player 1, the most", "P1LOAD999SPRAY", 0, 4, &Player::AmmoShG, 1004),
    give("leading zeros", "P2LOAD007SpRaY", 1, 4, &Player::AmmoShG, 12),
    give("amount 000 still switches", "P1LOAD000RAYGN", 0, 3, &Player::AmmoLas, 5),
    give("the machine gun changes no count", "P2LOAD500RIFLE", 1, 1),
    give("a give stops at 32767", "P1LOAD999RAYGN", 0, 3, &Player::AmmoLas, 32767, 32000),
    give("a give lifts a negative count", "P1LOAD010BURST", 0, 2, &Player::AmmoHMG, -30, -40),
    nothing("two digits", "P1LOAD10RAYGN"),
    nothing("four digits", "P1LOAD1000RAYGN"),
    nothing("a four-character token", "P1LOAD100RAYG"),
    nothing("a six-character token", "P1LOAD100RAYGNS"),
    nothing("a letter among the digits", "P1LOAD1O0RAYGN"),
    nothing("a letter for the last digit", "P1LOAD10XRAYGN"),
    nothing("an unknown token", "P1LOAD100LASER"),
    nothing("a Cyrillic letter in the token", "P1LOAD100RAYGЖ"),
    nothing("a Cyrillic letter in place of the token", "P1LOAD100Ж"),
    nothing("no third player", "P3LOAD100RAYGN"),
    nothing("a space before the give", " P1LOAD100RAYGN"),
    nothing("the default answer", "Ой! Я сюда случайно попал..."),
    nothing("a cancelled box", ""),
};

struct CheatConsole : BattleFixture {
    // Both players in a known state: weapon 1, god mode on for the "off" commands to show.
    void prepare(const CheatCase& c) {
        // Player 1 starts on weapon 1 and player 2 on weapon 3. God mode starts on only for the
        // "off" lines, so that turning it off is a visible change.
        for (int p = 0; p < 2; ++p) {
            b.P[p].AmmoHMG = b.P[p].AmmoLas = b.P[p].AmmoShG = c.startAmmo;
            b.selectWeapon(p, p == 0 ? 1 : 3);
            b.P[p].God = c.setsGod && c.god == 0 ? battle::kTrue : battle::kFalse;
        }
    }
};

// For every line, both players and their count labels are snapshotted first. The expected state is
// then built from the snapshot with only the case's changes applied, so any stray change to the
// other player or another count fails.
TEST_F(CheatConsole, EachLineDoesWhatItSaysAndNothingElse) {
    startDuel();
    for (const CheatCase& c : kCases) {
        SCOPED_TRACE(c.name);
        prepare(c);
        const std::array<Player, 2> before = b.P;
        const std::string label[2] = {pl(0).ptrP.caption(), pl(1).ptrP.caption()};
        forgetCues();
        world.dialogs.prompts.clear();
        world.dialogs.answer = c.typed;

        // The Exit button's hidden gesture. A plain click leaves the battle instead.
        o().Bck.eggClick();

        // The box is recorded as one string whose parts are separated by '|'. Its last part is the
        // default answer that "the default answer" case types back unchanged.
        EXPECT_EQ(world.dialogs.prompts,
                  std::vector<std::string>{"Ага! Читер!|Читы|Ой! Я сюда случайно попал..."});
        EXPECT_EQ(cues(), std::vector<std::string>{"sel.wav"});
        for (int p = 0; p < 2; ++p) {
            Player expected = before[p];
            std::string expectedLabel = label[p];
            if (p == c.player) {
                if (c.setsGod)
                    expected.God = c.god;
                if (c.ammo)
                    expected.*c.ammo = c.ammoAfter;
                // A selected weapon brings its table entry's icon and fire interval. The label
                // shows that weapon's count, or "***" when the weapon has none.
                if (c.weapon) {
                    expected.Weapon = c.weapon;
                    const battle::Weapon* w = battle::weaponNumbered(c.weapon);
                    expectedLabel = w->ammo ? std::to_string(expected.*w->ammo) : "***";
                    EXPECT_EQ(pl(p).imgW.picture(), pics().*w->icon);
                    EXPECT_EQ(pl(p).tmF.interval(), w->cooldownMs);
                }
            }
            const Player& now = b.P[p];
            EXPECT_EQ(now.God, expected.God) << "player " << p + 1;
            EXPECT_EQ(now.Weapon, expected.Weapon) << "player " << p + 1;
            EXPECT_EQ(now.AmmoHMG, expected.AmmoHMG) << "player " << p + 1;
            EXPECT_EQ(now.AmmoLas, expected.AmmoLas) << "player " << p + 1;
            EXPECT_EQ(now.AmmoShG, expected.AmmoShG) << "player " << p + 1;
            EXPECT_EQ(now.Health, expected.Health) << "player " << p + 1;
            EXPECT_EQ(pl(p).ptrP.caption(), expectedLabel) << "player " << p + 1;
        }
    }
}

// 40 gives of 999 ask for 39960 shells; the count stops at 32767 instead of wrapping negative.
TEST_F(CheatConsole, RepeatedGivesStopAt32767) {
    startDuel();
    b.P[1].AmmoShG = 0;
    world.dialogs.answer = "P2LOAD999SPRAY";
    for (int i = 0; i < 40; ++i) // 39 960 rounds asked for
        o().Bck.eggClick();
    EXPECT_EQ(b.P[1].AmmoShG, 32767);
    EXPECT_EQ(pl(1).ptrP.caption(), "32767");
}

// destroy leaves player 1 dead, yet the give still adds 20 lasers and switches weapon and display.
TEST_F(CheatConsole, ADeadPlayerIsServedTooAndSeesItOnTheDisplay) {
    startDuel();
    b.P[0].AmmoLas = 0;
    destroy(0);
    ASSERT_EQ(b.P[0].Alive, battle::kFalse);
    world.dialogs.answer = "P1LOAD020RAYGN";
    o().Bck.eggClick();
    EXPECT_EQ(b.P[0].AmmoLas, 20);
    EXPECT_EQ(b.P[0].Weapon, 3);
    EXPECT_EQ(pl(0).ptrP.caption(), "20");
    EXPECT_EQ(pl(0).imgW.picture(), pics().wpnLas);
    EXPECT_EQ(b.P[0].Alive, battle::kFalse); // a give brings no one back
}

// Console god mode survives a deadly shot and a minute of play. Only loading the battle anew
// clears it.
TEST_F(CheatConsole, GodModeHoldsUntilTheBattleIsLoadedAgain) {
    startDuel();
    world.dialogs.answer = "dtv wo fsmfhv9 bx";
    o().Bck.eggClick();
    ASSERT_EQ(b.P[1].God, battle::kTrue);
    destroy(1); // a deadly shot
    EXPECT_EQ(b.P[1].Health, 100);
    EXPECT_EQ(b.P[1].Alive, battle::kTrue);
    advance(60000);
    EXPECT_EQ(b.P[1].God, battle::kTrue);

    leave();
    startDuel();
    EXPECT_EQ(b.P[1].God, battle::kFalse);
    destroy(1);
    EXPECT_EQ(b.P[1].Alive, battle::kFalse);
}

// The sound hook runs inside eggClick while the box is up. It clears itself so it runs once, then
// leaves the battle. The typed line that follows must neither change player 1 nor load the battle
// again.
TEST_F(CheatConsole, ALineForABattleThatWentAwayMeanwhileIsDropped) {
    startDuel();
    world.dialogs.answer = "P1LOAD100RAYGN";
    // Whatever happens while the box is up; here the battle is left before the line comes.
    world.sound.onPlay = [&] {
        world.sound.onPlay = nullptr;
        leave();
    };
    o().Bck.eggClick();
    EXPECT_FALSE(b.loaded()) << "the line loaded the battle again, hidden";
    EXPECT_EQ(b.P[0].Weapon, 1);
}

// Even with a valid line waiting as the answer, a plain click opens no box and just leaves.
TEST_F(CheatConsole, OnlyTheExitButtonsHiddenGestureOpensIt) {
    startDuel();
    world.dialogs.answer = "LFS AD NNEBJS3 YR";
    o().Bck.click(); // a plain click leaves the battle and asks nothing
    EXPECT_TRUE(world.dialogs.prompts.empty());
    EXPECT_FALSE(b.loaded());
}

} // namespace
