/*
 * Builds the about screen: a grey Times New Roman text box holding kText and a Back button. The
 * controls are made with the form, and the button's handler is attached on each load. Back plays
 * the click cue and returns to the main menu.
 */
#include "app/about_screen.h"

#include "app/declare.h"
#include "app/main_menu.h"
#include "app/screens.h"
#include "ui/model/texts.h"

// Marked under the same Drommel context as every other text of the game, with CR-LF line ends.
const char* const AboutScreen::kText =
    QT_TRANSLATE_NOOP("Drommel", "Дроммели: дуэль двух пушек\r\n"
                                 "Программирование: команда Дроммели\r\n"
                                 "Идея: Дроммели и друзья\r\n"
                                 "Графика и звук: генераторы команды Дроммели\r\n"
                                 "\r\n"
                                 "Файл справки - DROMMEL.HLP\r\n");

AboutObjects::AboutObjects(ui::Form& f)
    : Text1(f.controls(), "Text1", {557, 3360, 11175, 3015}, AboutScreen::kText,
            ui::Font{"Times New Roman", 14.25, false}, ui::RGB(192, 192, 192)),
      Back(f.controls(), "Back", {5333, 6480, 1335, 615}, "Back") {}

AboutScreen::AboutScreen(Game& game)
    : FormOf(game.rt, menuScreenDesign(QT_TRANSLATE_NOOP("Drommel", "Дроммели: Help"),
                                       "backdrop_about.bmp")),
      game_(game) {}

void AboutScreen::onLoad() {
    obj().Back.onClick = [this] { game_.clickTo(game_.frmStart); };
}
