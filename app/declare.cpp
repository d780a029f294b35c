#include "app/declare.h"

#include "app/about_screen.h"
#include "app/main_menu.h"

Game::Game(ui::Runtime& runtime)
    : rt(runtime), frmStart(*new MainMenu(*this)), frmHlp(*new AboutScreen(*this)),
      mainMenu_(&frmStart), about_(&frmHlp) {}

Game::~Game() {
    // Screens go before the runtime they stand on; unloading stops their timers.
    for (ui::Form* f : {static_cast<ui::Form*>(&frmHlp), static_cast<ui::Form*>(&frmStart)})
        f->unload();
}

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

void Game::PlaySnd(const std::string& cue) {
    if (frmStart.SoundOn != 1)
        return;
    rt.sound.play(programFile("Sound/" + cue));
}

std::string Game::programFile(const std::string& name) const {
    std::string folder = rt.system.programFolder();
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder + name;
}
