// The pause: Pause/Break and Esc pause and resume, a click resumes, the player turning to
// another program pauses. A paused battle stands still and resumes exactly where it stood:
// paused at any moment, it goes on as the same battle unpaused, later by the pause.
#include "app/level_screen.h"
#include "tests/battle/battle_fixture.h"
#include "tests/support/paint_spy.h"
#include "ui/qt/qt_form_window.h"

#include <QApplication>
#include <QImage>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using battle::BattleScreen;
using battle::kFalse;
using battle::kTrue;

constexpr int kPauseKey = 0x13;
constexpr int kEscape = 0x1B;
const std::string kTitle = "Дроммели: Бой";
const std::string kPausedTitle = "Дроммели: Бой — Пауза";

// ---------------------------------------------------------------------------------------------
// A battle against "Профи" with stars, bonuses and a laser for player 1, who holds fire and
// down from the start. Every change of what the battle shows or holds is noted with the
// battle's own time: the time since the show, less the pauses.

struct Twin {
    FakeWorld world;
    Game game{world.runtime};
    BattleScreen& b = game.frmGam;
    std::int64_t shownAt = 0;
    std::int64_t pausedFor = 0; // battle time = clock time - shownAt - pausedFor
    std::vector<std::string> trace;
    std::string last;
    std::int64_t lastLaser = -1000000, lastExplosion = -1000000;
    int ticks = 0;

    std::int64_t battleTime() const { return world.clock.now() - shownAt - pausedFor; }

    void start() {
        world.settings.values["Game/StarOn"] = "1";
        world.settings.values["Game/IsBonus"] = "1";
        b.setPictures(standInPictures());
        game.startUp();
        game.frmStart.obj().Sing.click();
        game.frmSelS.obj().Sngl.click();
        game.frmSlAI.obj().i[2].click();
        shownAt = world.clock.now();
        b.applyCheat("P1LOAD009RAYGN");
        world.sound.onPlay = [this] {
            const std::string& path = world.sound.played.back();
            const std::string cue = path.substr(path.rfind('/') + 1);
            if (cue == "las.wav")
                lastLaser = battleTime();
            if (cue == "exp.wav")
                lastExplosion = battleTime();
            trace.push_back(std::to_string(battleTime()) + " " + cue);
        };
        world.clock.afterTick = [this] {
            ++ticks;
            std::string now = state();
            if (now != last)
                trace.push_back(std::to_string(battleTime()) + " " + now);
            last = std::move(now);
        };
        world.keys.press(P1Down);
        world.keys.press(P1Fire);
    }

    std::string pictureName(const ui::Picture& p) {
        const battle::BattlePictures& s = b.pictures();
        if (p.isNone())
            return "-";
        for (int i = 0; i < 16; ++i)
            if (p == s.imgExpl[i])
                return "expl" + std::to_string(i);
        for (int i = 0; i < 7; ++i)
            if (p == s.bon[i])
                return "bon" + std::to_string(i);
        const std::pair<const ui::Picture*, const char*> named[] = {
            {&s.imgSpwSmk, "smoke"},  {&s.imgShG, "spark"},    {&s.imgDrb, "burst"},
            {&s.cannonRight, "kav1"}, {&s.cannonLeft, "kav2"}, {&s.shipRight, "ship1"},
            {&s.shipLeft, "ship2"},   {&s.wpnMG, "mg"},        {&s.wpnHMG, "hmg"},
            {&s.wpnLas, "las"},       {&s.wpnShG, "shg"},      {&s.ptrMSH, "ammoMG"},
            {&s.ptrLas, "ammoLas"},   {&s.ptrShG, "ammoShG"}};
        for (const auto& [picture, name] : named)
            if (p == *picture)
                return name;
        return "?";
    }

