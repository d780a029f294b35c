#include "battle/scripted_pilot.h"

#include <cmath>

namespace {

constexpr int kReactionMs = 50;

// How sloppy the pilot is.
constexpr double kHesitates = 0.15;   // touches nothing this time
constexpr double kWrongWay = 0.08;    // steers away from its target
constexpr double kTriggerHappy = 0.1; // fires although not lined up
constexpr double kTakesBonus = 0.5;   // fires at a useful bonus across its line
constexpr double kSteadyBand = 30;    // twips off the enemy's height it accepts

} // namespace

ScriptedPilot::ScriptedPilot(battle::BattleScreen& battle, FakeKeys& keys, ui::Scheduler& scheduler,
                             Keys own, std::uint64_t seed, int player)
    : battle_(battle), keys_(keys), own_(own), me_(player), enemy_(1 - player), state_(seed),
      eyes_(scheduler, kReactionMs, true, [this] { look(); }) {}

double ScriptedPilot::draw() {
    // splitmix64: tiny, and the same sequence for the same seed everywhere.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<double>((z ^ (z >> 31)) >> 11) * 0x1.0p-53;
}

void ScriptedPilot::look() {
    for (int key : {own_.up, own_.down, own_.fire})
        keys_.release(key);
    if (battle_.P[me_].Alive == battle::kFalse || !battle_.loaded())
        return;
    if (draw() < kHesitates)
        return;
    const battle::BattleObjects& o = battle_.obj();
    const double gap = o.pl[enemy_].kavPly.top() - o.pl[me_].kavPly.top();
    if (std::fabs(gap) > kSteadyBand) {
        const bool down = (gap > 0) != (draw() < kWrongWay);
        keys_.press(down ? own_.down : own_.up);
    }
    const bool linedUp = std::fabs(gap) < 240 && battle_.P[enemy_].Alive != battle::kFalse;
    const battle::int16 bonus = battle_.BonusKind;
    const bool usefulBonus = bonus != -1 && bonus != 1 && bonus != 3 && battle_.bonusInLine(me_);
    if (linedUp || (usefulBonus && draw() < kTakesBonus) || draw() < kTriggerHappy)
        keys_.press(own_.fire);
}
