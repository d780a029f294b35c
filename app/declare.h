#pragma once
// The game: its screens, each made once per run, and the routines every screen shares.
#include "ui/model/runtime.h"

#include <map>
#include <memory>
#include <string>

class MainMenu;
class AboutScreen;
class ModeScreen;
class DoubleScreen;
class LevelScreen;
class LoadingNotice;
class OptionsScreen;
class KeyCatcher;
class NetworkScreen;
namespace battle {
class BattleScreen;
}
namespace cannons {
class Chooser;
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
    LevelScreen& frmSlAI;
    LoadingNotice& frmMsg;
    cannons::Chooser& frmDlg;
    OptionsScreen& frmOpts;
    KeyCatcher& frmCatch;
    NetworkScreen& frmNet; // the network battle's screen: host or join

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

    // Puts up the loading notice with `text` (or only changes its text) and lets pending
    // events run once, so that it is painted; the caller then goes on with its work.
    void ShowLoadingNotice(const std::string& text);
    void HideLoadingNotice();
    // Shows the cannon chooser and waits, sleeping, until the player confirms it with "OK";
    // returns the full path of the cannon file shown then (empty if there is no cannon file).
    std::string ChooseCannonFile();

    // True from a "..." click until its cannon is in place (or the pick is dropped): events run
    // meanwhile, and a second "..." then is ignored.
    bool pickUnderWay = false;

private:
    std::map<std::string, std::string> cuePaths_; // cue name -> its file
};
