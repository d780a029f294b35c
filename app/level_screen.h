#pragma once
// The level screen "Дроммели: Выбор уровня AI": the single player's own cannon, its "..."
// and the three levels of the computer opponent.
#include "battle/battle_screen.h"
#include "ui/model/controls.h"
#include "ui/model/form.h"
#include "ui/model/scene.h"

#include <array>

class Game;

struct LevelObjects {
    explicit LevelObjects(ui::Form& form);
    ui::Label lbl;
    ui::PictureBox pctKav;
    ui::PushButton cmdBrw;
    std::array<ui::RoundButton, 3> i; // "Ламер", "Юзер", "Профи": levels 1, 2, 3
    ui::RoundButton cmdBack;
};

class LevelScreen : public ui::FormOf<LevelObjects> {
public:
    explicit LevelScreen(Game& game);

protected:
    void onLoad() override;

private:
    Game& game_;
};

// Puts the player's cannon on the left, leaves the computer its default cannon on the right,
// frees both cannons and fire locks, hands the right cannon to the computer at `level` and
// shows the battle.
void startBattleAgainstComputer(Game& game, battle::int16 level, const ui::Picture& own);
