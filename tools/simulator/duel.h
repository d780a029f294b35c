#pragma once
// One headless battle against the computer: the game's own screens and battle on stand-ins
// for the outside world, player 1 in the hands of the scripted pilot, player 2 the computer.
#include "app/declare.h"
#include "battle/battle_screen.h"
#include "battle/scripted_pilot.h"
#include "ui/headless/fakes.h"
#include "ui/headless/virtual_clock.h"

#include <cstdint>
#include <string>

namespace sim {

// Counts the cues instead of playing or keeping them.
class CountingSound : public ui::SoundPlayer {
public:
    void play(const std::string&) override { ++played; }
    long long played = 0;
};

// The time of day follows the virtual clock, so reseeds see time pass as in a real battle.
class ClockSystem : public FakeSystem {
public:
    explicit ClockSystem(const VirtualClock& clock) : clock_(clock) {}
    std::int64_t clockMs() const override { return (startOfDay + clock_.now()) % 86'400'000; }
    std::int64_t startOfDay = 0;

private:
    const VirtualClock& clock_;
};

class Duel {
public:
    // `seed` fixes the pilot and the battle's draws.
    Duel(VirtualClock& clock, std::int16_t level, std::uint64_t seed);
    battle::BattleScreen& battle() { return game_.frmGam; }
    int points(int player); // as the score label shows them
    // Everything that tells two runs of the same battle apart.
    std::string state();

private:
    FakeDialogs dialogs_;
    FakeKeys keys_;
    CountingSound sound_;
    MemorySettings settings_;
    ClockSystem system_;
    ui::Runtime runtime_;
    Game game_;
    ScriptedPilot pilot_;
};

} // namespace sim
