// The fire operation with its lock and cooldown, and the short-lived marks of a shot.
#include "battle/battle_screen.h"

#include "app/declare.h"

namespace battle {

void BattleScreen::fire(int p) {
    Player& me = P[p];
    if (me.DisableFire != kFalse)
        return;
    BattleObjects& o = obj();
    PlayerObjects& mine = o.pl[p];
    me.DisableFire = kTrue;
    mine.tmF.setEnabled(true);

    switch (me.Weapon) {
    case 1:
    case 2:
        mine.shgP.setPicture(pictures().imgShG);
        o.tmHSh.setEnabled(true);
        game_.PlaySnd("msh.wav");
        break;
    case 3:
        mine.lasPly.setVisible(true);
        mine.tmOst.setEnabled(true);
        game_.PlaySnd("las.wav");
        break;
    case 4:
        game_.PlaySnd("ShG.wav");
        mine.drbP.setPicture(pictures().imgDrb);
        o.tmHDr.setEnabled(true);
        break;
    default:
        break;
    }
    // Every weapon but the machine gun spends a round, and may run dry on it.
    if (const Weapon* w = weaponNumbered(me.Weapon); w && w->ammo) {
        me.*w->ammo = addAmmo(me.*w->ammo, -1);
        showAmmo(p);
        fallBack(p);
    }

    // The bonus is taken first; the hit then counts with the weapon the shooter holds now.
    pickUpBonus(p);
    applyShot(1 - p, kFalse);
}

void BattleScreen::endCooldown(int p) {
    P[p].DisableFire = kFalse;
    obj().pl[p].tmF.setEnabled(false);
}

void BattleScreen::hideSparks() {
    BattleObjects& o = obj();
    for (PlayerObjects& me : o.pl)
        me.shgP.setPicture({});
    o.tmHSh.setEnabled(false);
}

void BattleScreen::hideBursts() {
    BattleObjects& o = obj();
    for (PlayerObjects& me : o.pl)
        me.drbP.setPicture({});
    o.tmHDr.setEnabled(false);
}

// The beam fades through its five colours in 50 ms steps, then goes out.
void BattleScreen::afterglow(int p) {
    Player& me = P[p];
    PlayerObjects& mine = obj().pl[p];
    if (me.LasStep >= 1 && me.LasStep <= 5) {
        mine.lasPly.setColour(me.LasColors[me.LasStep - 1]);
        ++me.LasStep;
        return;
    }
    me.LasStep = 1;
    mine.lasPly.setVisible(false);
    mine.tmOst.setEnabled(false);
}

} // namespace battle
