#include "app/declare.h"

#include "app/about_screen.h"
#include "app/main_menu.h"
#include "app/mode_screens.h"
#include "battle/battle_screen.h"

// Every screen exists once per run, from the start; loading it is another matter.
struct Game::Screens {
    explicit Screens(Game& g) : frmStart(g), frmHlp(g), frmSelS(g), frmSDbl(g), frmGam(g) {}
    MainMenu frmStart;
    AboutScreen frmHlp;
    ModeScreen frmSelS;
    DoubleScreen frmSDbl;
    battle::BattleScreen frmGam;
};

Game::Game(ui::Runtime& runtime)
    : rt(runtime), screens_(std::make_unique<Screens>(*this)), frmStart(screens_->frmStart),
      frmHlp(screens_->frmHlp), frmSelS(screens_->frmSelS), frmSDbl(screens_->frmSDbl),
      frmGam(screens_->frmGam) {}

Game::~Game() = default;

void Game::startUp() {
    CurrentForm = &frmStart;
    CurrentForm->show();
}

void Game::SwitchForm(ui::Form& next) {
    PreviousForm = CurrentForm;
    CurrentForm = &next;
    CurrentForm->show(); // the new screen is up before the old one goes
    if (PreviousForm && PreviousForm != CurrentForm)
        PreviousForm->unload();
    PreviousForm = nullptr;
}

void Game::clickTo(ui::Form& next) {
    PlaySnd("sel.wav");
    SwitchForm(next);
}

void Game::PlaySnd(const std::string& cue) {
    if (frmStart.SoundOn != 1)
        return;
    // The path is made once per cue: the shots of a battle ask for the same few many times.
    auto path = cuePaths_.find(cue);
    if (path == cuePaths_.end())
        path = cuePaths_.emplace(cue, rt.programFile("Sound/" + cue)).first;
    rt.sound.play(path->second);
}
