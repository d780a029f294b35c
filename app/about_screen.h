#pragma once
// The about screen: who made the game, and the name of its help file.
#include "ui/model/controls.h"
#include "ui/model/form.h"

class Game;

struct AboutObjects {
    explicit AboutObjects(ui::Form& form);
    ui::TextBox Text1;
    ui::RoundButton Back;
};

class AboutScreen : public ui::FormOf<AboutObjects> {
public:
    explicit AboutScreen(Game& game);
    static const char* const kText;

protected:
    void onLoad() override;

private:
    Game& game_;
};
