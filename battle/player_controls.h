#pragma once
// What a player acts with: the key bound to the action and, beside it, the player's pad (the
// first plugged in for player 1, the second for player 2): the D-pad or the left stick steps,
// South or the right trigger fires.
#include "ui/model/services.h"

#include <cstdint>

namespace battle {

enum class PlayerAction { Up, Down, Fire };

// Down now or pressed since the last poll. Every code of the action is asked, so a press of
// one is not left over for the next poll.
bool actionPressed(ui::KeyState& keys, PlayerAction action, std::int32_t key, int pad);

} // namespace battle
