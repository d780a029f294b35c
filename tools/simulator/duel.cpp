#include "tools/simulator/duel.h"

#include "app/main_menu.h"
#include "app/mode_screens.h"
#include "battle/stand_in_pictures.h"

#include <sstream>

namespace sim {

namespace {

// The pilot's own start, derived from the seed.
std::uint64_t pilotSeed(std::uint64_t seed) {
    return seed * 0x9E3779B97F4A7C15ull + 1;
}

battle::BattleScreen& prepared(Game& game, std::int16_t level) {
    battle::BattleScreen& b = game.frmGam;
    b.setPictures(standInPictures()); // the game's picture sizes, without its files
    game.startUp();
    // What the level screen does: a battle for two, with the computer at player 2's cannon.
    startBattleForTwo(game, b.pictures().cannonRight, b.pictures().cannonLeft);
    b.AIType = level;
    b.obj().tmAI.setEnabled(true);
    return b;
}

} // namespace

Duel::Duel(VirtualClock& clock, std::int16_t level, std::uint64_t seed)
    : system_(clock), runtime_(clock, dialogs_, keys_, sound_, settings_, system_, nullptr),
      game_(runtime_),
      pilot_(prepared(game_, level), keys_, clock,
             {game_.frmStart.K1U, game_.frmStart.K1D, game_.frmStart.K1F}, pilotSeed(seed)) {
    // The battle's draws start from a state of their own for every seed.
    system_.startOfDay = static_cast<std::int64_t>(seed % 86'400'000);
}

int Duel::points(int player) {
    return std::stoi(battle().obj().pl[player].scrPly.caption());
}

std::string Duel::state() {
    battle::BattleScreen& b = battle();
    std::ostringstream s;
    for (int p = 0; p < 2; ++p) {
        const battle::Player& v = b.P[p];
        const battle::PlayerObjects& o = b.obj().pl[p];
        s << "player " << p + 1 << ": points " << o.scrPly.caption() << " health "
          << o.hltP.caption() << " top " << o.kavPly.top() << " alive " << v.Alive << " weapon "
          << v.Weapon << " ammo " << v.AmmoHMG << '/' << v.AmmoLas << '/' << v.AmmoShG << " step "
          << v.MoveStep << " lock " << v.DisableFire << '\n';
    }
    s << "bonus " << b.BonusKind << " at " << b.obj().imgBon.top() << ", goal " << b.AIMode
      << ", cues " << sound_.played << '\n';
    return s.str();
}

} // namespace sim
