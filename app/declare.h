#pragma once
// The game: its screens, each made once per run, and the routines every screen shares.
#include "ui/runtime.h"

#include <map>
#include <memory>
#include <string>

class MainMenu;
class AboutScreen;
class ModeScreen;
class DoubleScreen;
namespace battle {
class BattleScreen;
}

class Game {
public:
    explicit Game(ui::Runtime& runtime);
    ~Game();

    ui::Runtime& rt;

private:
    struct Screens;
    std::unique_ptr<Screens> screens_; // made before the references below, which point into it

public:
    MainMenu& frmStart;
    AboutScreen& frmHlp;
    ModeScreen& frmSelS;
    DoubleScreen& frmSDbl;
    battle::BattleScreen& frmGam;

    ui::Form* CurrentForm = nullptr;
    ui::Form* PreviousForm = nullptr; // only while SwitchForm runs

    // The program's entry: shows the main menu.
    void startUp();
    // Shows `next` and unloads the screen that was current.
    void SwitchForm(ui::Form& next);
    // What most buttons do: the click cue, then the next screen.
    void clickTo(ui::Form& next);
    // Starts a sound cue from the Sound folder, unless sound is switched off.
    void PlaySnd(const std::string& cue);

private:
    std::map<std::string, std::string> cuePaths_; // cue name -> its file
};
