/*
 * Builds the main menu's six buttons. When the menu loads, it checks the display, reloads the
 * shared settings into this object and binds the buttons. A display that fails the check ends the
 * program before anything else is set up. Four buttons go to other screens through clickTo; Help
 * and Exit play the cue and then open the help file or end the run.
 */
#include "app/main_menu.h"

#include "app/mode_screens.h"
#include "app/network_screen.h"

#include "app/about_screen.h"
#include "app/declare.h"
#include "app/screens.h"
#include "settings/options_screen.h"
#include "ui/model/texts.h"

#include <cmath>

namespace {
// All menu buttons share the left edge, width and height; only the top varies, 600 twips apart,
// from 3240 to 6240.
ui::TwipRect menuButton(double top) {
    return {5220, top, 1575, 615};
}
} // namespace

MainMenuObjects::MainMenuObjects(ui::Form& f)
    : Sing(f.controls(), "Sing", menuButton(3240), "Play Game"),
      Mult(f.controls(), "Mult", menuButton(3840), "MultPlay"),
      Opts(f.controls(), "Opts", menuButton(4440), "Options"),
      Hlp(f.controls(), "Hlp", menuButton(5040), "About"),
      Hel(f.controls(), "Hel", menuButton(5640), "Help"),
      Quit(f.controls(), "Quit", menuButton(6240), "Exit") {}

MainMenu::MainMenu(Game& game)
    : FormOf(game.rt,
             menuScreenDesign(QT_TRANSLATE_NOOP("Drommel", "Дроммели"), "backdrop_start.bmp")),
      game_(game) {}

bool MainMenu::displayUsable() {
    const ui::ScreenMetrics m = runtime().system.screen();
    // Exactly 15 twips a pixel (96 dpi): 14.8 at 97 dpi is as wrong as 12 at 120.
    if (m.twipsPerPixelX != 15 || m.twipsPerPixelY != 15) {
        runtime().dialogs.messageBox(
            QT_TRANSLATE_NOOP("Drommel", "У вас установлен крупный шрифт!\r\n"
                                         "Для работы игры установите обычный шрифт."));
        return false;
    }
    // Converts twips to pixels: a screen 12000 twips wide at 15 twips a pixel is 800 pixels, which
    // just passes the check below.
    const float width = float(m.widthTwips / m.twipsPerPixelX);
    const float height = float(m.heightTwips / m.twipsPerPixelY);
    if (width < 800 || height < 600) {
        runtime().dialogs.messageBox(ui::translated(
            QT_TRANSLATE_NOOP("Drommel", "Ваше разрешение экрана - %1x%2\r\n"
                                         "Для работы игры у вас должно\r\n"
                                         "быть разрешение не ниже 800x600"),
            {std::to_string(std::lround(width)), std::to_string(std::lround(height))}));
        return false;
    }
    return true;
}

void MainMenu::onLoad() {
    if (!displayUsable()) {
        runtime().system.endNow();
        return;
    }
    // MainMenu is itself the settings::Members, so the stored values land in this object on every
    // load.
    settings::loadSettings(*this, runtime().settings);

    MainMenuObjects& o = obj();
    o.Sing.onClick = [this] { game_.clickTo(game_.frmSelS); };
    // "MultPlay" opens the network screen: a battle between two computers.
    o.Mult.onClick = [this] { game_.clickTo(game_.frmNet); };
    o.Opts.onClick = [this] { game_.clickTo(game_.frmOpts); };
    o.Hlp.onClick = [this] { game_.clickTo(game_.frmHlp); };
    o.Hel.onClick = [this] {
        game_.PlaySnd("sel.wav");
        runtime().system.openHelp(runtime().programFile("drommel.hlp"));
    };
    o.Quit.onClick = [this] {
        game_.PlaySnd("sel.wav");
        runtime().system.endNow();
    };
}
