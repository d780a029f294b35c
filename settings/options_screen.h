#pragma once
// The options screen "Дроммели: Options": the six keys, sound, bonuses, stars, the bonus
// delay and the window's scale. Every control changes the live settings of the main menu at once;
// "Применить" stores all ten, "OK" stores and leaves, "Отмена" leaves without storing.
#include "settings/settings_store.h"
#include "ui/model/controls.h"
#include "ui/model/form.h"
#include "ui/model/panel.h"
#include "ui/model/scene.h"
#include "ui/model/shape.h"

#include <cstdint>

class Game;

struct OptionsObjects {
    explicit OptionsObjects(ui::Form& form);
    // Made before the buttons, so that the tabs, which reach into it, lie in front of it.
    ui::Panel frm; // the grey frame holding the pink band and the two panels
    ui::Shape rct;
    ui::Panel fraGmp, fraBtt;
    // Panel "Игра".
    ui::RoundButton chkStr, chkBon;
    ui::FieldBox txtFrQ;
    ui::RoundButton chkSnd;
    ui::PictureButton cmdFDn, cmdFUp;
    ui::Label lbl;
    // The window's scale, below the delay and like it; kept apart from the ten settings.
    ui::Label lblScl;
    ui::FieldBox txtScl;
    ui::PictureButton cmdSDn, cmdSUp;
    // Panel "Кнопки": the captions never change, so the screen does not show what is bound.
    ui::FacePushButton cmd2U, cmd2F, cmd2D, cmd1F, cmd1D, cmd1U;
    ui::RoundButton SvEx, cmdGmp, cmdBtt, Sv, Bk;
};

class OptionsScreen : public ui::FormOf<OptionsObjects> {
public:
    explicit OptionsScreen(Game& game);

    // Shows the key catcher and waits for it; returns the code it caught.
    std::int16_t CatchKey();

    static const char* const kNotSaved;

protected:
    void onLoad() override;

private:
    void toggle(ui::RoundButton& button, std::int16_t& member);
    void stepDelay(int step);
    void stepScale(int step);
    void apply();
    void leave();
    Game& game_;
    bool scalePicked_ = false; // on this visit: "Применить" and "OK" then store it
};
