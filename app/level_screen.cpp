/*
 * Runs the level screen, where a lone player picks their own cannon and one of three computer
 * levels. On load it copies the battle's stored left cannon picture into its own box, so the last
 * cannon chosen comes back. "..." replaces that picture through the shared cannon pick. A level
 * button hands the box's picture and the level to startBattleAgainstComputer, which prepares the
 * battle screen and switches to it.
 */
#include "app/level_screen.h"

#include "app/cannon_picking.h"
#include "app/declare.h"
#include "app/main_menu.h"
#include "app/screens.h"
#include "ui/model/texts.h"

LevelObjects::LevelObjects(ui::Form& f)
    : lbl(f.scene(), {4155, 4320, 2655, 735}, QT_TRANSLATE_NOOP("Drommel", "Своя пушка:"),
          ui::Font{"Arial", 20.25, true}, ui::RGB(192, 0, 0), ui::Align::Right),
      pctKav(f.controls(), "pctKav", {6879, 4320, 492, 492}),
      cmdBrw(f.controls(), "cmdBrw", {7440, 4440, 255, 255}, "..."),
      i{{ui::RoundButton(f.controls(), "i(0)", {3480, 4920, 1455, 495},
                         QT_TRANSLATE_NOOP("Drommel", "Ламер")),
         ui::RoundButton(f.controls(), "i(1)", {5280, 4920, 1455, 495},
                         QT_TRANSLATE_NOOP("Drommel", "Юзер")),
         ui::RoundButton(f.controls(), "i(2)", {6960, 4920, 1455, 495},
                         QT_TRANSLATE_NOOP("Drommel", "Профи"))}},
      cmdBack(f.controls(), "cmdBack", {5160, 6240, 1575, 615}, "Back") {}

LevelScreen::LevelScreen(Game& game)
    : FormOf(game.rt, menuScreenDesign(QT_TRANSLATE_NOOP("Drommel", "Дроммели: Выбор уровня AI"),
                                       "backdrop_level.bmp")),
      game_(game) {}

void LevelScreen::onLoad() {
    LevelObjects& o = obj();
    // The battle's stored cannon: touching it loads the battle, hidden.
    battle::PlayerObjects& left = game_.frmGam.obj().pl[0];
    o.pctKav.setPicture(left.store.picture());
    left.kavPly.setPicture(left.store.picture());

    o.cmdBrw.onClick = [this] {
        pickCannon(
            game_, *this, [this]() -> ui::PictureBox& { return obj().pctKav; },
            &cannons::CannonInfo::PicLeft);
    };
    // Each button captures its own index, so i(0) starts level 1 and i(2) level 3.
    for (int n = 0; n < 3; ++n)
        o.i[static_cast<std::size_t>(n)].onClick = [this, n] {
            game_.PlaySnd("sel.wav");
            startBattleAgainstComputer(game_, static_cast<battle::int16>(n + 1),
                                       obj().pctKav.picture());
        };
    o.cmdBack.onClick = [this] { game_.clickTo(game_.frmStart); };
}

// The level and the computer timer are set before SwitchForm shows the battle. The own picture
// goes first into store and then from store into the left cannon, while the right cannon takes
// back its own stored picture.
void startBattleAgainstComputer(Game& game, battle::int16 level, const ui::Picture& own) {
    battle::BattleScreen& b = game.frmGam;
    battle::BattleObjects& o = b.obj();
    b.AIType = level;
    o.tmAI.setEnabled(true);
    o.pl[0].store.setPicture(own);
    o.pl[0].kavPly.setPicture(o.pl[0].store.picture());
    o.pl[1].kavPly.setPicture(o.pl[1].store.picture());
    for (battle::Player& p : b.P) {
        p.Alive = battle::kTrue;
        p.DisableFire = battle::kFalse;
    }
    game.SwitchForm(b);
}
