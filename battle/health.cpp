// Health, the destruction of a cannon, its explosion and its return three seconds later.
#include "battle/battle_screen.h"

#include "app/declare.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace battle {

void BattleScreen::changeHealth(int p, int16 amount) {
    Player& me = P[p];
    PlayerObjects& mine = obj().pl[p];
    int health = me.Health + amount;
    if (health > kFullHealth)
        health = kFullHealth;
    if (health < 1) {
        health = 0;
        mine.tmVPl.setEnabled(true);
        mine.tmExpl.setEnabled(true);
        game_.PlaySnd("exp.wav");
        // The score exists only as the opponent's label.
        ui::Label& score = obj().pl[1 - p].scrPly;
        score.setCaption(std::to_string(std::strtoll(score.caption().c_str(), nullptr, 10) + 1));
        me.Alive = kFalse;
    }
    me.Health = static_cast<int16>(health);
    mine.hltP.setCaption(std::to_string(me.Health));
}

// Sixteen frames in the cannon's own sprite, then an empty sprite.
void BattleScreen::explosionTick(int p) {
    Player& me = P[p];
    PlayerObjects& mine = obj().pl[p];
    if (me.ExplFrame >= 16 || me.ExplFrame < 0) {
        me.ExplFrame = 0;
        mine.kavPly.setPicture({});
        mine.tmExpl.setEnabled(false);
        return;
    }
    mine.kavPly.setPicture(pictures().imgExpl[me.ExplFrame]);
    ++me.ExplFrame;
}

void BattleScreen::respawn(int p) {
    Player& me = P[p];
    PlayerObjects& mine = obj().pl[p];
    reseed();
    // One of the sixty heights 1100, 1200, ..., 7000.
    const double y = static_cast<float>(std::floor(rnd() * 60 + 1) * 100 + 1000);
    mine.kavPly.setPicture(pictures().imgSpwSmk);
    mine.kavPly.setTop(y);
    mine.tmVPl.setEnabled(false);
    mine.armP.setTop(y);
    alignMarks(p);
    me.MoveStep = kNormalStep;
    me.AmmoHMG = me.AmmoLas = me.AmmoShG = 0;
    selectWeapon(p, 1);
    mine.tmVP.setEnabled(true);
}

void BattleScreen::completeRespawn(int p) {
    Player& me = P[p];
    PlayerObjects& mine = obj().pl[p];
    mine.kavPly.setPicture(mine.store.picture());
    mine.tmVP.setEnabled(false);
    me.Health = kFullHealth;
    changeHealth(p, 0); // writes "100" into the label
    me.Alive = kTrue;
}

} // namespace battle
