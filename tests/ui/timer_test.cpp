// Timers on the virtual clock: when they tick, and what Interval and Enabled do to the count.
#include "ui/headless/virtual_clock.h"
#include "ui/model/error_policy.h"
#include "ui/model/timer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Records the clock time of each tick. The logger captures this, so the TickLog must stay where it
// is for as long as a timer holds that callback.
struct TickLog {
    VirtualClock clock;
    std::vector<std::int64_t> ticks;
    std::function<void()> logger() {
        return [this] { ticks.push_back(clock.now()); };
    }
};

TEST(Timer, TicksOncePerIntervalWhileEnabled) {
    TickLog log;
    ui::Timer t(log.clock, 50, true, log.logger());
    // With an interval of 50, ticks fall at 50, 100 and 150; the next one, at 200, lies past 175.
    log.clock.advance(175);
    EXPECT_EQ(log.ticks, (std::vector<std::int64_t>{50, 100, 150}));
}

TEST(Timer, DisabledAtLoadNeverTicksUntilEnabled) {
    TickLog log;
    ui::Timer t(log.clock, 50, false, log.logger());
    log.clock.advance(120);
    EXPECT_TRUE(log.ticks.empty());
    t.setEnabled(true); // the count starts at the enable: 170, 220
    log.clock.advance(100);
    EXPECT_EQ(log.ticks, (std::vector<std::int64_t>{170, 220}));
}

TEST(Timer, SettingIntervalRestartsTheCount) {
    TickLog log;
    ui::Timer t(log.clock, 150, true, log.logger());
    log.clock.advance(100);
    t.setInterval(150); // same value still restarts: next tick at 250, not 150
    log.clock.advance(200);
    EXPECT_EQ(log.ticks, (std::vector<std::int64_t>{250}));
}

// Enabling a timer that is already enabled does not restart its count: the tick comes at 100, not
// at 160, so only one falls within 120.
TEST(Timer, EnablingARunningTimerKeepsItsCount) {
    TickLog log;
    ui::Timer t(log.clock, 100, true, log.logger());
    log.clock.advance(60);
    t.setEnabled(true);
    log.clock.advance(60);
    EXPECT_EQ(log.ticks, (std::vector<std::int64_t>{100}));
}

TEST(Timer, IntervalZeroNeverTicks) {
    TickLog log;
    ui::Timer t(log.clock, 0, true, log.logger());
    log.clock.advance(10000);
    EXPECT_TRUE(log.ticks.empty());
    t.setInterval(10); // and a later Interval starts it
    log.clock.advance(25);
    // The interval set at 10000 counts from then: ticks at 10010 and 10020, while 10030 lies past
    // 10025.
    EXPECT_EQ(log.ticks, (std::vector<std::int64_t>{10010, 10020}));
}

TEST(Timer, DisableFromInsideItsOwnTickStopsIt) {
    VirtualClock clock;
    int ticks = 0;
    ui::Timer t(clock, 50, true);
    // The tick turns its own timer off, so none of the nine later due times within 500 fire.
    t.onTick([&] {
        ++ticks;
        t.setEnabled(false);
    });
    clock.advance(500);
    EXPECT_EQ(ticks, 1);
}

TEST(Timer, ATickCanEnableAnotherTimerCountedFromThatTick) {
    VirtualClock clock;
    std::vector<std::int64_t> second;
    ui::Timer b(clock, 3000, false, [&] { second.push_back(clock.now()); });
    ui::Timer a(clock, 50, true);
    // The first tick, at 50, enables b, so b's 3000 counts from 50 and gives 3050; b's next tick,
    // at 6050, lies past 3100.
    a.onTick([&] {
        b.setEnabled(true);
        a.setEnabled(false);
    });
    clock.advance(3100);
    EXPECT_EQ(second, (std::vector<std::int64_t>{3050}));
}

TEST(Timer, IntervalChangedInsideTickRestartsFromThatTick) {
    VirtualClock clock;
    std::vector<std::int64_t> ticks;
    ui::Timer t(clock, 10000, true);
    t.onTick([&] {
        ticks.push_back(clock.now());
        t.setInterval(2500);
    });
    clock.advance(15001);
    // The tick at 10000 sets 2500, so the next ticks come at 12500 and 15000; 17500 lies past
    // 15001.
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{10000, 12500, 15000}));
}

TEST(Timer, DestroyedTimerNoLongerTicks) {
    VirtualClock clock;
    int ticks = 0;
    {
        ui::Timer t(clock, 50, true, [&] { ++ticks; });
        // The tick at 50 is counted before the scope ends; after destruction the clock must not
        // call into the dead timer.
        clock.advance(50);
    }
    clock.advance(500);
    EXPECT_EQ(ticks, 1);
}

TEST(Timer, DueTicksOfDifferentTimersRunInTimeOrder) {
    VirtualClock clock;
    std::vector<char> order;
    ui::Timer slow(clock, 120, true, [&] { order.push_back('s'); });
    ui::Timer fast(clock, 50, true, [&] { order.push_back('f'); });
    clock.advance(300);
    // Fast is due at 50, 100, 150, 200, 250 and 300, slow at 120 and 240, which merges to f f s f
    // f s f f.
    EXPECT_EQ(std::string(order.begin(), order.end()), "ffsffsff");
}

TEST(Timer, TicksDueTogetherRunInArmingOrderEachFollowedByTheClocksHook) {
    VirtualClock clock;
    std::string log;
    ui::Timer first(clock, 100, true, [&] { log += 'f'; });
    ui::Timer second(clock, 100, true, [&] { log += 's'; });
    // The hook runs once after every tick and sees the time that tick ran at.
    clock.afterTick = [&] { log += std::to_string(clock.now()) + ' '; };
    clock.advance(250);
    EXPECT_EQ(log, "f100 s100 f200 s200 ");
}

TEST(Timer, AnErrorInATickIsReportedAndTheGameGoesOn) {
    VirtualClock clock;
    std::vector<std::string> reports;
    ui::setErrorReporter([&](const std::string& what) { reports.push_back(what); });
    int ticks = 0;
    ui::Timer t(clock, 50, true, [&] {
        ++ticks;
        throw std::runtime_error("boom");
    });
    clock.advance(100);
    // Clearing the reporter keeps later tests from calling a lambda whose captures are gone.
    ui::setErrorReporter({});
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(reports, (std::vector<std::string>{"boom", "boom"}));
}

TEST(Timer, AFailingTickDoesNotStackReportsWhileOneIsShown) {
    VirtualClock clock;
    int reports = 0;
    // The game's report is a modal box, and timers go on ticking in its event loop.
    ui::setErrorReporter([&](const std::string&) {
        ++reports;
        // While this first report is "shown", the nested advance runs ticks at 100 through 550,
        // ten in all; their errors are not reported, so the count stays at one.
        clock.advance(500);
    });
    int ticks = 0;
    ui::Timer t(clock, 50, true, [&] {
        ++ticks;
        throw std::runtime_error("boom");
    });
    clock.advance(50);
    ui::setErrorReporter({});
    EXPECT_EQ(ticks, 11); // the failing tick and ten more while its box was up
    EXPECT_EQ(reports, 1);
}

} // namespace
