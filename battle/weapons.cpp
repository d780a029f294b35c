// The weapon table: selecting a weapon with its icons and cooldown, the ammunition label,
// the fallback when ammunition runs out, and the rank the computer compares weapons by.
#include "battle/battle_screen.h"

#include <algorithm>
#include <string>

namespace battle {

const Weapon* weaponNumbered(int16 weapon) {
    // Indexed by weapon number - 1.
    static const Weapon kWeapons[4] = {
        {150, 20, 1, nullptr, &BattlePictures::wpnMG, &BattlePictures::ptrMSH},
        {25, 20, 2, &Player::AmmoHMG, &BattlePictures::wpnHMG, &BattlePictures::ptrMSH},
        {1500, 100, 4, &Player::AmmoLas, &BattlePictures::wpnLas, &BattlePictures::ptrLas},
        {750, 65, 3, &Player::AmmoShG, &BattlePictures::wpnShG, &BattlePictures::ptrShG},
    };
    return weapon >= 1 && weapon <= 4 ? &kWeapons[weapon - 1] : nullptr;
}

int16 addAmmo(int16 count, int amount) {
    return static_cast<int16>(std::clamp(count + amount, -32768, 32767));
}

void BattleScreen::selectWeapon(int p, int16 weapon) {
    P[p].Weapon = weapon;
    if (const Weapon* w = weaponNumbered(weapon)) {
        PlayerObjects& o = obj().pl[p];
        // A new interval restarts a running cooldown, counted from now.
        o.tmF.setInterval(w->cooldownMs);
        o.imgW.setPicture(pictures().*w->icon);
        o.imgPt.setPicture(pictures().*w->ammoIcon);
    }
    showAmmo(p);
}

void BattleScreen::showAmmo(int p) {
    const Player& me = P[p];
    if (const Weapon* w = weaponNumbered(me.Weapon))
        obj().pl[p].ptrP.setCaption(w->ammo ? std::to_string(me.*w->ammo) : "***");
}

// Steps down the rank order to the best weaker weapon that still has ammunition.
void BattleScreen::fallBack(int p) {
    const Player& me = P[p];
    switch (me.Weapon) {
    case 2:
        if (me.AmmoHMG < 1)
            selectWeapon(p, 1);
        break;
    case 3:
        if (me.AmmoLas < 1)
            selectWeapon(p, me.AmmoShG > 0 ? 4 : me.AmmoHMG > 0 ? 2 : 1);
        break;
    case 4:
        if (me.AmmoShG < 1)
            selectWeapon(p, me.AmmoHMG > 0 ? 2 : 1);
        break;
    default:
        break;
    }
}

int BattleScreen::weaponRank(int16 weapon) {
    const Weapon* w = weaponNumbered(weapon);
    return w ? w->rank : 0;
}

} // namespace battle
