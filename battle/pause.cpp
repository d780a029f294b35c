// The pause. The battle stands still where it is: every timer keeps what was left of its
// interval, so the cooldowns, the explosion, the respawn, the falling bonus, the computer
// and the stars go on exactly from there; keys pressed meanwhile are not read, and those
// still held at the resume act from then on. Boxes of the game itself over the battle (a
// message, the cheat box) do not pause it; another program taking the keyboard does.
#include "app/declare.h"
#include "app/main_menu.h"
#include "battle/battle_screen.h"
#include "ui/model/pad_codes.h"
#include "ui/model/texts.h"

#include <string>

namespace battle {

namespace {

constexpr std::int32_t kPauseKey = 0x13; // Pause/Break
constexpr std::int32_t kEscape = 0x1B;
// Put after the battle's title while it is paused.
const char* const kPausedTitle = QT_TRANSLATE_NOOP("Drommel", " — Пауза");

} // namespace

bool BattleScreen::playersKey(std::int32_t key) const {
    // Over the network only this computer's player is at this keyboard.
    if (networked())
        return key == networkOwnKeys_[0] || key == networkOwnKeys_[1] || key == networkOwnKeys_[2];
    const MainMenu& s = game_.frmStart;
    if (key == s.K1U || key == s.K1D || key == s.K1F)
        return true;
    // Against the computer player 2's keys steer nothing.
    return AIType == 0 && (key == s.K2U || key == s.K2D || key == s.K2F);
}

void BattleScreen::pauseOrResume() {
    if (networked()) {
        if (onNetworkPause_)
            onNetworkPause_();
        return;
    }
    if (paused())
        resumeBattle();
    else
        pauseBattle();
}

void BattleScreen::pauseBattle() {
    // Both computers run the battle in step: one side alone cannot stand still.
    if (!visible() || paused() || networked())
        return;
    pause();
    obj().lblPause.setVisible(true);
    setCaption(ui::translated(design().caption.c_str()) + ui::translated(kPausedTitle));
}

void BattleScreen::resumeBattle() {
    if (!paused())
        return;
    obj().lblPause.setVisible(false);
    setCaption(design().caption);
    resume();
}

void BattleScreen::onKeyDown(std::int32_t key) {
    // A player's key keeps its action: Esc bound to fire fires, and Pause/Break and any pad's
    // Start still pause.
    const bool start = ui::pad::isPadCode(key) && ui::pad::controlOf(key) == ui::pad::Start;
    if (key == kPauseKey || start || (key == kEscape && !playersKey(key)))
        pauseOrResume();
}

void BattleScreen::onMouseUp(int, double, double) {
    if (networked()) {
        if (networkPaused_ && onNetworkPause_)
            onNetworkPause_();
        return;
    }
    resumeBattle();
}

void BattleScreen::showNetworkPause(bool paused, const std::string& who) {
    networkPaused_ = paused;
    if (!loaded())
        return;
    obj().lblPause.setVisible(paused);
    setCaption(paused ? ui::translated(design().caption.c_str()) + ui::translated(kPausedTitle) +
                            " (" + ui::translated(who.c_str()) + ")"
                      : design().caption);
}

void BattleScreen::onFocusLost() {
    pauseBattle();
}

} // namespace battle
