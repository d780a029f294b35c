// The star field: 500 single-pixel stars on the black background, scattered when the battle
// becomes active (as the setting says then), then one star at a time jumping to a new place
// on every tick of tmStrs.
// Pending events run between the steps of a move, so the battle never stalls while the
// whole field is scattered.
#include "app/declare.h"
#include "app/main_menu.h"
#include "battle/battle_screen.h"
#include "ui/model/runtime.h"

#include <cmath>

namespace battle {

namespace {

constexpr double kFieldWidth = 12000; // twips
constexpr double kFieldHeight = 9000; // twips
constexpr ui::Colour kBlack = ui::RGB(0, 0, 0);

} // namespace

void BattleScreen::resetStars() {
    // tmStrs runs exactly while the field is on; enabling it again does not restart it.
    const bool on = game_.frmStart.StarON == 1;
    obj().tmStrs.setEnabled(on);
    if (!on)
        return; // no star is drawn in this battle
    StarIndex = 1;
    Stars.fill(Star{});
}

void BattleScreen::onActivate() {
    // A battle loaded ahead by the level screen waited behind the menus, where the setting
    // may have been changed: the field follows the setting in force now.
    const bool on = game_.frmStart.StarON == 1;
    if (on != obj().tmStrs.enabled())
        resetStars();
    if (on)
        scatterStars();
}

void BattleScreen::scatterStars() {
    starRandom().reseed(runtime().system.clockMs());
    for (int16 star = 1; star <= kStarCount; ++star)
        if (!letEventsRun() || !moveStar(star))
            return;
}

bool BattleScreen::moveStar(int16 star) {
    Star& s = Stars[star - 1];
    if (!letEventsRun())
        return false;
    // Erasing paints black over whatever that pixel shows, another star included.
    paintPixel(s.StarX, s.StarY, kBlack);
    if (!letEventsRun())
        return false;
    s.StarX = static_cast<float>(std::floor(starRandom().rnd() * kFieldWidth));
    if (!letEventsRun())
        return false;
    s.StarY = static_cast<float>(std::floor(starRandom().rnd() * kFieldHeight));
    if (!letEventsRun())
        return false;
    // From pure blue (0) to nearly white (254): never red or green 255.
    const int c = static_cast<int>(std::floor(starRandom().rnd() * 255));
    if (!letEventsRun())
        return false;
    paintPixel(s.StarX, s.StarY, ui::RGB(c, c, 255));
    return letEventsRun();
}

void BattleScreen::starTick() {
    // The star leaves its old place and shows in the new one in the same frame, not in two.
    const int load = loadCount_;
    if (ui::FormWindow* w = window())
        w->holdPixels();
    const bool moved = moveStar(StarIndex);
    if (loaded() && loadCount_ == load)
        if (ui::FormWindow* w = window())
            w->releasePixels();
    if (moved)
        StarIndex = StarIndex == kStarCount ? 1 : StarIndex + 1;
}

bool BattleScreen::letEventsRun() {
    const int load = loadCount_;
    runtime().system.doEvents();
    return loaded() && loadCount_ == load;
}

void BattleScreen::paintPixel(double x, double y, ui::Colour c) {
    if (ui::FormWindow* w = window())
        w->setPixel(x, y, c);
}

} // namespace battle
