#pragma once
// The rules a battle must keep after every tick of any of its timers. A broken one throws
// BrokenRule with what broke.
#include "battle/battle_screen.h"

#include <array>
#include <stdexcept>
#include <string>

namespace sim {

struct BrokenRule : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Watch {
public:
    explicit Watch(battle::BattleScreen& battle);
    void check();
    long long deaths(int player) const { return deaths_[player]; }

private:
    void checkPlayer(int p);
    void checkBonus();
    battle::BattleScreen& b_;
    std::array<long long, 2> score_{}; // the points each player's label showed last time
    std::array<bool, 2> alive_{};      // whether each cannon was in play last time
    std::array<long long, 2> deaths_{};
};

} // namespace sim
