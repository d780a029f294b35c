// The star field on the virtual clock: what is painted where and when, the order in which the
// stars jump, what "off" means, and what pending events may do in the middle of a scatter.
// The last tests paint into a real (offscreen) battle window and look at its pixels.
#include "app/level_screen.h"
#include "tests/battle/battle_fixture.h"
#include "tests/support/paint_spy.h"
#include "ui/qt/qt_form_window.h"

#include <QApplication>
#include <QImage>
#include <QRegion>

#include <set>

namespace {

using battle::int16;
using battle::kStarCount;

struct Paint {
    double x, y; // twips
    ui::Colour colour;
    bool black() const { return colour == ui::RGB(0, 0, 0); }
};

// Windows that only note the pixels painted into them.
struct PaintLog : ui::WindowSystem {
    struct Window : ui::FormWindow {
        explicit Window(std::vector<Paint>& log) : log(log) {}
        void show() override {}
        void hide() override {}
        void setPixel(double x, double y, ui::Colour c) override { log.push_back({x, y, c}); }
        std::vector<Paint>& log;
    };
    std::unique_ptr<ui::FormWindow> createWindow(ui::Form&) override {
        return std::make_unique<Window>(paints);
    }
    std::vector<Paint> paints;
};

// The battle's real generator, with draws a test wants to fix put in front of it.
class SteeredRandom : public battle::Random {
public:
    void reseed(std::int64_t clockMs) override {
        reseeds.push_back(clockMs);
        Random::reseed(clockMs);
    }
    double rnd() override {
        if (next.empty())
            return Random::rnd();
        const double d = next.front();
        next.pop_front();
        return d;
    }
    std::deque<double> next;
    std::vector<std::int64_t> reseeds;
};

template <class Windows> struct StarWorld {
    Windows windows;
    FakeWorld world{&windows};
    Game game{world.runtime};
    battle::BattleScreen& b = game.frmGam;
    SteeredRandom* random = nullptr;

    StarWorld() {
        auto r = std::make_unique<SteeredRandom>();
        random = r.get();
        b.setRandom(std::move(r));
        b.setPictures(standInPictures());
        world.settings.values["Game/IsBonus"] = "2"; // nothing else on the screen moves
    }
    // From the main menu into a blind battle, with the star setting as stored.
    void enterBattle(const std::string& starOn = "1") {
        world.settings.values["Game/StarOn"] = starOn;
        if (!game.CurrentForm)
            game.startUp();
        else if (b.loaded())
            b.obj().Bck.click(); // Exit, back to the menu, which reads the setting again
        game.SwitchForm(game.frmSelS);
        game.frmSelS.obj().Blnd.click();
    }
    battle::BattleObjects& o() { return b.obj(); }
    void advance(std::int64_t ms) { world.clock.advance(ms); }
};

struct StarField : ::testing::Test, StarWorld<PaintLog> {
    std::vector<Paint>& paints = windows.paints;
    const battle::Star& star(int n) { return b.Stars[n - 1]; }
};

bool isStarColour(ui::Colour c) {
    return c.b == 255 && c.r == c.g && c.r <= 254;
}

TEST_F(StarField, OffMeansNoTickAndNoPixelWhateverTheValue) {
    for (const char* off : {"2", "0", "7"}) {
        SCOPED_TRACE(off);
        paints.clear();
        enterBattle(off);
        ASSERT_TRUE(b.visible());
        EXPECT_FALSE(o().tmStrs.enabled());
        EXPECT_FALSE(world.clock.armed(o().tmStrs));
        advance(3000);
        b.show(); // a later activation scatters nothing either
        EXPECT_TRUE(paints.empty());
        EXPECT_TRUE(random->reseeds.empty());
    }
    enterBattle("1"); // a battle with the setting on does paint
    EXPECT_TRUE(o().tmStrs.enabled());
    EXPECT_EQ(paints.size(), 2u * kStarCount);
}

TEST_F(StarField, ScatterErasesEachStarAtTheOriginFirstThenPaintsItsNewPlace) {
    world.system.clock = 43210;
    random->next = {0.5, 0.25, 0.0, 0.99999999, 0.99999999, 0.99999999};
    enterBattle();
    EXPECT_EQ(random->reseeds, std::vector<std::int64_t>{43210});
    ASSERT_EQ(paints.size(), 2u * kStarCount);
    for (int i = 0; i < kStarCount; ++i) {
        const Paint& erase = paints[2 * i];
        EXPECT_TRUE(erase.black() && erase.x == 0 && erase.y == 0) << "star " << i + 1;
        const Paint& put = paints[2 * i + 1];
        EXPECT_EQ(put.x, star(i + 1).StarX);
        EXPECT_EQ(put.y, star(i + 1).StarY);
    }
    // The draws scale to Int(Rnd × 12000), Int(Rnd × 9000) and Int(Rnd × 255).
    EXPECT_EQ(star(1).StarX, 6000);
    EXPECT_EQ(star(1).StarY, 2250);
    EXPECT_EQ(paints[1].colour, ui::RGB(0, 0, 255));
    EXPECT_EQ(star(2).StarX, 11999);
    EXPECT_EQ(star(2).StarY, 8999);
    EXPECT_EQ(paints[3].colour, ui::RGB(254, 254, 255));
    EXPECT_EQ(b.StarIndex, 1);

    // A new battle resets the table: its first erase is at the origin again.
    paints.clear();
    enterBattle();
    ASSERT_FALSE(paints.empty());
    EXPECT_TRUE(paints[0].black() && paints[0].x == 0 && paints[0].y == 0);
}

TEST_F(StarField, EveryStarHasAStarColourAndAPlaceOnTheField) {
    enterBattle();
    std::set<int> shades;
    int painted = 0;
    for (const Paint& p : paints) {
        if (p.black())
            continue;
        ++painted;
        EXPECT_TRUE(isStarColour(p.colour))
            << int(p.colour.r) << " " << int(p.colour.g) << " " << int(p.colour.b);
        shades.insert(p.colour.r);
    }
    EXPECT_EQ(painted, kStarCount);
    EXPECT_GT(shades.size(), 150u); // blue through near-white, not one shade
    for (int n = 1; n <= kStarCount; ++n) {
        EXPECT_TRUE(star(n).StarX >= 0 && star(n).StarX < 12000 &&
                    star(n).StarX == int(star(n).StarX));
        EXPECT_TRUE(star(n).StarY >= 0 && star(n).StarY < 9000 &&
                    star(n).StarY == int(star(n).StarY));
    }
}

TEST_F(StarField, OneStarJumpsEveryTickInIndexOrderRoundAndRound) {
    enterBattle();
    paints.clear();
    advance(299);
    EXPECT_TRUE(paints.empty());
    for (int tick = 0; tick < 2 * kStarCount + 3; ++tick) {
        const int16 due = b.StarIndex;
        ASSERT_EQ(due, tick % kStarCount + 1);
        const auto before = b.Stars;
        paints.clear();
        advance(tick == 0 ? 1 : 300);
        // Two pixel writes: black where the star was, its colour where it is now.
        ASSERT_EQ(paints.size(), 2u);
        EXPECT_TRUE(paints[0].black());
        EXPECT_EQ(paints[0].x, before[due - 1].StarX);
        EXPECT_EQ(paints[0].y, before[due - 1].StarY);
        EXPECT_TRUE(isStarColour(paints[1].colour));
        for (int n = 1; n <= kStarCount; ++n) {
            if (n == due)
                continue;
            ASSERT_TRUE(b.Stars[n - 1].StarX == before[n - 1].StarX &&
                        b.Stars[n - 1].StarY == before[n - 1].StarY)
                << "star " << n << " moved on the tick of star " << due;
        }
    }
}

TEST_F(StarField, ALaterActivationScattersAgainAndTheTickOrderGoesOn) {
    enterBattle();
    advance(900); // stars 1, 2, 3 have jumped
    EXPECT_EQ(b.StarIndex, 4);
    const auto before = b.Stars;
    paints.clear();
    b.show();
    ASSERT_EQ(paints.size(), 2u * kStarCount);
    for (int n = 1; n <= kStarCount; ++n) { // each old star erased first
        EXPECT_EQ(paints[2 * (n - 1)].x, before[n - 1].StarX);
        EXPECT_EQ(paints[2 * (n - 1)].y, before[n - 1].StarY);
    }
    const auto scattered = b.Stars;
    paints.clear();
    advance(300);
    ASSERT_EQ(paints.size(), 2u);
    EXPECT_EQ(paints[0].x, scattered[3].StarX); // star 4's turn
    EXPECT_EQ(paints[0].y, scattered[3].StarY);
    EXPECT_EQ(b.StarIndex, 5);
}

TEST_F(StarField, PendingEventsRunBeforeEachStarAndSixTimesInEachMove) {
    enterBattle();
    const int afterScatter = world.system.eventsLet;
    EXPECT_EQ(afterScatter, 7 * kStarCount);
    advance(300);
    EXPECT_EQ(world.system.eventsLet - afterScatter, 6);

    // Where in a move the events run: before the erase, after it, between the three draws,
    // and after the star is painted.
    paints.clear();
    std::vector<int> seen;
    world.system.onDoEvents = [&] { seen.push_back(int(paints.size())); };
    advance(300);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 1, 1, 1, 2}));
}

