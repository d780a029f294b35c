// A paused form stands still: each timer keeps what was left of its interval and goes on from
// there, in the order it had among ticks due together; keys pressed meanwhile never count;
// the window's title follows the form; the player turning away reaches the form.
#include "ui/headless/fakes.h"
#include "ui/model/form.h"
#include "ui/model/form_scheduler.h"
#include "ui/model/timer.h"
#include "ui/qt/qt_form_window.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Timers on a form's scheduler over the virtual clock; every tick noted as "name@time".
struct Ticks {
    VirtualClock clock;
    ui::FormScheduler form{clock};
    std::vector<std::string> log;
    std::function<void()> note(const std::string& name) {
        return [this, name] { log.push_back(name + "@" + std::to_string(clock.now())); };
    }
    using Log = std::vector<std::string>;
};

TEST(FormPause, EveryTimerGoesOnWithWhatWasLeftOfItsInterval) {
    Ticks t;
    t.form.run();
    ui::Timer poll(t.form, 50, true, t.note("poll"));
    ui::Timer stars(t.form, 300, true, t.note("stars"));
    t.clock.advance(20);
    ui::Timer respawn(t.form, 3000, true, t.note("respawn")); // due at 3020
    t.clock.advance(110);
    t.log.clear();

    t.form.pause(); // at 130: poll had 20 left, stars 170, respawn 2890
    EXPECT_TRUE(t.form.paused());
    t.clock.advance(10000);
    EXPECT_EQ(t.log, Ticks::Log{});
    EXPECT_FALSE(t.clock.armed(poll));

    t.form.resume(); // at 10130
    t.clock.advance(200);
    // At 10300 the stars come first, as they would have at 300: the poll ticked since.
    EXPECT_EQ(t.log,
              (Ticks::Log{"poll@10150", "poll@10200", "poll@10250", "stars@10300", "poll@10300"}));
    t.log.clear();
    t.clock.advance(2720);
    EXPECT_EQ(std::count(t.log.begin(), t.log.end(), "respawn@13020"), 1);
}

// Ticks due together come in the order they had before the pause, not in the order the
// timers were made: here the fast one ticked at 50 and so comes after the slow one at 100.
TEST(FormPause, TicksDueTogetherKeepTheirOrder) {
    Ticks t;
    t.form.run();
    ui::Timer fast(t.form, 50, true, t.note("fast"));
    ui::Timer slow(t.form, 100, true, t.note("slow"));
    t.clock.advance(60);
    t.form.pause();
    t.clock.advance(1000);
    t.form.resume();
    t.clock.advance(40);
    EXPECT_EQ(t.log, (Ticks::Log{"fast@50", "slow@1100", "fast@1100"}));
}

// What the form's handlers do to a timer meanwhile is as if done at the resume.
TEST(FormPause, ATimerSetMeanwhileCountsItsWholeIntervalFromTheResume) {
    Ticks t;
    t.form.run();
    ui::Timer restarted(t.form, 100, true, t.note("restarted"));
    ui::Timer enabled(t.form, 70, false, t.note("enabled"));
    ui::Timer stopped(t.form, 30, true, t.note("stopped"));
    t.clock.advance(60);
    t.log.clear();
    t.form.pause();
    restarted.setInterval(100);
    enabled.setEnabled(true);
    stopped.setEnabled(false);
    t.clock.advance(500);
    EXPECT_EQ(t.log, Ticks::Log{});
    t.form.resume(); // at 560
    t.clock.advance(100);
    EXPECT_EQ(t.log, (Ticks::Log{"enabled@630", "restarted@660"}));
}

// A form paused while hidden, or hidden while paused, stays paused when shown; hiding it drops
// what the pause kept, as it drops every count.
TEST(FormPause, AShowDoesNotEndAPause) {
    Ticks t;
    ui::Timer poll(t.form, 50, true, t.note("poll"));
    t.form.pause();
    t.form.run();
    t.clock.advance(500);
    EXPECT_EQ(t.log, Ticks::Log{});
    t.form.resume(); // at 500
    t.clock.advance(70);
    t.form.pause(); // at 570, 30 left
    t.form.hold();
    t.form.run();
    t.clock.advance(500);
    t.form.resume(); // at 1070: afresh
    t.clock.advance(50);
    EXPECT_EQ(t.log, (Ticks::Log{"poll@550", "poll@1120"}));
}

struct NoObjects {
    explicit NoObjects(ui::Form&) {}
};

ui::FormDesign battleLike() {
    ui::FormDesign d;
    d.caption = "Дроммели: Бой";
    return d;
}

class PlainForm : public ui::FormOf<NoObjects> {
public:
    explicit PlainForm(ui::Runtime& rt) : FormOf(rt, battleLike()) {}
    int focusLosses = 0;

protected:
    void onFocusLost() override { ++focusLosses; }
};

// Keys that go down during the pause are down, but none counts as pressed since the last
// query; a tap made before the pause still counts after it. Unloading ends the pause.
TEST(FormPause, KeysPressedMeanwhileDoNotCountAndUnloadingEndsThePause) {
    FakeWorld world;
    PlainForm form(world.runtime);
    form.show();
    world.keys.tap('A');
    form.pause();
    world.keys.press('B');
    world.keys.release('B');
    world.keys.press('C');
    world.keys.tap('D');
    form.resume();
    EXPECT_EQ(world.keys.query('A'), 1);
    EXPECT_EQ(world.keys.query('B'), 0);
    EXPECT_EQ(world.keys.query('C'), std::int16_t(0x8000));
    EXPECT_EQ(world.keys.query('D'), 0);

    form.pause();
    form.unload();
    EXPECT_FALSE(form.paused());
    world.keys.tap('E');
    EXPECT_EQ(world.keys.query('E'), 1);
}

// A plain form shown in a real (offscreen) window.
struct ShownForm : ::testing::Test {
    ShownForm() {
        windows.setRuntime(world.runtime);
        form.show();
    }
    QWidget* window() { return static_cast<ui::QtFormWindow*>(form.window())->widget(); }
    ui::QtWindowSystem windows;
    FakeWorld world{&windows};
    PlainForm form{world.runtime};
};

TEST_F(ShownForm, TheTitleFollowsTheFormAndEachLoadStartsFromTheDesign) {
    QWidget* window = this->window();
    form.setCaption("Дроммели: Бой — Пауза");
    EXPECT_EQ(window->windowTitle().toStdString(), "Дроммели: Бой — Пауза");
    EXPECT_EQ(form.caption(), "Дроммели: Бой — Пауза");
    form.unload();
    form.show();
    window = this->window();
    EXPECT_EQ(form.caption(), "Дроммели: Бой");
    EXPECT_EQ(window->windowTitle().toStdString(), "Дроммели: Бой");
}

// Minimising the window reaches the form as the player turning away; a hidden form hears
// nothing of it.
TEST_F(ShownForm, AMinimisedWindowIsAFocusLost) {
    QWidget* window = this->window();
    window->showMinimized();
    QApplication::processEvents();
    EXPECT_EQ(form.focusLosses, 1);
    form.hide();
    form.focusLost();
    EXPECT_EQ(form.focusLosses, 1);
}

} // namespace
