/*
 * Builds the battle screen from two sets of player objects, the shared bonus, pause and exit
 * objects, and the timers that drive play. The player objects are laid out from a per-player
 * design table. Pictures are loaded once, on first request, and shared through pictures(); player
 * objects reach them by casting their form, so they must be built on a BattleScreen. Each load
 * resets the players' per-battle values, lines up beams and marks on the cannons, restarts the
 * stars and binds every timer to its handler. Key input comes from the runtime unless setNetworked
 * has put a network key state in its place, until setLocal.
 */
#include "battle/battle_screen.h"

#include "app/declare.h"
#include "app/main_menu.h"
#include "ui/model/runtime.h"
#include "ui/model/texts.h"

#include <string>

namespace battle {

namespace {

using ui::RGB;

const ui::Font kScoreFont{"Tahoma", 36};
const ui::Font kStatusFont{"Comic Sans MS", 20.25};
// "Пауза" in the scores' font across the middle of the screen, over the bonus column, in a
// white that no star has (a star's red and green stay below 255).
constexpr ui::TwipRect kPauseRect{3555, 3945, 4800, 735};
constexpr ui::Colour kPauseColour = ui::RGB(255, 255, 255);

// Design values that differ between the two players; index 0 is player 1.
struct PlayerDesign {
    // Rectangles are left, top, width and height, in twips.
    ui::TwipRect cannon, store, spark, burst, shield, score, cross, health, weapon, ammo, ammoIcon;
    // The beam is a horizontal line from beamFrom to beamTo at height beamY; alignMarks then moves
    // its height onto the cannon's centre line.
    double beamFrom, beamTo, beamY;
    ui::Colour beam, scoreColour, statusColour;
};

// Player 1 sits top left and fires rightwards from 720 to 10680. Player 2 sits bottom right and
// fires leftwards from 10560 to 720, each beam ending near the other's column.
const PlayerDesign kDesign[2] = {
    {.cannon = {240, 1005, 480, 480},
     .store = {4800, 4800, 480, 480},
     .spark = {10560, 1150, 135, 135},
     .burst = {10560, 1080, 180, 180},
     .shield = {200, 1000, 480, 480},
     .score = {1200, 120, 1575, 735},
     .cross = {2280, 8040, 300, 300},
     .health = {2640, 7875, 735, 495},
     .weapon = {3480, 8040, 360, 285},
     .ammo = {3960, 7875, 735, 495},
     .ammoIcon = {4800, 8040, 300, 300},
     .beamFrom = 720,
     .beamTo = 10680,
     .beamY = 1230,
     .beam = RGB(0, 255, 255),
     .scoreColour = RGB(0, 128, 0),
     .statusColour = RGB(0, 192, 0)},
    {.cannon = {10680, 7005, 480, 480},
     .store = {5400, 4800, 480, 480},
     .spark = {720, 7160, 135, 135},
     .burst = {720, 7080, 135, 255},
     .shield = {10730, 7005, 480, 480},
     .score = {9240, 120, 1575, 735},
     .cross = {6960, 8040, 300, 300},
     .health = {7320, 7875, 855, 495},
     .weapon = {8160, 8040, 360, 285},
     .ammo = {8640, 7875, 735, 495},
     .ammoIcon = {9480, 8040, 300, 300},
     .beamFrom = 10560,
     .beamTo = 720,
     .beamY = 7220,
     .beam = RGB(255, 0, 0),
     .scoreColour = RGB(192, 64, 0),
     .statusColour = RGB(192, 0, 0)},
};

// The afterglow of each player's beam, from light to dark.
const std::array<ui::Colour, 5> kAfterglow[2] = {
    {RGB(128, 255, 255), RGB(0, 255, 255), RGB(0, 192, 192), RGB(0, 128, 128), RGB(0, 64, 64)},
    {RGB(255, 128, 128), RGB(255, 0, 0), RGB(192, 0, 0), RGB(128, 0, 0), RGB(64, 0, 0)},
};

// Valid only for the BattleScreen's own form, which is the form that builds the player objects.
BattlePictures& picturesOf(ui::Form& form) {
    return static_cast<BattleScreen&>(form).pictures();
}

// Framed like the menu screens, but black, without a backdrop and with its own icon.
ui::FormDesign battleDesign() {
    ui::FormDesign d;
    d.caption = QT_TRANSLATE_NOOP("Drommel", "Дроммели: Бой");
    d.back = RGB(0, 0, 0);
    d.icon = "battle_icon.png";
    return d;
}

} // namespace

// Player 1 gets the right-facing cannon and ship pictures, and player 2 the left-facing ones. Both
// status texts start at 100 health and *** ammo.
PlayerObjects::PlayerObjects(ui::Form& f, int i)
    : kavPly(f.scene(), kDesign[i].cannon,
             i == 0 ? picturesOf(f).cannonRight : picturesOf(f).cannonLeft),
      store(f.scene(), kDesign[i].store, i == 0 ? picturesOf(f).shipRight : picturesOf(f).shipLeft,
            false),
      shgP(f.scene(), kDesign[i].spark), drbP(f.scene(), kDesign[i].burst),
      armP(f.scene(), kDesign[i].shield, {}, false),
      lasPly(f.scene(), kDesign[i].beamFrom, kDesign[i].beamY, kDesign[i].beamTo, kDesign[i].beamY,
             kDesign[i].beam, false),
      scrPly(f.scene(), kDesign[i].score, "0", kScoreFont, kDesign[i].scoreColour,
             ui::Align::Centre),
      imgA(f.scene(), kDesign[i].cross, picturesOf(f).cross),
      hltP(f.scene(), kDesign[i].health, "100", kStatusFont, kDesign[i].statusColour),
      imgW(f.scene(), kDesign[i].weapon, picturesOf(f).wpnMG),
      ptrP(f.scene(), kDesign[i].ammo, "***", kStatusFont, kDesign[i].statusColour),
      imgPt(f.scene(), kDesign[i].ammoIcon, picturesOf(f).ptrMSH), tmF(f.scheduler(), 150, false),
      tmOst(f.scheduler(), 50, false), tmExpl(f.scheduler(), 50, false),
      tmVPl(f.scheduler(), 3000, false), tmVP(f.scheduler(), 50, false),
      tmArm(f.scheduler(), 50, false) {}

// tmAI is built with false and is switched on by the computer-opponent start. The pause label
// exists from the start but is hidden right away.
BattleObjects::BattleObjects(ui::Form& f)
    : pl{{PlayerObjects(f, 0), PlayerObjects(f, 1)}},
      imgBon(f.scene(), {5400, 0, 300, 300}, {}, true, true),
      lblPause(f.scene(), kPauseRect, QT_TRANSLATE_NOOP("Drommel", "Пауза"), kScoreFont,
               kPauseColour, ui::Align::Centre),
      Bck(f.controls(), "Bck", {5400, 7920, 1215, 495}, "Exit"), tmKbd(f.scheduler(), 50, true),
      tmHSh(f.scheduler(), 150, false), tmHDr(f.scheduler(), 150, true),
      tmAI(f.scheduler(), 50, false), tmBon(f.scheduler(), 10000, true),
      tmPad(f.scheduler(), 50, false), tmStrs(f.scheduler(), 300, true) {
    lblPause.setVisible(false);
}

BattlePictures::BattlePictures(ui::Runtime& rt) {
    // Frame numbers below 10 get a leading zero: frame 7 is expl07.png, and frame 12 is
    // expl12.png.
    for (int i = 0; i < 16; ++i)
        imgExpl[i] = rt.asset((i < 10 ? "expl0" : "expl") + std::to_string(i) + ".png");
    imgSpwSmk = rt.asset("smoke.png");
    imgShG = rt.asset("spark.png");
    imgDrb = rt.asset("burst.png");
    wpnMG = rt.asset("wpnMG.png");
    wpnHMG = rt.asset("wpnHMG.png");
    wpnLas = rt.asset("wpnLas.png");
    wpnShG = rt.asset("wpnShG.png");
    ptrMSH = rt.asset("ptrMSH.png");
    ptrLas = rt.asset("ptrLas.png");
    ptrShG = rt.asset("ptrShG.png");
    for (int i = 0; i < 7; ++i)
        bon[i] = rt.asset("bon" + std::to_string(i) + ".png");
    for (int i = 0; i < 2; ++i)
        arm[i] = rt.asset("arm" + std::to_string(i) + ".png");
    cannonRight = rt.asset("kavPly1.png");
    cannonLeft = rt.asset("kavPly2.png");
    shipRight = rt.asset("PL.png");
    shipLeft = rt.asset("PR.png");
    cross = rt.asset("cross.png");
}

BattleScreen::BattleScreen(Game& game)
    : FormOf(game.rt, battleDesign()), game_(game), random_(std::make_unique<Random>()) {}

BattlePictures& BattleScreen::pictures() {
    // First use may come from another screen, as the network screen's default cannon does, without
    // loading the battle.
    if (!pictures_)
        pictures_ = std::make_unique<BattlePictures>(runtime());
    return *pictures_;
}

double BattleScreen::centreLine(int p) {
    const ui::Sprite& cannon = obj().pl[p].kavPly;
    // A player's cannon's centre line is its top plus half its rounded height: a cannon at top
    // 1005 that is 480 high gives 1245.
    return cannon.top() + ui::roundHalfEven(cannon.height()) / 2;
}

void BattleScreen::centreOn(ui::Sprite& sprite, int p) {
    // Puts the sprite's own centre on that line: player 1's 180-high burst gets top 1245 - 90 =
    // 1155.
    sprite.setTop(centreLine(p) - ui::roundHalfEven(sprite.height()) / 2);
}

void BattleScreen::alignMarks(int p) {
    PlayerObjects& me = obj().pl[p];
    me.lasPly.setY1(centreLine(p));
    me.lasPly.setY2(centreLine(p));
    centreOn(me.shgP, p);
    centreOn(me.drbP, p);
}

void BattleScreen::reseed() {
    // Seeds the battle's generator from the system clock in milliseconds.
    random_->reseed(runtime().system.clockMs());
}

double BattleScreen::rnd() {
    return random_->rnd();
}

ui::KeyState& BattleScreen::keys() {
    return networkKeys_ ? *networkKeys_ : runtime().keys;
}

void BattleScreen::setNetworked(ui::KeyState& keys, std::unique_ptr<Random> starRandom,
                                std::function<void()> onExit, std::function<void()> onPauseKey,
                                std::array<std::int32_t, 3> ownKeys) {
    // Only a pointer is kept, so the key state must outlive the networked battle or be replaced by
    // setLocal first.
    networkKeys_ = &keys;
    networkOwnKeys_ = ownKeys;
    starRandom_ = std::move(starRandom);
    onNetworkExit_ = std::move(onExit);
    onNetworkPause_ = std::move(onPauseKey);
    // A new networked battle always starts unpaused.
    networkPaused_ = false;
}

void BattleScreen::setLocal() {
    // Clears every network hook, so a later local battle reads the runtime's keys and exits
    // without calling out; networkOwnKeys_ is left as it was.
    networkKeys_ = nullptr;
    starRandom_.reset();
    onNetworkExit_ = nullptr;
    onNetworkPause_ = nullptr;
    networkPaused_ = false;
}

void BattleScreen::onLoad() {
    BattleObjects& o = obj();
    // Reset on every load, so nothing carries over from an earlier battle: bonus kind, beam
    // colours, step sizes, weapon 1, full health and no god mode.
    BonusKind = -1;
    for (int p = 0; p < 2; ++p) {
        Player& s = P[p];
        s.LasColors = kAfterglow[p];
        s.MoveStep = kNormalStep;
        s.LasStep = 1;
        s.Weapon = 1;
        s.Health = kFullHealth;
        s.God = kFalse;
    }
    // Marks are aligned after the reset and before any timer can tick, using the cannons' current
    // positions.
    for (int p = 0; p < 2; ++p)
        alignMarks(p);
    // loadCount_ counts the battle's loads and is raised before resetStars runs.
    ++loadCount_;
    resetStars();

    // Handlers are bound on every load. Player lambdas capture p by value, so each timer works on
    // its own side.
    o.tmKbd.onTick([this] { pollKeys(); });
    o.tmHSh.onTick([this] { hideSparks(); });
    o.tmHDr.onTick([this] { hideBursts(); });
    o.tmAI.onTick([this] { computerTurn(); });
    o.tmBon.onTick([this] { spawnBonus(); });
    o.tmPad.onTick([this] { dropBonus(); });
    o.tmStrs.onTick([this] { starTick(); });
    for (int p = 0; p < 2; ++p) {
        PlayerObjects& me = o.pl[p];
        me.tmF.onTick([this, p] { endCooldown(p); });
        me.tmOst.onTick([this, p] { afterglow(p); });
        me.tmExpl.onTick([this, p] { explosionTick(p); });
        me.tmVPl.onTick([this, p] { respawn(p); });
        me.tmVP.onTick([this, p] { completeRespawn(p); });
        me.tmArm.onTick([this, p] { flickerShield(p); });
    }
    o.Bck.onClick = [this] { exitBattle(); };
    o.Bck.onEggClick = [this] {
        // The hidden console can be reached only in a local battle.
        if (!networked())
            cheatConsole();
    };
}

void BattleScreen::exitBattle() {
    // The other computer hears of it first, so that its battle ends with this one.
    if (auto leaving = onNetworkExit_)
        leaving();
    game_.clickTo(game_.frmStart);
}

} // namespace battle
