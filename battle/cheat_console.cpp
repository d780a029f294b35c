// The cheat console hidden behind the Exit button: one typed line switches a player's god
// mode or hands a player a weapon with extra ammunition. Anything else is ignored silently.
#include "app/declare.h"
#include "battle/battle_screen.h"
#include "ui/model/runtime.h"
#include "ui/model/texts.h"

#include <string>

namespace battle {

namespace {

struct GodCommand {
    const char* text;
    int player;
    int16 god;
};
// Tried in this order; the first exact match wins.
const GodCommand kGodCommands[] = {
    {"LFS AD NNEBJS3 YR", 0, kTrue},
    {"TCC YJ OXWMPY5 IYI", 0, kFalse},
    {"DTV WO FSMFHV9 BX", 1, kTrue},
    {"LXT HT JOQYBK1 QZP", 1, kFalse},
};

struct WeaponToken {
    const char* token;
    int16 weapon;
};
const WeaponToken kWeaponTokens[] = {
    {"RAYGN", 3},
    {"BURST", 2},
    {"SPRAY", 4},
    {"RIFLE", 1},
};

// Every command is plain ASCII, so only ASCII letters need upper-casing, and a line holding
// any other character (a Cyrillic letter is two bytes) can match no command at all.
std::string upperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// "PnLOAD###?????": the prefix, three digits and any five characters, nothing more.
bool matchesGive(const std::string& u, const std::string& prefix) {
    return u.size() == 14 && u.compare(0, prefix.size(), prefix) == 0 && isDigit(u[6]) &&
           isDigit(u[7]) && isDigit(u[8]);
}

} // namespace

void BattleScreen::cheatConsole() {
    game_.PlaySnd("sel.wav");
    const int load = loadCount_;
    const std::string typed = runtime().dialogs.inputBox(
        QT_TRANSLATE_NOOP("Drommel", "Ага! Читер!"), QT_TRANSLATE_NOOP("Drommel", "Читы"),
        QT_TRANSLATE_NOOP("Drommel", "Ой! Я сюда случайно попал..."));
    // The box waits in an event loop; should the battle have gone meanwhile, so has the line.
    if (loaded() && loadCount_ == load)
        applyCheat(typed);
}

void BattleScreen::applyCheat(const std::string& typed) {
    const std::string u = upperCase(typed);

    for (const GodCommand& g : kGodCommands)
        if (u == g.text) {
            P[g.player].God = g.god;
            break;
        }

    for (int p = 0; p < 2; ++p) {
        if (!matchesGive(u, p == 0 ? "P1LOAD" : "P2LOAD"))
            continue;
        const std::string token = u.substr(9, 5);
        const int amount = std::stoi(typed.substr(6, 3)); // 000 to 999
        for (const WeaponToken& t : kWeaponTokens) {
            if (token != t.token)
                continue;
            // A dead player is served too; like every ammunition change it stops at 32767.
            if (int16 Player::*ammo = weaponNumbered(t.weapon)->ammo)
                P[p].*ammo = addAmmo(P[p].*ammo, amount);
            selectWeapon(p, t.weapon);
        }
    }
}

} // namespace battle
