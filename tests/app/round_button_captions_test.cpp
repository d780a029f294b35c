// Every round button on every screen finds its caption drawn ahead in the shipped sheet, so no
// screen waits for the fonts. A button added or renamed without redrawing the sheet still
// works (it draws live), but this names it.
#include "app/about_screen.h"
#include "app/declare.h"
#include "app/level_screen.h"
#include "app/loading_notice.h"
#include "app/main_menu.h"
#include "app/mode_screens.h"
#include "app/network_screen.h"
#include "battle/battle_screen.h"
#include "cannons/chooser.h"
#include "settings/key_catcher.h"
#include "settings/options_screen.h"
#include "ui/files/language.h"
#include "ui/headless/fakes.h"
#include "ui/model/controls.h"
#include "ui/model/geometry.h"
#include "ui/model/panel.h"
#include "ui/qt/caption_art.h"
#include "ui/qt/qt_convert.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The round buttons of a set of controls, those inside frames included.
void collectRoundButtons(ui::Controls& controls, std::vector<const ui::RoundButton*>& found) {
    for (ui::Control* c : controls.all()) {
        if (const auto* button = dynamic_cast<const ui::RoundButton*>(c))
            found.push_back(button);
        else if (auto* panel = dynamic_cast<ui::Panel*>(c))
            collectRoundButtons(panel->controls(), found);
    }
}

// Each language's sheet holds every round button's caption as that language shows it.
class RoundButtonCaptions : public ::testing::TestWithParam<const char*> {
protected:
    void TearDown() override { ui::useLanguage("ru", ""); }
};

TEST_P(RoundButtonCaptions, EveryRoundButtonCaptionIsDrawnAhead) {
    const std::string language = GetParam();
    const char* dir = std::getenv("DROMMEL_SOURCE_DIR");
    const char* built = std::getenv("DROMMEL_GAME_DIR");
    ASSERT_EQ(ui::useLanguage(language, built ? built : "."), language != "ru");
    const std::string sheetName = ui::CaptionSheet::fileName(language);
    const ui::CaptionSheet sheet =
        ui::CaptionSheet::fromFile(std::string(dir ? dir : ".") + "/assets/" + sheetName);
    ASSERT_FALSE(sheet.isEmpty()) << sheetName;

    FakeWorld world;
    Game game(world.runtime);
    std::vector<ui::Form*> screens = {&game.frmStart, &game.frmHlp,   &game.frmSelS, &game.frmSDbl,
                                      &game.frmGam,   &game.frmSlAI,  &game.frmMsg,  &game.frmDlg,
                                      &game.frmOpts,  &game.frmCatch, &game.frmNet};
    int buttons = 0;
    for (ui::Form* screen : screens) {
        screen->load();
        std::vector<const ui::RoundButton*> found;
        collectRoundButtons(screen->controls(), found);
        for (const ui::RoundButton* button : found) {
            ++buttons;
            const QSize size(ui::twipsToPixels(button->rect().width),
                             ui::twipsToPixels(button->rect().height));
            const QString caption = ui::shownText(button->caption());
            EXPECT_TRUE(sheet.find(caption, size))
                << screen->design().caption << ": \"" << caption.toStdString() << "\" on "
                << size.width() << " x " << size.height() << " is not in assets/" << sheetName
                << " (tools/artgen/captions.cpp)";
        }
    }
    // The cancel button reads "Закрыть" once the settings are applied.
    EXPECT_TRUE(sheet.find(ui::shownText("Закрыть"), QSize(105, 41)));
    EXPECT_GE(buttons, 26); // the screens were really built
}

INSTANTIATE_TEST_SUITE_P(Languages, RoundButtonCaptions, ::testing::Values("ru", "en"));

} // namespace