TEST_F(StarField, ABattleLeftInTheMiddleOfAScatterPaintsNoMore) {
    int lets = 0;
    world.system.onDoEvents = [&] {
        if (++lets == 40 && b.loaded())
            b.obj().Bck.click(); // Exit, pressed while the stars are still being scattered
    };
    enterBattle();
    EXPECT_EQ(game.CurrentForm, static_cast<ui::Form*>(&game.frmStart));
    EXPECT_FALSE(b.loaded());
    EXPECT_FALSE(game.frmSelS.loaded()) << "the mode screen the battle came from stays behind";
    EXPECT_LT(lets, 50);
    EXPECT_LT(paints.size(), 12u);
}

TEST_F(StarField, BlindPlayerClickedTwiceLeavesOneBattleAndNoModeScreen) {
    bool clickedAgain = false;
    world.system.onDoEvents = [&] {
        if (!clickedAgain && game.frmSelS.loaded()) {
            clickedAgain = true; // the second click of a double click, met during the scatter
            game.frmSelS.obj().Blnd.click();
        }
    };
    enterBattle();
    EXPECT_TRUE(clickedAgain);
    EXPECT_EQ(game.CurrentForm, static_cast<ui::Form*>(&b));
    EXPECT_TRUE(b.visible());
    EXPECT_FALSE(game.frmSelS.loaded());
    world.system.onDoEvents = nullptr;
    paints.clear();
    advance(300);
    EXPECT_EQ(paints.size(), 2u); // and the field goes on
}

