// The computer at the right-hand cannon. Every 50 ms it looks at the screen and the battle
// variables and acts only through what a person at player 2's keys has: step up, step down
// and fire.
#include "battle/battle_screen.h"

#include <algorithm>
#include <cmath>

namespace battle {

namespace {

constexpr int kComputer = 1; // the computer plays player 2
constexpr int kHuman = 0;
constexpr int16 kNoBonus = -1;
constexpr int kAimPerLevel = 60; // twips of aim tolerance per level

// The movement goals.
constexpr int16 kChase = 0;
constexpr int16 kGoToBonus = 1;
constexpr int16 kFlee = 2;

// The skull and the slow-down, which only hurt the taker.
bool harmful(int16 kind) {
    return kind == 1 || kind == 3;
}

// The geometry is read as the single-precision reals the screen objects hold.
float topOf(const ui::Sprite& s) {
    return static_cast<float>(s.top());
}

} // namespace

void BattleScreen::computerTurn() {
    if (P[kComputer].Alive == kFalse)
        return;
    BattleObjects& o = obj();
    const ui::Sprite& me = o.pl[kComputer].kavPly;
    const ui::Sprite& enemy = o.pl[kHuman].kavPly;

    // Aimed fire: the higher the level, the rougher the aim it is content with.
    int16 tolerance = static_cast<int16>(std::clamp(AIType * kAimPerLevel, -32768, 32767));
    if (aimTest(kComputer, tolerance) && P[kHuman].Alive != kFalse)
        fire(kComputer);

    // The odds are weighed after the bonus shot, which may have armed the computer anew.
    auto enemyRank = [this] { return weaponRank(P[kHuman].Weapon); };
    auto myRank = [this] { return weaponRank(P[kComputer].Weapon); };
    auto distance = [this] {
        return std::fabs(static_cast<float>(centreLine(kHuman)) -
                         static_cast<float>(centreLine(kComputer)));
    };
    switch (AIType) {
    case 2:
        if (bonusInLine(kComputer) && BonusKind != kNoBonus)
            fire(kComputer);
        // Once it flees it keeps fleeing while the enemy stays better armed, however far.
        if (enemyRank() <= myRank())
            AIMode = kChase;
        else if (distance() < 1000)
            AIMode = kFlee;
        break;
    case 3:
        if (bonusInLine(kComputer) && BonusKind != kNoBonus && !harmful(BonusKind))
            fire(kComputer);
        if (enemyRank() > myRank() + 1 && distance() < 500)
            AIMode = kFlee;
        else if (BonusKind == kNoBonus || harmful(BonusKind))
            AIMode = kChase;
        else if (BonusKind == 0 && P[kComputer].Health < kFullHealth)
            AIMode = kGoToBonus;
        else if (BonusKind >= 4 && BonusKind <= 6) // ammunition
            AIMode = kGoToBonus;
        else if (P[kHuman].Alive == kFalse)
            AIMode = kGoToBonus;
        else
            AIMode = std::fabs(topOf(me) - topOf(o.imgBon)) > std::fabs(topOf(me) - topOf(enemy))
                         ? kChase
                         : kGoToBonus;
        break;
    default: // level 1 keeps whatever goal it finds
        break;
    }

    // Tops, not centres; each comparison looks again, so a step may be undone at once.
    const ui::Sprite& target = AIMode == kGoToBonus ? o.imgBon : enemy;
    switch (AIMode) {
    case kChase:
    case kGoToBonus:
        if (topOf(me) > topOf(target))
            stepUp(kComputer);
        if (topOf(me) < topOf(target))
            stepDown(kComputer);
        break;
    case kFlee:
        if (topOf(me) > topOf(enemy))
            stepDown(kComputer);
        if (topOf(me) < topOf(enemy))
            stepUp(kComputer);
        break;
    default:
        break;
    }
}

} // namespace battle
