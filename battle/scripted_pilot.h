#pragma once
// A stand-in for the person at a player's keys (player 1's unless told): every 50 ms it looks at
// the battle, heads for the other cannon's height, fires when lined up and now and then takes a
// falling bonus. A seeded generator makes it hesitate, misjudge and fire at random, the same way in
// every run with the same seed.
#include "battle/battle_screen.h"
#include "ui/headless/fakes.h"
#include "ui/model/timer.h"

#include <cstdint>

class ScriptedPilot {
public:
    struct Keys {
        int up, down, fire;
    };
    ScriptedPilot(battle::BattleScreen& battle, FakeKeys& keys, ui::Scheduler& scheduler, Keys own,
                  std::uint64_t seed, int player = 0);

private:
    void look();
    double draw(); // uniform in [0, 1)

    battle::BattleScreen& battle_;
    FakeKeys& keys_;
    Keys own_;
    int me_, enemy_; // player indices
    std::uint64_t state_;
    ui::Timer eyes_;
};
