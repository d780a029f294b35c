// The cheat console hidden behind the Exit button: one typed line switches a player's god
// mode or hands a player a weapon with extra ammunition. Anything else is ignored silently.
#include "app/declare.h"
#include "battle/battle_screen.h"
#include "ui/runtime.h"

#include <string>
#include <vector>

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

// The typed line split into characters (UTF-8 sequences), so that a Cyrillic letter counts
// as one character like any other. Every command is plain ASCII, so only ASCII letters need
// upper-casing: no other character can ever be part of a match.
std::vector<std::string> upperCharacters(const std::string& text) {
    std::vector<std::string> chars;
    for (unsigned char byte : text) {
        const bool continuation = (byte & 0xC0) == 0x80;
        if (continuation && !chars.empty())
            chars.back() += static_cast<char>(byte);
        else
            chars.emplace_back(1, byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 32)
                                                              : static_cast<char>(byte));
    }
    return chars;
}

bool isDigit(const std::string& c) {
    return c.size() == 1 && c[0] >= '0' && c[0] <= '9';
}

// "PnLOAD###?????": the prefix, three digits and any five characters, nothing more.
bool matchesGive(const std::vector<std::string>& u, const std::string& prefix) {
    if (u.size() != 14)
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (u[i] != std::string(1, prefix[i]))
            return false;
    return isDigit(u[6]) && isDigit(u[7]) && isDigit(u[8]);
}

} // namespace

void BattleScreen::cheatConsole() {
    game_.PlaySnd("sel.wav");
    const int load = loadCount_;
    const std::string typed =
        runtime().dialogs.inputBox("Ага! Читер!", "Читы", "Ой! Я сюда случайно попал...");
    // The box waits in an event loop; should the battle have gone meanwhile, so has the line.
    if (loaded() && loadCount_ == load)
        applyCheat(typed);
}

void BattleScreen::applyCheat(const std::string& typed) {
    const std::vector<std::string> u = upperCharacters(typed);
    std::string upper;
    for (const std::string& c : u)
        upper += c;

    for (const GodCommand& g : kGodCommands)
        if (upper == g.text) {
            P[g.player].God = g.god;
            break;
        }

    for (int p = 0; p < 2; ++p) {
        if (!matchesGive(u, p == 0 ? "P1LOAD" : "P2LOAD"))
            continue;
        std::string token;
        for (int i = 9; i < 14; ++i)
            token += u[i];
        const int amount = std::stoi(u[6] + u[7] + u[8]); // 000 to 999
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
