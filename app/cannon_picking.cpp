#include "app/cannon_picking.h"

#include "app/declare.h"

void pickCannon(Game& game, ui::Form& screen, const std::function<ui::PictureBox&()>& box,
                CannonSide side) {
    game.PlaySnd("sel.wav");
    const std::string path = game.ChooseCannonFile();
    if (path.empty() || !screen.loaded())
        return;
    game.ShowLoadingNotice("Подождите, идет загрузка...");
    cannons::CannonInfo cannon;
    try {
        cannon = cannons::LoadCannon(path);
    } catch (const cannons::CannonFileError& e) {
        game.HideLoadingNotice();
        game.rt.dialogs.messageBox(std::string(e.what()) + "\r" + kCannonKept);
        return;
    } catch (...) {
        game.HideLoadingNotice();
        throw;
    }
    box().setPicture(cannon.*side);
    game.HideLoadingNotice();
}
