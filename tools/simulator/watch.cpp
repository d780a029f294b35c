/*
 * Checks a battle's rules after each tick by comparing labels with player fields and with what it
 * remembered from the previous check. check() first runs the per-player checks, then requires each
 * score to rise by exactly one point when the opponent died. It then records deaths, double kills
 * and the heights at which both cannons of a double kill return, and finally checks the bonus. The
 * constructor reads the starting scores and liveness, so the battle must already be prepared.
 */
#include "tools/simulator/watch.h"

#include <charconv>

namespace sim {

namespace {

// The farthest a step can carry a cannon past the limits it tests before the step.
constexpr double kHighest = 1000 - 90;
constexpr double kLowest = 7000 + 90;
constexpr double kBonusFloor = 7680; // where a falling bonus stands on its last tick

[[noreturn]] void broken(int player, const std::string& what) {
    throw BrokenRule("player " + std::to_string(player + 1) + ": " + what);
}

// A label's caption as a whole decimal number; false when it is anything else.
bool number(const std::string& text, long long& value) {
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    // Only the whole caption counts: "12a" fails because parsing stops before the end.
    return error == std::errc() && at == end && !text.empty();
}

} // namespace

Watch::Watch(battle::BattleScreen& battle) : b_(battle) {
    for (int p = 0; p < 2; ++p) {
        if (!number(b_.obj().pl[p].scrPly.caption(), score_[p]))
            broken(p, "score label is not a number");
        // Any value other than kFalse counts as in play.
        alive_[p] = b_.P[p].Alive != battle::kFalse;
    }
}

void Watch::check(std::int64_t nowMs) {
    if (!b_.loaded())
        throw BrokenRule("the battle screen went away");
    for (int p = 0; p < 2; ++p)
        checkPlayer(p);
    // A point for each death of the opponent, and no other.
    for (int p = 0; p < 2; ++p) {
        // This reads alive_ from the previous check, so this loop must run before the loop below
        // updates it.
        const bool diedNow = alive_[1 - p] && b_.P[1 - p].Alive == battle::kFalse;
        long long score = 0;
        if (!number(b_.obj().pl[p].scrPly.caption(), score))
            broken(p, "score label shows '" + b_.obj().pl[p].scrPly.caption() + "'");
        // For example, a stored score of 4 must become 5 at the opponent's death and stay 4
        // otherwise.
        if (score != score_[p] + (diedNow ? 1 : 0))
            broken(p, "score went from " + std::to_string(score_[p]) + " to " +
                          std::to_string(score) + (diedNow ? " at one death" : " without a death"));
        score_[p] = score;
    }
    for (int p = 0; p < 2; ++p) {
        const bool alive = b_.P[p].Alive != battle::kFalse;
        if (alive_[p] && !alive) {
            ++deaths_[p];
            diedAt_[p] = nowMs;
            // The second cannon to die in the same millisecond finds the other's time equal to
            // nowMs. The initial -1 never matches, because virtual time starts at 0.
            if (diedAt_[1 - p] == nowMs) {
                ++doubleKills_;
                awaited_ = {true, true};
            }
        }
        // Only cannons awaited after a double kill have their return height recorded.
        if (!alive_[p] && alive && awaited_[p]) {
            // Nothing moves a cannon between its respawn and its return to play.
            awaited_[p] = false;
            backAt_[p] = b_.obj().pl[p].kavPly.top();
            // The pair is compared once, when the second cannon of the pair is back.
            if (!awaited_[1 - p])
                backAlike_ += backAt_[0] == backAt_[1];
        }
        alive_[p] = alive;
    }
    checkBonus();
}

void Watch::checkPlayer(int p) {
    const battle::Player& v = b_.P[p];
    battle::PlayerObjects& o = b_.obj().pl[p];

    long long shown = 0;
    if (!number(o.hltP.caption(), shown) || shown < 0 || shown > 100)
        broken(p, "health label shows '" + o.hltP.caption() + "'");
    if (shown != v.Health)
        broken(p, "health label " + o.hltP.caption() + ", health " + std::to_string(v.Health));
    // The in-play flag and positive health must agree; health 0 while in play breaks this.
    if ((v.Alive != battle::kFalse) != (v.Health > 0))
        broken(p,
               "in play " + std::to_string(v.Alive) + " with health " + std::to_string(v.Health));

    const double top = o.kavPly.top();
    if (top < kHighest || top > kLowest)
        broken(p, "cannon at Top " + std::to_string(top));
    const double centre = b_.centreLine(p);
    if (o.lasPly.y1() != centre || o.lasPly.y2() != centre)
        broken(p, "line of fire at " + std::to_string(o.lasPly.y2()) + ", centre line at " +
                      std::to_string(centre));
    // Only the steps 0, 15, 30, 45, 60, 75 and 90 pass.
    if (v.MoveStep < 0 || v.MoveStep > 90 || v.MoveStep % 15 != 0)
        broken(p, "step of " + std::to_string(v.MoveStep));

    // Without the cheat console no count goes below 0, and the weapon in hand has a round.
    for (battle::int16 ammo : {v.AmmoHMG, v.AmmoLas, v.AmmoShG})
        if (ammo < 0)
            broken(p, "ammunition count " + std::to_string(ammo));
    const battle::Weapon* weapon = battle::weaponNumbered(v.Weapon);
    if (!weapon)
        broken(p, "weapon " + std::to_string(v.Weapon));
    // A weapon without an ammunition member shows "***"; any other shows its count, read through
    // the member pointer.
    const std::string label = weapon->ammo ? std::to_string(v.*weapon->ammo) : "***";
    if (o.ptrP.caption() != label)
        broken(p, "ammunition label '" + o.ptrP.caption() + "', should be '" + label + "'");
    if (weapon->ammo && v.*weapon->ammo < 1)
        broken(p, "holds weapon " + std::to_string(v.Weapon) + " without ammunition");
    if (o.tmF.interval() != weapon->cooldownMs)
        broken(p, "cooldown " + std::to_string(o.tmF.interval()) + " ms for weapon " +
                      std::to_string(v.Weapon));
    // Firing is locked exactly while the cooldown timer runs.
    if ((v.DisableFire != battle::kFalse) != o.tmF.enabled())
        broken(p, "fire lock and cooldown timer disagree");
}

void Watch::checkBonus() {
    const battle::BattleObjects& o = b_.obj();
    const battle::int16 kind = b_.BonusKind;
    if (kind < -1 || kind > 6)
        throw BrokenRule("bonus kind " + std::to_string(kind));
    // Exactly one of the two bonus timers runs: tmPad while a bonus of some kind exists, tmBon
    // while the kind is -1.
    if ((kind != -1) != o.tmPad.enabled() || o.tmPad.enabled() == o.tmBon.enabled())
        throw BrokenRule("bonus kind " + std::to_string(kind) + " with its timers " +
                         (o.tmPad.enabled() ? "falling" : "waiting"));
    if (o.imgBon.top() < 0 || o.imgBon.top() > kBonusFloor)
        throw BrokenRule("bonus at Top " + std::to_string(o.imgBon.top()));
}

} // namespace sim
