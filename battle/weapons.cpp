// The weapon table: selecting a weapon with its icons and cooldown, the ammunition label,
// the fallback when ammunition runs out, and the rank the computer compares weapons by.
#include "battle/battle_screen.h"

#include <algorithm>
#include <string>

namespace battle {

namespace {

struct WeaponLook {
    int cooldownMs;
    ui::Picture BattlePictures::*icon;
    ui::Picture BattlePictures::*ammoIcon;
};

// Indexed by weapon number - 1.
const WeaponLook kWeapons[4] = {
    {150, &BattlePictures::wpnMG, &BattlePictures::ptrMSH},
    {25, &BattlePictures::wpnHMG, &BattlePictures::ptrMSH},
    {1500, &BattlePictures::wpnLas, &BattlePictures::ptrLas},
    {750, &BattlePictures::wpnShG, &BattlePictures::ptrShG},
};

} // namespace

int16 addAmmo(int16 count, int amount) {
    return static_cast<int16>(std::clamp(count + amount, -32768, 32767));
}

void BattleScreen::selectWeapon(int p, int16 weapon) {
    P[p].Weapon = weapon;
    if (weapon >= 1 && weapon <= 4) {
        const WeaponLook& look = kWeapons[weapon - 1];
        PlayerObjects& o = obj().pl[p];
        // A new interval restarts a running cooldown, counted from now.
        o.tmF.setInterval(look.cooldownMs);
        o.imgW.setPicture(pictures().*look.icon);
        o.imgPt.setPicture(pictures().*look.ammoIcon);
    }
    showAmmo(p);
}

void BattleScreen::showAmmo(int p) {
    const Player& me = P[p];
    ui::Label& label = obj().pl[p].ptrP;
    switch (me.Weapon) {
    case 1:
        label.setCaption("***");
        break;
    case 2:
        label.setCaption(std::to_string(me.AmmoHMG));
        break;
    case 3:
        label.setCaption(std::to_string(me.AmmoLas));
        break;
    case 4:
        label.setCaption(std::to_string(me.AmmoShG));
        break;
    default:
        break;
    }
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
    switch (weapon) {
    case 1:
        return 1;
    case 2:
        return 2;
    case 3:
        return 4;
    case 4:
        return 3;
    default:
        return 0;
    }
}

} // namespace battle
