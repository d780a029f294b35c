#pragma once
// The road into a battle for two: the mode screen "Дроммели: SinglePlayer" and the
// two-player screen "Дроммели: DoublePlayer".
#include "ui/model/controls.h"
#include "ui/model/form.h"
#include "ui/model/picture.h"

class Game;

struct ModeObjects {
    explicit ModeObjects(ui::Form& form);
    ui::RoundButton Sngl, Dbl, Blnd, Bck;
};

class ModeScreen : public ui::FormOf<ModeObjects> {
public:
    explicit ModeScreen(Game& game);

protected:
    void onLoad() override;

private:
    Game& game_;
};

struct DoubleObjects {
    explicit DoubleObjects(ui::Form& form);
    ui::PictureBox kavPL;
    ui::PushButton cmdOl;
    ui::Label lbl;
    ui::PictureBox kavPR;
    ui::PushButton cmdOr;
    ui::RoundButton cmdDbl, Bk;
};

class DoubleScreen : public ui::FormOf<DoubleObjects> {
public:
    explicit DoubleScreen(Game& game);

protected:
    void onLoad() override;

private:
    Game& game_;
};

// Puts the two cannon pictures into the battle, frees both cannons and fire locks, hands the
// second cannon to a person and shows the battle.
void startBattleForTwo(Game& game, const ui::Picture& left, const ui::Picture& right);
