// Whether a line of fire hits the other cannon, and what the hit costs it.
#include "battle/battle_screen.h"

#include "app/declare.h"

namespace battle {

bool BattleScreen::aimTest(int shooter, int16& tolerance) {
    BattleObjects& o = obj();
    const ui::Sprite& target = o.pl[1 - shooter].kavPly;
    const int16 half = static_cast<int16>(ui::roundHalfEven(target.height()) / 2);
    if (half < tolerance || tolerance == 0)
        tolerance = half;
    const double centre = centreLine(1 - shooter);
    const float y = static_cast<float>(o.pl[shooter].lasPly.y2());
    const float low = static_cast<float>(centre - tolerance);
    const float high = static_cast<float>(centre + tolerance);
    return low < y && high > y;
}

void BattleScreen::applyShot(int target, int16 deadly) {
    const Player& victim = P[target];
    if (victim.Alive == kFalse || victim.God != kFalse)
        return;
    int16 damage = 100;
    if (deadly == kFalse) {
        int16 tolerance = 0;
        if (!aimTest(1 - target, tolerance))
            return;
        PlayerObjects& o = obj().pl[target];
        if (o.armP.visible()) {
            // The shield swallows this one hit.
            o.armP.setVisible(false);
            o.tmArm.setEnabled(false);
            game_.PlaySnd("shl.wav");
            return;
        }
        const Weapon* weapon = weaponNumbered(P[1 - target].Weapon);
        if (!weapon)
            return; // no known weapon, no harm
        damage = weapon->damage;
    }
    changeHealth(target, static_cast<int16>(-damage));
}

} // namespace battle
