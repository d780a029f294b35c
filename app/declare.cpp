#include "app/declare.h"

#include "app/about_screen.h"
#include "app/level_screen.h"
#include "app/loading_notice.h"
#include "app/main_menu.h"
#include "app/mode_screens.h"
#include "app/network_screen.h"
#include "battle/battle_screen.h"
#include "cannons/chooser.h"
#include "settings/key_catcher.h"
#include "settings/options_screen.h"

// Every screen exists once per run, from the start; loading it is another matter.
struct Game::Screens {
    explicit Screens(Game& g)
        : frmStart(g), frmHlp(g), frmSelS(g), frmSDbl(g), frmGam(g), frmSlAI(g), frmMsg(g),
          frmDlg(g), frmOpts(g), frmCatch(g), frmNet(g) {}
    MainMenu frmStart;
    AboutScreen frmHlp;
    ModeScreen frmSelS;
    DoubleScreen frmSDbl;
    battle::BattleScreen frmGam;
    LevelScreen frmSlAI;
    LoadingNotice frmMsg;
    cannons::Chooser frmDlg;
    OptionsScreen frmOpts;
    KeyCatcher frmCatch;
    NetworkScreen frmNet;
};

Game::Game(ui::Runtime& runtime)
    : rt(runtime), screens_(std::make_unique<Screens>(*this)), frmStart(screens_->frmStart),
      frmHlp(screens_->frmHlp), frmSelS(screens_->frmSelS), frmSDbl(screens_->frmSDbl),
      frmGam(screens_->frmGam), frmSlAI(screens_->frmSlAI), frmMsg(screens_->frmMsg),
      frmDlg(screens_->frmDlg), frmOpts(screens_->frmOpts), frmCatch(screens_->frmCatch),
      frmNet(screens_->frmNet) {}

Game::~Game() = default;

void Game::startUp() {
    CurrentForm = &frmStart;
    CurrentForm->show();
}

void Game::SwitchForm(ui::Form& next) {
    // Kept here too: showing a screen may let pending events run, and a switch made by one of
    // them clears PreviousForm, yet the screen this switch leaves must still go.
    ui::Form* const previous = CurrentForm;
    PreviousForm = previous;
    CurrentForm = &next;
    // The screen being left stays up until the new one is, but it is no longer current: its
    // timers stop now, in case the new screen's load lets events run.
    if (previous && previous != CurrentForm)
        previous->holdTimers();
    CurrentForm->show(); // the new screen is up before the old one goes
    if (previous && previous != CurrentForm)
        previous->unload();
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

void Game::ShowLoadingNotice(const std::string& text) {
    frmMsg.obj().lbl.setCaption(text);
    frmMsg.show();
    rt.system.doEvents();
}

void Game::HideLoadingNotice() {
    frmMsg.obj().lbl.setCaption("");
    frmMsg.hide();
}

std::string Game::ChooseCannonFile() {
    frmDlg.load(); // the first time reads the cannon folders
    if (frmDlg.obj().fl.files.empty())
        return {}; // only after the program was told to end for want of cannon files
    frmDlg.show();
    frmDlg.waitWhileVisible();
    return frmDlg.obj().txt.text();
}