    std::string state() {
        battle::BattleObjects& o = b.obj();
        std::string s;
        for (int p = 0; p < 2; ++p) {
            const battle::PlayerObjects& me = o.pl[p];
            const battle::Player& v = b.P[p];
            s += "[" + std::to_string(int(me.kavPly.top())) + " " +
                 pictureName(me.kavPly.picture()) + " alive" + std::to_string(v.Alive) + " hp" +
                 me.hltP.caption() + " score" + me.scrPly.caption() + " w" +
                 std::to_string(v.Weapon) + " " + me.ptrP.caption() + " lock" +
                 std::to_string(v.DisableFire) + " step" + std::to_string(v.MoveStep) + " beam" +
                 std::to_string(me.lasPly.visible()) + "/" + std::to_string(v.LasStep) + " marks" +
                 pictureName(me.shgP.picture()) + pictureName(me.drbP.picture()) + " expl" +
                 std::to_string(v.ExplFrame) + "] ";
        }
        const battle::Star& star = b.Stars[b.StarIndex == 1 ? 499 : b.StarIndex - 2];
        s += "bonus" + std::to_string(b.BonusKind) + "@" + std::to_string(int(o.imgBon.top())) +
             " ai" + std::to_string(b.AIMode) + " star" + std::to_string(b.StarIndex) + "@" +
             std::to_string(int(star.StarX)) + "," + std::to_string(int(star.StarY));
        return s;
    }
};

// A moment of the battle worth pausing at: the first one (on a 7 ms grid, so mostly between
// ticks) at which `holds` is true.
struct Moment {
    const char* name;
    std::function<bool(Twin&)> holds;
};

bool mid(std::int64_t since, std::int64_t from, Twin& t) {
    return t.battleTime() - since >= from;
}

const Moment kMoments[] = {
    {"WaitingForTheFirstBonus", [](Twin& t) { return t.battleTime() >= 4321; }},
    {"MidLaserCooldown",
     [](Twin& t) {
         return t.b.P[0].Weapon == 3 && t.b.P[0].DisableFire == kTrue && mid(t.lastLaser, 700, t);
     }},
    {"LaserBeamFading",
     [](Twin& t) { return t.b.obj().pl[0].lasPly.visible() && t.b.P[0].LasStep == 3; }},
    {"MidExplosion", [](Twin& t) { return t.b.P[0].ExplFrame == 7 || t.b.P[1].ExplFrame == 7; }},
    {"MidRespawn",
     [](Twin& t) {
         for (int p = 0; p < 2; ++p)
             if (t.b.P[p].Alive == kFalse && t.b.obj().pl[p].kavPly.picture().isNone() &&
                 mid(t.lastExplosion, 1500, t))
                 return true;
         return false;
     }},
    {"Reappearing",
     [](Twin& t) {
         for (int p = 0; p < 2; ++p)
             if (t.b.obj().pl[p].kavPly.picture() == t.b.pictures().imgSpwSmk)
                 return true;
         return false;
     }},
    {"BonusFalling", [](Twin& t) { return t.b.BonusKind != -1 && t.b.obj().imgBon.top() >= 1800; }},
};

void PrintTo(const Moment& m, std::ostream* os) {
    *os << m.name;
}

class PausedAt : public ::testing::TestWithParam<Moment> {};

TEST_P(PausedAt, TheBattleGoesOnAsTheSameBattleUnpausedLaterByThePause) {
    Twin straight, paused;
    straight.start();
    paused.start();
    std::int64_t t = 0;
    for (; t < 40000 && !GetParam().holds(paused); t += 7) {
        straight.world.clock.advance(7);
        paused.world.clock.advance(7);
    }
    ASSERT_TRUE(GetParam().holds(paused)) << "the moment never came";
    ASSERT_EQ(paused.trace, straight.trace);

    paused.b.pauseOrResume();
    EXPECT_TRUE(paused.b.paused());
    EXPECT_TRUE(paused.b.obj().lblPause.visible());
    EXPECT_EQ(paused.b.caption(), kPausedTitle);
    // Meanwhile the players let go of their keys, tap and hold others, and take the held ones
    // again before the resume: nothing of it counts.
    const int ticksBefore = paused.ticks;
    const std::size_t cuesBefore = paused.world.sound.played.size();
    paused.world.clock.advance(1234);
    paused.world.keys.release(P1Down);
    paused.world.keys.release(P1Fire);
    paused.world.keys.press(P1Up);
    paused.world.clock.advance(1000);
    paused.world.keys.release(P1Up);
    paused.world.keys.tap(P1Up);
    paused.world.keys.press(P1Down);
    paused.world.keys.press(P1Fire);
    paused.world.clock.advance(10000);
    EXPECT_EQ(paused.ticks, ticksBefore) << "a timer ticked during the pause";
    EXPECT_EQ(paused.world.sound.played.size(), cuesBefore);
    paused.pausedFor = 12234;
    paused.b.pauseOrResume();
    EXPECT_FALSE(paused.b.paused());
    EXPECT_FALSE(paused.b.obj().lblPause.visible());
    EXPECT_EQ(paused.b.caption(), kTitle);

    straight.world.clock.advance(8000);
    paused.world.clock.advance(8000);
    ASSERT_GT(straight.trace.size(), 50u);
    const auto [s, p] = std::mismatch(straight.trace.begin(), straight.trace.end(),
                                      paused.trace.begin(), paused.trace.end());
    EXPECT_TRUE(s == straight.trace.end() && p == paused.trace.end())
        << "unpaused: " << (s == straight.trace.end() ? "(end)" : *s) << "\n"
        << "  paused: " << (p == paused.trace.end() ? "(end)" : *p);
}

