#include "net/network_battle.h"

#include "app/declare.h"
#include "app/main_menu.h"
#include "app/mode_screens.h"
#include "battle/battle_screen.h"
#include "battle/player_controls.h"
#include "ui/model/texts.h"

#include <string>

namespace net {

namespace {

// FNV-1a, 64 bits: small, and the same on every machine.
class Sum {
public:
    void add(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h_ ^= (v >> (8 * i)) & 0xFF;
            h_ *= 0x100000001B3ull;
        }
    }
    void add(double v) { add(static_cast<std::uint64_t>(static_cast<std::int64_t>(v * 16))); }
    void add(const std::string& s) {
        add(static_cast<std::uint64_t>(s.size()));
        for (unsigned char c : s) {
            h_ ^= c;
            h_ *= 0x100000001B3ull;
        }
    }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 0xCBF29CE484222325ull;
};

} // namespace

std::int16_t FrameKeys::query(std::int32_t key) {
    for (int i = 0; i < 6; ++i)
        if (key == kNetworkKeys[i]) {
            const std::uint8_t keys = i < 3 ? left : right;
            const std::uint8_t bit[] = {kUp, kDown, kFire};
            return (keys & bit[i % 3]) ? std::int16_t(0x8001) : std::int16_t(0);
        }
    return 0;
}

SharedRandom::SharedRandom(const VirtualClock& clock, std::uint64_t seed) : clock_(clock) {
    Random::reseed(static_cast<std::int64_t>(seed));
}

void SharedRandom::reseed(std::int64_t) {
    Random::reseed(clock_.now());
}

std::uint64_t battleChecksum(battle::BattleScreen& b) {
    Sum s;
    const battle::BattleObjects& o = b.obj();
    for (int p = 0; p < 2; ++p) {
        const battle::Player& v = b.P[p];
        for (std::int16_t x : {v.DisableFire, v.Alive, v.Health, v.MoveStep, v.Weapon, v.God,
                               v.LasStep, v.AmmoHMG, v.AmmoLas, v.AmmoShG, v.ExplFrame})
            s.add(static_cast<std::uint64_t>(static_cast<std::uint16_t>(x)));
        const battle::PlayerObjects& m = o.pl[p];
        s.add(m.kavPly.top());
        s.add(m.lasPly.y2());
        s.add(static_cast<std::uint64_t>(m.armP.visible()));
        s.add(m.scrPly.caption());
        s.add(m.hltP.caption());
        s.add(m.ptrP.caption());
        for (const ui::Timer* t : {&m.tmF, &m.tmExpl, &m.tmVPl, &m.tmVP, &m.tmArm})
            s.add(static_cast<std::uint64_t>(t->enabled() * 100000 + t->interval()));
    }
    s.add(static_cast<std::uint64_t>(static_cast<std::uint16_t>(b.BonusKind)));
    s.add(o.imgBon.top());
    s.add(static_cast<std::uint64_t>(o.imgBon.visible()));
    s.add(static_cast<std::uint64_t>(o.tmBon.interval()));
    s.add(b.random().state());
    return s.value();
}

NetworkBattle::NetworkBattle(Game& game, VirtualClock& clock, ui::KeyState& keyboard)
    : game_(game), clock_(clock), keyboard_(keyboard) {}

Lockstep::Hooks NetworkBattle::begin(const Start& terms, const ui::Picture& left,
                                     const ui::Picture& right, std::function<void()> onExit,
                                     int side) {
    MainMenu& s = game_.frmStart;
    side_ = side;
    pauseAsked_ = paused_ = false;
    // Each computer plays with its own player-1 keys; the battle sees only the frames' keys.
    own_ = {s.K1U, s.K1D, s.K1F};
    s.K1U = kNetworkKeys[0];
    s.K1D = kNetworkKeys[1];
    s.K1F = kNetworkKeys[2];
    s.K2U = kNetworkKeys[3];
    s.K2D = kNetworkKeys[4];
    s.K2F = kNetworkKeys[5];
    // The host's bonuses rule; stars and sound stay this player's own. The main menu reads
    // the stored settings again when the battle is left.
    s.Bonus = terms.bonus;
    s.BFreq = terms.bonusDelay;

    battle::BattleScreen& b = game_.frmGam;
    // Only the frames move the battle's timers; the frames come when both players' keys have.
    b.useClock(clock_);
    b.setRandom(std::make_unique<SharedRandom>(clock_, terms.seed));
    b.setNetworked(
        frameKeys_, std::make_unique<battle::Random>(), std::move(onExit),
        [this] { pauseAsked_ = true; }, own_);
    startBattleForTwo(game_, left, right);

    Lockstep::Hooks hooks;
    hooks.readKeys = [this] {
        std::uint8_t keys = 0;
        const std::uint8_t bit[] = {kUp, kDown, kFire};
        const battle::PlayerAction actions[] = {
            battle::PlayerAction::Up, battle::PlayerAction::Down, battle::PlayerAction::Fire};
        // This computer's player plays with the player-1 keys and the first pad, as player 1
        // of a local battle does; the poll also tells the pads a battle reads them.
        keyboard_.beginPoll();
        for (int i = 0; i < 3; ++i)
            if (battle::actionPressed(keyboard_, actions[i], own_[i], 0))
                keys |= bit[i];
        if (pauseAsked_)
            keys |= kPauseKey;
        pauseAsked_ = false;
        return keys;
    };
    hooks.runFrame = [this](std::uint8_t l, std::uint8_t r) {
        // A pause key on either side pauses (or resumes) both battles at this very frame.
        if ((l | r) & kPauseKey) {
            paused_ = !paused_;
            const bool mine = ((side_ == 0 ? l : r) & kPauseKey) != 0;
            game_.frmGam.showNetworkPause(paused_, mine ? QT_TRANSLATE_NOOP("Drommel", "вы")
                                                        : QT_TRANSLATE_NOOP("Drommel", "соперник"));
        }
        if (paused_)
            return; // the battle stands still; the frames go on, carrying the keys
        frameKeys_.left = l;
        frameKeys_.right = r;
        clock_.advance(kFrameMs);
    };
    hooks.checksum = [this] { return battleChecksum(game_.frmGam); };
    return hooks;
}

void NetworkBattle::end(Ending why, const std::string& message) {
    battle::BattleScreen& b = game_.frmGam;
    b.useClock(game_.rt.scheduler);
    b.setLocal();
    b.setRandom(std::make_unique<battle::Random>());
    if (why == Ending::kQuit)
        return; // the Exit button takes this player to the main menu itself
    if (game_.CurrentForm != &game_.frmStart)
        game_.SwitchForm(game_.frmStart);
    if (!message.empty())
        game_.rt.dialogs.messageBox(message);
}

} // namespace net
