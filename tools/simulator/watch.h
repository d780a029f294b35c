#pragma once
// The rules a battle must keep after every tick of any of its timers. A broken one throws
// BrokenRule with what broke.
#include "battle/battle_screen.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace sim {

struct BrokenRule : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Watch {
public:
    explicit Watch(battle::BattleScreen& battle);
    // After a tick that ran at `nowMs` on the virtual clock.
    void check(std::int64_t nowMs);
    long long deaths(int player) const { return deaths_[player]; }
    // Both cannons destroyed in the same millisecond, and how many of those pairs came back
    // at the same height.
    long long doubleKills() const { return doubleKills_; }
    long long backAlike() const { return backAlike_; }

private:
    void checkPlayer(int p);
    void checkBonus();
    battle::BattleScreen& b_;
    std::array<long long, 2> score_{}; // the points each player's label showed last time
    std::array<bool, 2> alive_{};      // whether each cannon was in play last time
    std::array<long long, 2> deaths_{};
    std::array<std::int64_t, 2> diedAt_{-1, -1};
    std::array<double, 2> backAt_{}; // the height each cannon of a double kill came back at
    std::array<bool, 2> awaited_{};  // a cannon of a double kill that is not back yet
    long long doubleKills_ = 0, backAlike_ = 0;
};

} // namespace sim
