#pragma once
// The game's side of a network battle: sets the battle up as the host's terms say, feeds it
// both players' keys frame by frame on a clock of its own, sums it up for the checksum, and
// takes the player back to the main menu with a message when it ends.
#include "battle/random.h"
#include "net/lockstep.h"
#include "net/protocol.h"
#include "net/session.h"
#include "ui/headless/virtual_clock.h"
#include "ui/model/picture.h"
#include "ui/model/services.h"

#include <array>
#include <cstdint>
#include <functional>

class Game;
namespace battle {
class BattleScreen;
}

namespace net {

// The battle's key codes while it is played over the network: no real key has them, so only
// the frames' keys move the cannons.
constexpr std::array<std::int32_t, 6> kNetworkKeys = {0x10001, 0x10002, 0x10003,
                                                      0x10004, 0x10005, 0x10006};

// The keys both players hold in the frame being run.
class FrameKeys : public ui::KeyState {
public:
    std::int16_t query(std::int32_t key) override;
    void countPresses(bool) override {}
    std::uint8_t left = 0, right = 0;
};

// The battle's draws on both computers: one seed, and reseeds from the shared battle time.
class SharedRandom : public battle::Random {
public:
    SharedRandom(const VirtualClock& clock, std::uint64_t seed);
    void reseed(std::int64_t clockMs) override;

private:
    const VirtualClock& clock_;
};

// Everything of the shared battle that both screens show, summed up.
std::uint64_t battleChecksum(battle::BattleScreen& b);

class NetworkBattle {
public:
    // `clock` runs the battle's timers and nothing else moves it; `keyboard` is this
    // computer's, read with this player's player-1 keys.
    NetworkBattle(Game& game, VirtualClock& clock, ui::KeyState& keyboard);

    // Sets the battle up as `terms` say with the two cannons' pictures and shows it; the
    // hooks run it. `onExit` runs when this player leaves by the Exit button.
    Lockstep::Hooks begin(const Start& terms, const ui::Picture& left, const ui::Picture& right,
                          std::function<void()> onExit, int side = 0);
    // The battle ended: back to the main menu (unless this player left by Exit, which goes
    // there itself), telling the player `message` when there is one.
    void end(Ending why, const std::string& message);

private:
    Game& game_;
    VirtualClock& clock_;
    ui::KeyState& keyboard_;
    std::array<std::int32_t, 3> own_{}; // this player's keys: up, down, fire
    FrameKeys frameKeys_;
    int side_ = 0;
    bool pauseAsked_ = false; // a pause key pressed, to go with this player's next keys
    bool paused_ = false;     // as both computers agreed
};

} // namespace net
