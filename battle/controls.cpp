// The players' keys (and pads), polled every 50 ms, and the steps that move a cannon with
// everything that belongs to it.
#include "battle/battle_screen.h"
#include "battle/player_controls.h"

#include "app/declare.h"
#include "app/main_menu.h"
#include "ui/model/pad_codes.h"
#include "ui/model/runtime.h"

#include <array>

namespace battle {

namespace {

// Moves the cannon, its beam, shield, spark and burst by the same amount, in that order.
void moveTogether(PlayerObjects& o, double by) {
    o.kavPly.setTop(o.kavPly.top() + by);
    o.lasPly.setY1(o.lasPly.y1() + by);
    o.lasPly.setY2(o.lasPly.y2() + by);
    o.armP.setTop(o.armP.top() + by);
    o.shgP.setTop(o.shgP.top() + by);
    o.drbP.setTop(o.drbP.top() + by);
}

} // namespace

void BattleScreen::pollKeys() {
    const MainMenu& s = game_.frmStart;
    const std::array<std::int32_t, 3> keys[2] = {{s.K1U, s.K1D, s.K1F}, {s.K2U, s.K2D, s.K2F}};
    ui::KeyState& state = this->keys(); // in a network battle, the keys of both computers
    state.beginPoll();
    for (int p = 0; p < 2; ++p) {
        if (P[p].Alive == kFalse || (p == 1 && AIType != 0))
            continue;
        if (actionPressed(state, PlayerAction::Up, keys[p][0], p))
            stepUp(p);
        if (actionPressed(state, PlayerAction::Down, keys[p][1], p))
            stepDown(p);
        if (actionPressed(state, PlayerAction::Fire, keys[p][2], p))
            fire(p);
    }
}

bool actionPressed(ui::KeyState& keys, PlayerAction action, std::int32_t key, int pad) {
    using namespace ui::pad;
    const std::int32_t padControls[3][2] = {{code(pad, Up), code(pad, LeftStickUp)},
                                            {code(pad, Down), code(pad, LeftStickDown)},
                                            {code(pad, South), code(pad, RightTrigger)}};
    bool any = keys.query(key) != 0;
    for (std::int32_t c : padControls[static_cast<int>(action)])
        any = (keys.query(c) != 0) | any;
    return any;
}

// The limits look at the Top before the step, so a cannon may end one step beyond them.
void BattleScreen::stepUp(int p) {
    PlayerObjects& o = obj().pl[p];
    if (o.kavPly.top() > 1000)
        moveTogether(o, -P[p].MoveStep);
}

void BattleScreen::stepDown(int p) {
    PlayerObjects& o = obj().pl[p];
    if (o.kavPly.top() < 7000)
        moveTogether(o, P[p].MoveStep);
}

} // namespace battle
