#pragma once
// The main menu "Дроммели". It owns the ten settings members that every screen reads, and
// reloads them from the store each time it is loaded.
#include "settings/settings_store.h"
#include "ui/model/controls.h"
#include "ui/model/form.h"

#include <string>

class Game;

struct MainMenuObjects {
    explicit MainMenuObjects(ui::Form& form);
    ui::RoundButton Sing, Mult, Opts, Hlp, Hel, Quit;
};

class MainMenu : public ui::FormOf<MainMenuObjects>, public settings::Members {
public:
    explicit MainMenu(Game& game);

protected:
    void onLoad() override;

private:
    bool displayUsable();
    Game& game_;
};
