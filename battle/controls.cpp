// The players' keys (and pads), polled every 50 ms, and the steps that move a cannon with
// everything that belongs to it.
#include "battle/battle_screen.h"

#include "app/declare.h"
#include "app/main_menu.h"
#include "ui/model/pad_codes.h"
#include "ui/model/runtime.h"

#include <array>
#include <initializer_list>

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
    // A key counts when it is down now or was pressed since the last poll. Every key of an
    // action is asked, so a press of one is not left over for the next poll.
    auto pressed = [&state](std::initializer_list<std::int32_t> codes) {
        bool any = false;
        for (std::int32_t code : codes)
            any = (state.query(code) != 0) | any;
        return any;
    };
    using namespace ui::pad;
    for (int p = 0; p < 2; ++p) {
        if (P[p].Alive == kFalse || (p == 1 && AIType != 0))
            continue;
        // Beside the player's keys, their pad (the first plugged in for player 1, the second
        // for player 2): the D-pad or the left stick steps, South or the right trigger fires.
        if (pressed({keys[p][0], code(p, Up), code(p, LeftStickUp)}))
            stepUp(p);
        if (pressed({keys[p][1], code(p, Down), code(p, LeftStickDown)}))
            stepDown(p);
        if (pressed({keys[p][2], code(p, South), code(p, RightTrigger)}))
            fire(p);
    }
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
