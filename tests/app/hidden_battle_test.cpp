// The battle that the level screen loads before it is shown: behind the menus it stays still,
// and once it is shown it runs as a battle loaded at that moment does.
#include "app/level_screen.h"
#include "tests/battle/battle_fixture.h"

#include <string>
#include <vector>

namespace {

using battle::BattleScreen;

// Every timer of the battle, by name.
std::vector<std::pair<std::string, ui::Timer*>> timersOf(battle::BattleObjects& o) {
    std::vector<std::pair<std::string, ui::Timer*>> all{
        {"tmKbd", &o.tmKbd}, {"tmHSh", &o.tmHSh}, {"tmHDr", &o.tmHDr},  {"tmAI", &o.tmAI},
        {"tmBon", &o.tmBon}, {"tmPad", &o.tmPad}, {"tmStrs", &o.tmStrs}};
    for (int p = 0; p < 2; ++p) {
        battle::PlayerObjects& me = o.pl[p];
        const std::string n = std::to_string(p + 1);
        for (auto [name, timer] : {std::pair{"tmF", &me.tmF},
                                   {"tmOst", &me.tmOst},
                                   {"tmExpl", &me.tmExpl},
                                   {"tmVPl", &me.tmVPl},
                                   {"tmVP", &me.tmVP},
                                   {"tmArm", &me.tmArm}})
            all.emplace_back(name + n, timer);
    }
    return all;
}

struct HiddenBattle : BattleFixture {
    HiddenBattle() { world.settings.values["Game/StarOn"] = "1"; }
    // Main menu, "Play Game", "SinglePlayer": the level screen loads the battle, hidden.
    void toLevelScreen() {
        if (!game.CurrentForm)
            game.startUp();
        game.frmStart.obj().Sing.click();
        game.frmSelS.obj().Sngl.click();
    }
    std::vector<std::string> armedTimers() {
        std::vector<std::string> names;
        for (const auto& [name, timer] : timersOf(o()))
            if (world.clock.armed(*timer))
                names.push_back(name);
        return names;
    }
};

// The roads back to the main menu that leave a loaded battle behind.
struct Road {
    const char* name;
    bool battleFirst; // a battle against the computer was played and left before
};

class BehindTheMenus : public HiddenBattle, public ::testing::WithParamInterface<Road> {};

TEST_P(BehindTheMenus, TheBattleRunsNoTimerReadsNoKeyPlaysNoCueAndMovesNothing) {
    if (GetParam().battleFirst) {
        toLevelScreen();
        game.frmSlAI.obj().i[0].click();
        advance(1000);
        leave();
    }
    toLevelScreen();
    game.frmSlAI.obj().cmdBack.click();
    ASSERT_TRUE(b.loaded());
    ASSERT_FALSE(b.visible());
    ASSERT_EQ(game.CurrentForm, &game.frmStart);

    forgetCues();
    const int eventsLet = world.system.eventsLet;
    for (int key : {P1Down, P1Fire, P2Up, P2Fire})
        world.keys.press(key);
    advance(20000);

    EXPECT_EQ(armedTimers(), std::vector<std::string>{});
    EXPECT_EQ(cues(), std::vector<std::string>{});
    EXPECT_EQ(world.keys.pressedSince.size(), 4u); // no key was asked for
    EXPECT_EQ(world.system.eventsLet, eventsLet);  // no star moved
    EXPECT_EQ(b.StarIndex, 1);
    EXPECT_EQ(pl(0).kavPly.top(), 1005);
    EXPECT_EQ(pl(1).kavPly.top(), 7005);
    EXPECT_EQ(b.BonusKind, -1);
    EXPECT_TRUE(o().imgBon.picture().isNone());
    // What the level screen and the set-up wrote stays as they wrote it.
    EXPECT_EQ(pl(0).kavPly.picture(), pics().shipRight);
    EXPECT_TRUE(o().tmKbd.enabled());
    EXPECT_TRUE(o().tmBon.enabled());
    EXPECT_TRUE(o().tmStrs.enabled());
}

INSTANTIATE_TEST_SUITE_P(Level, BehindTheMenus,
                         ::testing::Values(Road{"FirstVisit", false}, Road{"AfterABattle", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NoObjects {
    explicit NoObjects(ui::Form&) {}
};

// A screen whose loading lets time pass, as a message box at its load would.
class SlowScreen : public ui::FormOf<NoObjects> {
public:
    SlowScreen(ui::Runtime& rt, VirtualClock& clock)
        : FormOf(rt, ui::FormDesign{}), clock_(clock) {}

protected:
    void onLoad() override { clock_.advance(1000); }

private:
    VirtualClock& clock_;
};

TEST_F(HiddenBattle, ABattleBeingLeftIsStillFromTheMomentItIsNoLongerCurrent) {
    startDuel();
    advance(1000);
    forgetCues();
    world.keys.press(P1Down);
    world.keys.press(P1Fire);
    SlowScreen next(world.runtime, world.clock);
    game.SwitchForm(next);
    EXPECT_EQ(cues(), std::vector<std::string>{});
    EXPECT_FALSE(b.loaded());
    EXPECT_EQ(world.keys.pressedSince.size(), 2u);
}

// A game of its own on one road into a battle against "Ламер": what the battle does in its
// first `ms` after it is shown, with player 1's down and fire keys held from then on.
struct Duel {
    FakeWorld world;
    Game game{world.runtime};
    BattleScreen& b = game.frmGam;

    std::vector<std::string> fromShow(std::int64_t waitBehindMenus, std::int64_t ms) {
        world.settings.values["Game/StarOn"] = "1";
        b.setRandom(std::make_unique<ScriptedRandom>());
        b.setPictures(standInPictures());
        game.startUp();
        game.frmStart.obj().Sing.click();
        game.frmSelS.obj().Sngl.click();
        if (waitBehindMenus > 0) {
            game.frmSlAI.obj().cmdBack.click();
            world.clock.advance(waitBehindMenus);
            game.frmStart.obj().Sing.click();
            game.frmSelS.obj().Sngl.click();
        }
        game.frmSlAI.obj().i[0].click();
        const std::int64_t shownAt = world.clock.now();
        std::vector<std::string> trace;
        world.sound.onPlay = [&] {
            const std::string& path = world.sound.played.back();
            trace.push_back(std::to_string(world.clock.now() - shownAt) + " " +
                            path.substr(path.rfind('/') + 1));
        };
        world.keys.press(P1Down);
        world.keys.press(P1Fire);
        world.clock.advance(ms);
        battle::BattleObjects& o = b.obj();
        trace.push_back("tops " + std::to_string(o.pl[0].kavPly.top()) + " " +
                        std::to_string(o.pl[1].kavPly.top()) + ", bonus " +
                        std::to_string(b.BonusKind) + " at " + std::to_string(o.imgBon.top()) +
                        ", star " + std::to_string(b.StarIndex));
        world.sound.onPlay = nullptr;
        return trace;
    }
};

TEST(HiddenBattleShown, RunsExactlyAsABattleLoadedWhenItIsShown) {
    Duel straight, waited;
    const std::vector<std::string> expected = straight.fromShow(0, 12000);
    ASSERT_GT(expected.size(), 10u); // shots, a bonus: something happened
    EXPECT_EQ(waited.fromShow(12345, 12000), expected);
}

} // namespace
