/*
 * Holds the two screens that lead into a local battle and the routine that starts it. The mode
 * screen sends a single player to the level screen and a double play to the two-player screen. A
 * blind play goes straight into the battle with empty pictures. The two-player screen lets each
 * side pick a cannon into its own box and passes both boxes' pictures to startBattleForTwo.
 */
#include "app/mode_screens.h"

#include "app/cannon_picking.h"
#include "app/declare.h"
#include "app/level_screen.h"
#include "app/main_menu.h"
#include "app/screens.h"
#include "battle/battle_screen.h"
#include "ui/model/texts.h"

ModeObjects::ModeObjects(ui::Form& f)
    : Sngl(f.controls(), "Sngl", {3360, 4080, 1695, 735}, "SinglePlayer"),
      Dbl(f.controls(), "Dbl", {5160, 4080, 1695, 735}, "DoublePlayer"),
      Blnd(f.controls(), "Blnd", {6960, 4080, 1695, 735}, "BlindPlayer"),
      Bck(f.controls(), "Bck", {5153, 5040, 1695, 615}, "Back") {}

ModeScreen::ModeScreen(Game& game)
    : FormOf(game.rt, menuScreenDesign(QT_TRANSLATE_NOOP("Drommel", "Дроммели: SinglePlayer"),
                                       "backdrop_mode.bmp")),
      game_(game) {}

void ModeScreen::onLoad() {
    ModeObjects& o = obj();
    o.Sngl.onClick = [this] { game_.clickTo(game_.frmSlAI); };
    o.Dbl.onClick = [this] { game_.clickTo(game_.frmSDbl); };
    o.Blnd.onClick = [this] {
        game_.PlaySnd("sel.wav");
        // Empty pictures go to both the cannons and their stores, so nothing is drawn for either
        // side.
        startBattleForTwo(game_, {}, {}); // invisible cannons
    };
    o.Bck.onClick = [this] { game_.clickTo(game_.frmStart); };
}

DoubleObjects::DoubleObjects(ui::Form& f)
    : kavPL(f.controls(), "kavPL", {5040, 4200, 495, 495}),
      cmdOl(f.controls(), "cmdOl", {5520, 4320, 270, 255}, "..."),
      lbl(f.scene(), {5800, 4200, 615, 375}, "VS", ui::Font{"Arial", 18.75, true},
          ui::RGB(192, 0, 0)),
      kavPR(f.controls(), "kavPR", {6360, 4164, 495, 495}),
      cmdOr(f.controls(), "cmdOr", {6840, 4320, 255, 255}, "..."),
      cmdDbl(f.controls(), "cmdDbl", {5280, 4680, 1695, 615}, "Doubleplay"),
      Bk(f.controls(), "Bk", {5520, 5520, 1215, 495}, "Back") {}

DoubleScreen::DoubleScreen(Game& game)
    : FormOf(game.rt, menuScreenDesign(QT_TRANSLATE_NOOP("Drommel", "Дроммели: DoublePlayer"),
                                       "backdrop_mode.bmp")),
      game_(game) {}

void DoubleScreen::onLoad() {
    DoubleObjects& o = obj();
    // Each player picks a cannon: the left one faces right, the right one faces left.
    o.cmdOl.onClick = [this] {
        pickCannon(
            game_, *this, [this]() -> ui::PictureBox& { return obj().kavPL; },
            &cannons::CannonInfo::PicLeft);
    };
    o.cmdOr.onClick = [this] {
        pickCannon(
            game_, *this, [this]() -> ui::PictureBox& { return obj().kavPR; },
            &cannons::CannonInfo::PicRight);
    };
    o.cmdDbl.onClick = [this] {
        game_.PlaySnd("sel.wav");
        // The pictures are read at the click, so a side that picked nothing passes whatever its
        // box holds then.
        startBattleForTwo(game_, obj().kavPL.picture(), obj().kavPR.picture());
    };
    o.Bk.onClick = [this] { game_.clickTo(game_.frmStart); };
}

void startBattleForTwo(Game& game, const ui::Picture& left, const ui::Picture& right) {
    battle::BattleScreen& b = game.frmGam;
    // Touching the first object loads the battle, so its set-up runs before the rest.
    b.obj().pl[0].kavPly.setPicture(left);
    b.obj().pl[1].kavPly.setPicture(right);
    // The stores get the same pictures as the cannons; the level screen later reads the left store
    // as the player's last cannon.
    b.obj().pl[0].store.setPicture(left);
    b.obj().pl[1].store.setPicture(right);
    for (battle::Player& p : b.P) {
        p.Alive = battle::kTrue;
        p.DisableFire = battle::kFalse;
    }
    // Zero leaves both sides to people at the keyboard; the computer-opponent start sets 1 to 3
    // instead.
    b.AIType = 0;
    game.SwitchForm(b);
}