// The level screen loads the battle with the setting of that moment; "Back", the setting
// changed and saved, then a level: the battle shows the field as the setting now says.
TEST_F(StarField, TheFieldFollowsTheSettingInForceWhenTheBattleIsShown) {
    const struct {
        const char* atLoad;
        const char* atShow;
        std::size_t paintsAtShow; // each star erased and painted once by the scatter
        bool ticking;
    } cases[] = {{"1", "2", 0, false}, {"2", "1", 2u * kStarCount, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.atLoad) + " then " + c.atShow);
        world.settings.values["Game/StarOn"] = c.atLoad;
        if (!game.CurrentForm)
            game.startUp();
        game.frmStart.obj().Sing.click();
        game.frmSelS.obj().Sngl.click();
        world.settings.values["Game/StarOn"] = c.atShow; // as the options screen saves it
        game.frmSlAI.obj().cmdBack.click();              // the menu reads it again
        game.frmStart.obj().Sing.click();
        game.frmSelS.obj().Sngl.click();
        paints.clear();
        game.frmSlAI.obj().i[0].click();
        ASSERT_TRUE(b.visible());
        EXPECT_EQ(paints.size(), c.paintsAtShow);
        EXPECT_EQ(o().tmStrs.enabled(), c.ticking);
        paints.clear();
        advance(3000);
        EXPECT_EQ(paints.size(), c.ticking ? 2u * 10 : 0u);
        o().Bck.click();
    }
}

