#pragma once
// The battle screen "Дроммели: Бой": its screen objects, the battle variables and one
// operation per behaviour of the duel. Nineteen timers drive it; there is no game loop.
//
// The two players are mirror images and share one structure. Index 0 is player 1 (left,
// facing right, green texts), index 1 is player 2 (right, facing left, red texts):
//   kavPly kavPly1/kavPly2   store PL/PR        lasPly lasPly1/2   shgP shgP1/2   drbP drbP1/2
//   armP armP1/2   hltP, imgA hltP1/2, imgA1/2   scrPly scrPly1/2 (this player's points)
//   ptrP, imgPt, imgW ptrP1/2, imgPt1/2, imgW1/2
//   timers tmF, tmOst, tmExpl, tmVPl, tmVP, tmArm  = tmF1/2, tmOst1/2, tmExpl1/2, tmVPl1/2,
//          tmVP1/2, tmArm1/2
//   variables Health, MoveStep, Weapon, AmmoHMG, AmmoLas, AmmoShG, God, LasColors, LasStep,
//          ExplFrame  = the same names ending in 1 or 2
//   public members DisableFire, Alive  = DisableFire1/2, Pl1Alive/Pl2Alive
#include "battle/random.h"
#include "ui/model/controls.h"
#include "ui/model/form.h"
#include "ui/model/picture.h"
#include "ui/model/scene.h"
#include "ui/model/services.h"
#include "ui/model/timer.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class Game;

namespace battle {

using int16 = std::int16_t;
constexpr int16 kTrue = -1;
constexpr int16 kFalse = 0;
constexpr int16 kFullHealth = 100;
constexpr int16 kNormalStep = 45; // twips a cannon moves per step, at set-up and after respawn

// The screen objects of one player, built from their design values.
struct PlayerObjects {
    PlayerObjects(ui::Form& form, int index);
    ui::Sprite kavPly; // the cannon
    ui::Sprite store;  // PL or PR: the cannon picture that a respawn puts back
    ui::Sprite shgP;   // machine-gun spark at the far side
    ui::Sprite drbP;   // shotgun burst at the far side
    ui::Sprite armP;   // shield over the cannon
    ui::Line lasPly;   // beam; its Y2 is the line of fire
    ui::Label scrPly;
    ui::Sprite imgA;
    ui::Label hltP;
    ui::Sprite imgW;
    ui::Label ptrP;
    ui::Sprite imgPt;
    ui::Timer tmF, tmOst, tmExpl, tmVPl, tmVP, tmArm;
};

// The pictures the battle copies into its sprites; loaded once per run and shared.
struct BattlePictures {
    BattlePictures() = default; // all none; tests fill in their own
    explicit BattlePictures(ui::Runtime& rt);
    std::array<ui::Picture, 16> imgExpl;
    ui::Picture imgSpwSmk, imgShG, imgDrb;
    ui::Picture wpnMG, wpnHMG, wpnLas, wpnShG;
    ui::Picture ptrMSH, ptrLas, ptrShG;
    std::array<ui::Picture, 7> bon;
    std::array<ui::Picture, 2> arm;
    ui::Picture cannonRight, cannonLeft; // design pictures of kavPly1, kavPly2
    ui::Picture shipRight, shipLeft;     // design pictures of PL, PR
    ui::Picture cross;
};

struct BattleObjects {
    explicit BattleObjects(ui::Form& form);
    std::array<PlayerObjects, 2> pl;
    ui::Sprite imgBon;  // the falling bonus, stretched
    ui::Label lblPause; // "Пауза" over the battle while it is paused; made last, painted on top
    ui::RoundButton Bck;
    ui::Timer tmKbd, tmHSh, tmHDr, tmAI, tmBon, tmPad, tmStrs;
};

// The variables of one player. They belong to the screen and outlive unloading.
struct Player {
    // Public members, set by the mode screens before every battle.
    int16 DisableFire = kFalse; // fire lock: set from a shot until the cooldown ends
    int16 Alive = kFalse;       // in play: not exploding, gone or reappearing
    // Set by every set-up.
    int16 Health = kFullHealth;
    int16 MoveStep = kNormalStep;
    int16 Weapon = 1;
    int16 God = kFalse;
    std::array<ui::Colour, 5> LasColors{};
    int16 LasStep = 1;
    // Kept from one battle to the next within a run.
    int16 AmmoHMG = 0, AmmoLas = 0, AmmoShG = 0;
    int16 ExplFrame = 0;
};

// What sets the four weapons apart.
struct Weapon {
    int cooldownMs;      // the interval of the fire timer
    int16 damage;        // health a hit takes
    int rank;            // strength: machine gun 1, heavy 2, shotgun 3, laser 4
    int16 Player::*ammo; // its ammunition count; none for the machine gun
    ui::Picture BattlePictures::*icon, BattlePictures::*ammoIcon;
};
// The weapon with this number (1 machine gun, 2 heavy machine gun, 3 laser, 4 shotgun);
// none for any other number.
const Weapon* weaponNumbered(int16 weapon);

// One star of the backdrop: where it stands, in twips (0, 0 until first placed).
struct Star {
    float StarX = 0;
    float StarY = 0;
};
constexpr int kStarCount = 500;

// An ammunition count changed by `amount`; it stops at the ends of its 16-bit range
// (a pile of bonuses ends at 32767) instead of wrapping round.
int16 addAmmo(int16 count, int amount);

class BattleScreen : public ui::FormOf<BattleObjects> {
public:
    explicit BattleScreen(Game& game);

