// A form's timers can move to another clock: a battle played over the network runs on a clock
// that only the network's frames move.
#include "ui/headless/virtual_clock.h"
#include "ui/model/form_scheduler.h"
#include "ui/model/timer.h"

#include <gtest/gtest.h>

namespace {

TEST(FormClock, TimersLeaveTheOldClockAndTickOnTheNewOneOnly) {
    VirtualClock runtime, own;
    ui::FormScheduler form(runtime);
    form.run();
    int polls = 0, respawns = 0;
    ui::Timer poll(form, 50, true, [&] { ++polls; });
    ui::Timer respawn(form, 3000, false, [&] { ++respawns; });
    runtime.advance(120);
    ASSERT_EQ(polls, 2);

    form.setClock(own);
    runtime.advance(1000);
    EXPECT_EQ(polls, 2) << "the old clock still ticks the form";
    own.advance(49);
    EXPECT_EQ(polls, 2) << "the whole interval counts again on the new clock";
    own.advance(1);
    EXPECT_EQ(polls, 3);
    respawn.setEnabled(true); // armed from now on, on the new clock
    own.advance(3000);
    EXPECT_EQ(respawns, 1);
    EXPECT_EQ(polls, 63);

    // Held and run again, the form keeps the clock it was given; and it can go back.
    form.hold();
    form.run();
    own.advance(50);
    EXPECT_EQ(polls, 64);
    form.setClock(runtime);
    own.advance(500);
    runtime.advance(50);
    EXPECT_EQ(polls, 65);
}

} // namespace
