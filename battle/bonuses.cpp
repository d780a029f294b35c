// The bonuses falling down the middle column, taken by shooting them, and the shields.
#include "battle/battle_screen.h"

#include "app/declare.h"
#include "app/main_menu.h"

#include <algorithm>
#include <cmath>

namespace battle {

namespace {

constexpr int16 kNoBonus = -1;
constexpr int kBonusKinds = 7;
constexpr double kFallStep = 60; // twips per tick of the fall

} // namespace

bool BattleScreen::bonusInLine(int p) {
    BattleObjects& o = obj();
    const double y = o.pl[p].lasPly.y2();
    return o.imgBon.top() < y && y < o.imgBon.top() + o.imgBon.height();
}

void BattleScreen::spawnBonus() {
    const MainMenu& s = game_.frmStart;
    if (s.Bonus != 1)
        return;
    BattleObjects& o = obj();
    reseed();
    // A damaged delay setting must neither stop the bonuses nor overflow the timer.
    const double wait = std::floor(rnd() * s.BFreq * 3000 + 1000);
    o.tmBon.setInterval(static_cast<int>(std::clamp(wait, 1.0, 65535.0)));
    const int kind = std::clamp(static_cast<int>(std::floor(rnd() * kBonusKinds)), 0, 6);
    o.imgBon.setVisible(true);
    o.imgBon.setPicture(pictures().bon[kind]);
    BonusKind = static_cast<int16>(kind);
    o.tmPad.setEnabled(true);
    o.tmBon.setEnabled(false);
}

void BattleScreen::dropBonus() {
    BattleObjects& o = obj();
    const double floor = o.Bck.rect().top - o.imgBon.height();
    if (floor >= o.imgBon.top()) {
        o.imgBon.setTop(o.imgBon.top() + kFallStep);
        return;
    }
    o.imgBon.setVisible(false);
    o.tmPad.setEnabled(false);
    BonusKind = kNoBonus;
    o.imgBon.setTop(0);
    o.tmBon.setEnabled(true);
}

void BattleScreen::pickUpBonus(int p) {
    if (!bonusInLine(p) || BonusKind == kNoBonus)
        return;
    BattleObjects& o = obj();
    Player& me = P[p];
    o.tmPad.setEnabled(false);
    o.tmBon.setEnabled(true);
    o.imgBon.setVisible(false);
    o.imgBon.setTop(0);
    game_.PlaySnd("prz.wav");
    switch (BonusKind) {
    case 0: // health
        reseed();
        changeHealth(p, static_cast<int16>(std::floor(rnd() * 65 + 10)));
        break;
    case 1: // skull: the taker is destroyed, unless invulnerable
        applyShot(p, kTrue);
        break;
    case 2: // faster
        if (me.MoveStep < 90)
            me.MoveStep += 15;
        break;
    case 3: // slower
        if (me.MoveStep > 0)
            me.MoveStep -= 15;
        break;
    case 4:
        me.AmmoLas = addAmmo(me.AmmoLas, 5);
        selectWeapon(p, 3);
        break;
    case 5:
        me.AmmoHMG = addAmmo(me.AmmoHMG, 20);
        selectWeapon(p, 2);
        break;
    case 6:
        me.AmmoShG = addAmmo(me.AmmoShG, 10);
        selectWeapon(p, 4);
        break;
    default:
        break;
    }
    BonusKind = kNoBonus;
}

// A shown shield alternates between its two frames.
void BattleScreen::flickerShield(int p) {
    const BattlePictures& pics = pictures();
    ui::Sprite& shield = obj().pl[p].armP;
    shield.setPicture(shield.picture() == pics.arm[0] ? pics.arm[1] : pics.arm[0]);
}

} // namespace battle