    std::array<Player, 2> P; // P[0] is player 1
    int16 AIType = 0;        // 0: player 2 is a person; 1..3: the computer's level
    int16 BonusKind = -1;    // the falling bonus, -1 when none falls
    int16 AIMode = 0;        // the computer's goal: 0 chase, 1 bonus, 2 flee; kept between battles

    // The draws of the battle; tests replace it.
    void setRandom(std::unique_ptr<Random> r) { random_ = std::move(r); }

    // A battle whose two cannons are played on two computers: the keys come from both of them
    // (`keys` answers for the six keys of the settings members), the stars draw from a
    // generator of their own (they are each player's own and must leave the shared draws
    // alone), and there is no cheat console and no pause of one side alone. `onExit` runs
    // when this side leaves by its Exit button. Set before the battle is shown; a battle at
    // one computer again after setLocal().
    // `ownKeys`: the keys this computer's player steers and fires with (up, down, fire).
    void setNetworked(ui::KeyState& keys, std::unique_ptr<Random> starRandom,
                      std::function<void()> onExit, std::function<void()> onPauseKey = {},
                      std::array<std::int32_t, 3> ownKeys = {});
    // Over the network a pause key asks both computers (onPauseKey), and the pause is shown
    // here when both have agreed on its frame; `who` goes into the title.
    void showNetworkPause(bool paused, const std::string& who);
    bool networkPaused() const { return networkPaused_; }
    void setLocal();
    bool networked() const { return networkKeys_ != nullptr; }
    // The state of the shared draws, for comparing two battles.
    const Random& random() const { return *random_; }
    BattlePictures& pictures();
    // Replaces the pictures; takes effect for objects built from then on and for every copy.
    void setPictures(std::unique_ptr<BattlePictures> p) { pictures_ = std::move(p); }

    // Centre line of a player's cannon: Top + half its Height rounded half to even.
    double centreLine(int p);
    // Puts a sprite's centre on a player's centre line.
    void centreOn(ui::Sprite& sprite, int p);
    // Puts the beam (the line of fire), the spark and the burst level with the cannon.
    void alignMarks(int p);

    // Controls and movement.
    void pollKeys();
    void stepUp(int p);
    void stepDown(int p);

    // Firing and its marks.
    void fire(int p);
    void endCooldown(int p);
    void hideSparks();
    void hideBursts();
    void afterglow(int p);

    // Hits and damage. `shooter` aims at the other player; the tolerance may be rewritten.
    bool aimTest(int shooter, int16& tolerance);
    void applyShot(int target, int16 deadly);

    // Health, explosion, respawn.
    void changeHealth(int p, int16 amount);
    void explosionTick(int p);
    void respawn(int p);
    void completeRespawn(int p);

    // Bonuses and shields.
    bool bonusInLine(int p);
    void spawnBonus();
    void dropBonus();
    void pickUpBonus(int p);
    void flickerShield(int p);

    // Weapons.
    void selectWeapon(int p, int16 weapon);
    void showAmmo(int p);
    void fallBack(int p);
    static int weaponRank(int16 weapon);

    // The computer opponent's decision on each tick of tmAI, when it drives player 2.
    void computerTurn();

    // Leaves the battle for the main menu.
    void exitBattle();

    // The pause: every battle timer stands still (the computer's too) and keeps what was left
    // of its interval, no key is read, and "Пауза" shows over the battle and in the title.
    // Pause/Break pauses and resumes, Esc too unless it is a key of a player in this battle;
    // a click on the battle resumes; turning to another program pauses.
    void pauseOrResume(); // what a pause key does
    void pauseBattle();
    void resumeBattle();
    // A key that one of the players of this battle steers or fires with.
    bool playersKey(std::int32_t key) const;

    // The star field. Stars are numbered 1 to 500; Stars[0] is star 1.
    std::array<Star, kStarCount> Stars{};
    int16 StarIndex = 1; // the star the next tick moves
    void resetStars();
    void scatterStars();
    // False when the battle went away while pending events ran: nothing is left to paint.
    bool moveStar(int16 star);
    void starTick();

    // The cheat console behind the Exit button, and the one line it applies.
    void cheatConsole();
    void applyCheat(const std::string& typed);

protected:
    void onLoad() override;
    void onActivate() override;
    void onKeyDown(std::int32_t key) override;
    void onMouseUp(int button, double x, double y) override;
    void onFocusLost() override;

private:
    // Lets pending events run; false when the battle was unloaded (or loaded anew) meanwhile.
    bool letEventsRun();
    void paintPixel(double x, double y, ui::Colour c);
    int loadCount_ = 0;
    void reseed();
    double rnd();
    Random& starRandom() { return starRandom_ ? *starRandom_ : *random_; }
    ui::KeyState& keys();
    Game& game_;
    std::unique_ptr<Random> random_;
    ui::KeyState* networkKeys_ = nullptr;
    std::unique_ptr<Random> starRandom_;
    std::function<void()> onNetworkExit_, onNetworkPause_;
    bool networkPaused_ = false;
    std::array<std::int32_t, 3> networkOwnKeys_{};
    std::unique_ptr<BattlePictures> pictures_;
};

} // namespace battle
