// Form timers on Qt's event loop: stopped and started again, destroyed inside their own tick
// or while stopped. Each case waits for what it expects with a generous deadline; none
// measures time.
#include "ui/model/form_scheduler.h"
#include "ui/model/timer.h"
#include "ui/qt/qt_scheduler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Runs the event loop until `done` holds or two seconds have passed; true when it held.
bool runUntil(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return done();
}

// Runs the event loop for `ms`: long enough for a 5 ms timer to tick many times.
void runFor(int ms) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A timer switched off in its own tick and on again later ticks again, each time: the cooldown
// of a held fire key goes through this several times a second.
TEST(QtScheduler, ATimerStoppedInItsTickStartsAgainEachTimeItIsEnabled) {
    ui::QtScheduler scheduler;
    int ticks = 0;
    ui::Timer cooldown(scheduler, 5, false);
    cooldown.onTick([&] {
        ++ticks;
        cooldown.setEnabled(false);
    });
    for (int round = 1; round <= 5; ++round) {
        cooldown.setEnabled(true);
        ASSERT_TRUE(runUntil([&] { return ticks == round; })) << "round " << round;
        runFor(30);
        EXPECT_EQ(ticks, round) << "a stopped timer ticked";
    }
}

// A new interval given to a stopped timer is the one it ticks at once enabled.
TEST(QtScheduler, AStoppedTimerTakesItsNewInterval) {
    ui::QtScheduler scheduler;
    int ticks = 0;
    ui::Timer timer(scheduler, 5, true, [&] { ++ticks; });
    ASSERT_TRUE(runUntil([&] { return ticks > 0; }));
    timer.setEnabled(false);
    timer.setInterval(60000);
    timer.setEnabled(true);
    const int before = ticks;
    runFor(60);
    EXPECT_EQ(ticks, before);
}

// Destroyed in its own tick (a tick that unloads its screen), or while stopped: it never
// ticks again and nothing of it is touched afterwards (the sanitizer build watches that).
TEST(QtScheduler, ADestroyedTimerNeverTicksAgain) {
    ui::QtScheduler scheduler;
    int ticksOfTheGoneOne = 0;
    auto selfDestroying = std::make_unique<ui::Timer>(scheduler, 5, true);
    selfDestroying->onTick([&] {
        ++ticksOfTheGoneOne;
        selfDestroying.reset();
    });
    int ticksOfTheStopped = 0;
    auto stopped = std::make_unique<ui::Timer>(scheduler, 5, true, [&] { ++ticksOfTheStopped; });
    ASSERT_TRUE(runUntil([&] { return !selfDestroying && ticksOfTheStopped > 0; }));
    stopped->setEnabled(false);
    stopped.reset();
    const int stoppedBefore = ticksOfTheStopped;

    // A timer made now may take the place of the gone ones in memory: only it ticks.
    int ticksOfTheNewOne = 0;
    ui::Timer fresh(scheduler, 5, true, [&] { ++ticksOfTheNewOne; });
    ASSERT_TRUE(runUntil([&] { return ticksOfTheNewOne >= 3; }));
    EXPECT_EQ(ticksOfTheGoneOne, 1);
    EXPECT_EQ(ticksOfTheStopped, stoppedBefore);
}

// A paused form's timer on the real clock: it does not tick while paused, its first tick after
// the resume comes after what was left of its interval (not a whole one, not at once), and the
// next one a whole interval later. The margins are wide: each wrong outcome is 250 ms away.
TEST(QtScheduler, APausedTimerGoesOnWithWhatWasLeftOfItsInterval) {
    ui::QtScheduler scheduler;
    ui::FormScheduler form(scheduler);
    form.run();
    QElapsedTimer clock;
    std::vector<qint64> ticks;
    clock.start();
    ui::Timer timer(form, 600, true, [&] { ticks.push_back(clock.elapsed()); });
    runFor(250);
    form.pause();
    const qint64 left = 600 - clock.elapsed();
    ASSERT_EQ(ticks, std::vector<qint64>{}) << "the event loop was held up past the interval";
    runFor(500); // longer than what was left
    EXPECT_EQ(ticks, std::vector<qint64>{}) << "a paused timer ticked";
    const qint64 resumedAt = clock.elapsed();
    form.resume();
    ASSERT_TRUE(runUntil([&] { return ticks.size() >= 2; }));
    EXPECT_NEAR(ticks[0] - resumedAt, left, 120);
    EXPECT_NEAR(ticks[1] - ticks[0], 600, 120);
}

} // namespace
