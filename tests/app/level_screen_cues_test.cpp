// The level screen's buttons answer with the menu click: each level button and "Back".
#include "app/declare.h"
#include "app/level_screen.h"
#include "app/main_menu.h"
#include "app/mode_screens.h"
#include "battle/battle_screen.h"
#include "battle/stand_in_pictures.h"
#include "ui/headless/fakes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A game started afresh and taken to the level screen.
struct OnLevelScreen {
    FakeWorld world;
    Game game{world.runtime};

    OnLevelScreen() {
        game.frmGam.setPictures(standInPictures());
        game.startUp();
        game.frmStart.obj().Sing.click();
        game.frmSelS.obj().Sngl.click();
    }
    LevelObjects& level() { return game.frmSlAI.obj(); }
    // The file names of the cues played since the last call.
    std::vector<std::string> cuesPlayed() {
        std::vector<std::string> names;
        for (const std::string& path : world.sound.played)
            names.push_back(path.substr(path.find_last_of('/') + 1));
        world.sound.played.clear();
        return names;
    }
};

TEST(LevelScreenCues, LevelButtonsAndBackPlayTheMenuClick) {
    const struct {
        const char* name;
        std::function<void(LevelObjects&)> press;
    } buttons[] = {
        {"Ламер", [](LevelObjects& o) { o.i[0].click(); }},
        {"Юзер", [](LevelObjects& o) { o.i[1].click(); }},
        {"Профи", [](LevelObjects& o) { o.i[2].click(); }},
        {"Back", [](LevelObjects& o) { o.cmdBack.click(); }},
    };
    for (const auto& button : buttons) {
        SCOPED_TRACE(button.name);
        OnLevelScreen s;
        ASSERT_EQ(s.game.CurrentForm, &s.game.frmSlAI);
        s.cuesPlayed();
        button.press(s.level());
        EXPECT_EQ(s.cuesPlayed(), std::vector<std::string>{"sel.wav"});
        EXPECT_NE(s.game.CurrentForm, &s.game.frmSlAI); // the press was taken
    }
}

} // namespace