INSTANTIATE_TEST_SUITE_P(Battle, PausedAt, ::testing::ValuesIn(kMoments),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The keys, the click and the focus.

struct PauseKeys : BattleFixture {
    void bindEscTo(const char* key) {
        world.settings.values[std::string("Controls/") + key] = "27";
    }
    void toComputerBattle() {
        game.startUp();
        game.frmStart.obj().Sing.click();
        game.frmSelS.obj().Sngl.click();
        game.frmSlAI.obj().i[0].click();
    }
};

struct KeyCase {
    const char* name;
    const char* escBoundTo; // a setting key, or none
    bool againstComputer;
    int key;
    bool pauses;
};

const KeyCase kKeyCases[] = {
    {"PauseBreak", nullptr, false, kPauseKey, true},
    {"Esc", nullptr, false, kEscape, true},
    {"EscBoundToPlayer1Fire", "K1F", false, kEscape, false},
    {"PauseBreakWithEscBoundToPlayer1Fire", "K1F", false, kPauseKey, true},
    {"EscBoundToPlayer2Up", "K2U", false, kEscape, false},
    // Against the computer player 2's keys steer nothing: Esc is free to pause.
    {"EscBoundToPlayer2UpAgainstTheComputer", "K2U", true, kEscape, true},
    {"AnotherKey", nullptr, false, 'P', false},
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class PauseKey : public PauseKeys, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(PauseKey, PausesAndResumesOrKeepsItsAction) {
    const KeyCase& c = GetParam();
    if (c.escBoundTo)
        bindEscTo(c.escBoundTo);
    if (c.againstComputer)
        toComputerBattle();
    else
        startDuel();
    advance(1000);
    b.keyDown(c.key);
    EXPECT_EQ(b.paused(), c.pauses);
    if (c.pauses) {
        b.keyDown(c.key);
        EXPECT_FALSE(b.paused()) << "the same key again resumes";
    }
}

INSTANTIATE_TEST_SUITE_P(Battle, PauseKey, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Esc bound to player 1's fire is fire: the poll reads it as it reads any key.
TEST_F(PauseKeys, EscBoundToFireFires) {
    bindEscTo("K1F");
    startDuel();
    advance(1000);
    forgetCues();
    world.keys.press(kEscape);
    b.keyDown(kEscape);
    advance(50);
    EXPECT_FALSE(b.paused());
    EXPECT_EQ(count("msh.wav"), 1);
}

TEST_F(PauseKeys, AClickOnTheBattleResumesAndOnlyResumes) {
    startDuel();
    advance(1000);
    b.mouseUp(1, 3000, 3000);
    EXPECT_FALSE(b.paused());
    b.keyDown(kPauseKey);
    b.mouseUp(2, 3000, 3000);
    EXPECT_FALSE(b.paused());
    EXPECT_FALSE(o().lblPause.visible());
    EXPECT_EQ(b.caption(), kTitle);
}

// Turning away pauses, and turning away again leaves it paused; a battle still behind the
// menus is not paused by it.
TEST_F(PauseKeys, TheFocusGoingToAnotherProgramPauses) {
    startDuel();
    advance(1000);
    b.focusLost();
    EXPECT_TRUE(b.paused());
    b.focusLost();
    EXPECT_TRUE(b.paused());
    b.mouseUp(1, 3000, 3000);
    EXPECT_FALSE(b.paused());
}

TEST_F(PauseKeys, ABattleLoadedAheadIsNotPausedBehindTheMenus) {
    game.startUp();
    game.frmStart.obj().Sing.click();
    game.frmSelS.obj().Sngl.click(); // the level screen loads the battle, hidden
    ASSERT_TRUE(b.loaded());
    b.focusLost();
    b.pauseOrResume();
    EXPECT_FALSE(b.paused());
}

// "Пауза" is over everything the battle paints: made last, painted last.
TEST_F(PauseKeys, ThePauseLabelIsOnTopOfTheBattle) {
    startDuel();
    const std::vector<ui::SceneObject*>& all = b.scene().objects();
    EXPECT_EQ(all.back(), &o().lblPause);
    EXPECT_FALSE(o().lblPause.visible());
    EXPECT_EQ(o().lblPause.caption(), "Пауза");
}

// Leaving a paused battle leaves nothing paused: the next battle runs and reads its keys.
TEST_F(PauseKeys, TheNextBattleAfterLeavingAPausedOneRuns) {
    startDuel();
    advance(1000);
    b.keyDown(kPauseKey);
    leave();
    startDuel();
    EXPECT_FALSE(b.paused());
    EXPECT_FALSE(o().lblPause.visible());
    EXPECT_EQ(b.caption(), kTitle);
    forgetCues();
    world.keys.tap(P1Fire);
    advance(50);
    EXPECT_EQ(count("msh.wav"), 1);
}

// A tap just before the pause is still read at the first poll after it.
TEST_F(PauseKeys, ATapBeforeThePauseCountsAfterIt) {
    startDuel();
    advance(1010);
    forgetCues();
    world.keys.tap(P1Fire);
    b.keyDown(kPauseKey);
    advance(5000);
    EXPECT_EQ(count("msh.wav"), 0);
    b.keyDown(kPauseKey);
    advance(40);
    EXPECT_EQ(count("msh.wav"), 1);
}

// With the real battle window: "Пауза" comes and goes in one repaint of its own place, shown
// in white over the stars, and the stars under it are back once it goes.
struct PausedWindow : ::testing::Test {
    ui::QtWindowSystem windows;
    FakeWorld world{&windows};
    Game game{world.runtime};
    BattleScreen& b = game.frmGam;
    PausedWindow() {
        windows.setRuntime(world.runtime);
        b.setPictures(standInPictures());
        world.settings.values["Game/StarOn"] = "1";
        game.startUp();
        game.SwitchForm(game.frmSelS);
        game.frmSelS.obj().Blnd.click();
        QApplication::processEvents();
    }
    QWidget* widget() { return static_cast<ui::QtFormWindow*>(b.window())->widget(); }
    QImage screen() { return widget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    static int whiteIn(const QImage& image, const QRect& area) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += image.pixel(x, y) == qRgb(255, 255, 255);
        return n;
    }
};

TEST_F(PausedWindow, ThePauseLabelRepaintsOnlyItsPlace) {
    const ui::TwipRect r = b.obj().lblPause.bounds();
    const QRect place(int(r.left / 15), int(r.top / 15), int(r.width / 15), int(r.height / 15));
    const QImage before = screen();
    EXPECT_EQ(whiteIn(before, place), 0);

    QRegion painted;
    {
        PaintSpy spy(widget());
        b.keyDown(kPauseKey);
        QApplication::processEvents();
        painted = spy.painted;
    }
    EXPECT_TRUE(place.adjusted(-1, -1, 1, 1).contains(painted.boundingRect()))
        << "painted " << painted.boundingRect().x() << "," << painted.boundingRect().y() << " "
        << painted.boundingRect().width() << "x" << painted.boundingRect().height();
    EXPECT_GT(whiteIn(screen(), place), 100);
    EXPECT_EQ(widget()->windowTitle().toStdString(), kPausedTitle);

    b.keyDown(kPauseKey);
    QApplication::processEvents();
    EXPECT_EQ(screen(), before) << "the stars under the label did not come back";
    EXPECT_EQ(widget()->windowTitle().toStdString(), kTitle);
}

} // namespace