// With the real battle window, painted offscreen.
struct StarWindow : ::testing::Test, StarWorld<ui::QtWindowSystem> {
    StarWindow() { windows.setRuntime(world.runtime); }
    QWidget* widget() { return static_cast<ui::QtFormWindow*>(b.window())->widget(); }
    QImage screen() { return widget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QPoint pixelOf(int n) {
        return {int(b.Stars[n - 1].StarX / ui::kTwipsPerPixel),
                int(b.Stars[n - 1].StarY / ui::kTwipsPerPixel)};
    }
    // Pixels the screen objects and the Exit button may cover.
    bool underSomething(QPoint px) {
        auto covers = [&](const ui::TwipRect& r) {
            const QRect box(int(r.left / 15) - 2, int(r.top / 15) - 2, int(r.width / 15) + 4,
                            int(r.height / 15) + 4);
            return box.contains(px);
        };
        for (const ui::SceneObject* so : b.scene().objects())
            if (so->visible() && covers(so->bounds()))
                return true;
        for (const ui::Control* c : b.controls().all())
            if (covers(c->rect()))
                return true;
        return false;
    }
    // The stars in the client area, away from other objects, whose pixel shows a star colour.
    std::pair<int, int> starsShown(const QImage& image) {
        int open = 0, shown = 0;
        for (int n = 1; n <= kStarCount; ++n) {
            const QPoint px = pixelOf(n);
            if (!image.rect().contains(px) || underSomething(px) || px == QPoint(0, 0))
                continue;
            ++open;
            const QColor c = image.pixelColor(px);
            shown += isStarColour(ui::RGB(c.red(), c.green(), c.blue()));
        }
        return {open, shown};
    }
};

TEST_F(StarWindow, StarsStayThroughARepaintOfTheWholeWindow) {
    enterBattle();
    QApplication::processEvents();
    const auto [open, shownAtFirst] = starsShown(screen());
    EXPECT_GT(open, 400);
    EXPECT_EQ(shownAtFirst, open);

    // Covered and uncovered: the window is hidden and shown, and repainted from scratch.
    widget()->hide();
    QApplication::processEvents();
    widget()->show();
    widget()->repaint();
    const QImage after = screen();
    EXPECT_EQ(starsShown(after).second, open);
    // Nothing but stars on the open background.
    int other = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            const QColor c = after.pixelColor(x, y);
            if (!underSomething({x, y}) && c != Qt::black &&
                !isStarColour(ui::RGB(c.red(), c.green(), c.blue())))
                ++other;
        }
    EXPECT_EQ(other, 0);
}

TEST_F(StarWindow, AJumpRepaintsExactlyItsTwoPixelsInOneFrame) {
    enterBattle();
    advance(600); // past the first tick of the burst timer, which hides the bursts
    QApplication::processEvents();
    ASSERT_EQ(b.StarIndex, 3);
    const QPoint from = pixelOf(3);
    const QImage before = screen();
    ASSERT_TRUE(before.rect().contains(from) && !underSomething(from));
    ASSERT_TRUE(isStarColour(ui::RGB(before.pixelColor(from).red(), before.pixelColor(from).green(),
                                     before.pixelColor(from).blue())));

    QRegion painted;
    int paints = 0;
    {
        PaintSpy spy(widget());
        // Events run between the steps of the jump as they do in the game, paint requests too.
        world.system.onDoEvents = [] { QApplication::processEvents(); };
        random->next = {0.5, 0.5, 0.5}; // star 3 jumps to pixel (400, 300), shade 127
        advance(300);
        QApplication::processEvents();
        world.system.onDoEvents = nullptr;
        painted = spy.painted;
        paints = spy.paints;
    }

    const QPoint to(400, 300);
    ASSERT_NE(from, to);
    EXPECT_EQ(painted, QRegion(QRect(from, QSize(1, 1))) + QRegion(QRect(to, QSize(1, 1))));
    EXPECT_EQ(paints, 1) << "the erased and the new place in one frame";
    const QImage after = screen();
    std::set<std::pair<int, int>> changed;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (after.pixel(x, y) != before.pixel(x, y))
                changed.insert({x, y});
    EXPECT_EQ(changed, (std::set<std::pair<int, int>>{{from.x(), from.y()}, {to.x(), to.y()}}));
    EXPECT_EQ(after.pixelColor(to), QColor(127, 127, 255));
    EXPECT_EQ(after.pixelColor(from), QColor(Qt::black));
}

} // namespace
