#include "app/cannon_picking.h"

#include "app/declare.h"
#include "ui/model/texts.h"

void pickCannon(Game& game, ui::Form& screen, const std::function<ui::PictureBox&()>& box,
                CannonSide side) {
    pickCannonFile(game, screen, [&](const cannons::LoadedCannon& cannon) {
        box().setPicture(cannon.info.*side);
    });
}

void pickCannonFile(Game& game, ui::Form& screen,
                    const std::function<void(const cannons::LoadedCannon&)>& take) {
    game.PlaySnd("sel.wav");
    // The second click of a double click may come while the chooser's first opening reads the
    // folder, or while a cannon loads: one pick at a time.
    if (game.pickUnderWay)
        return;
    game.pickUnderWay = true;
    struct Done {
        bool& underWay;
        ~Done() { underWay = false; }
    } done{game.pickUnderWay};
    const std::string path = game.ChooseCannonFile();
    if (path.empty() || !screen.loaded())
        return;
    game.ShowLoadingNotice(QT_TRANSLATE_NOOP("Drommel", "Подождите, идет загрузка..."));
    cannons::LoadedCannon cannon;
    try {
        cannon = cannons::LoadCannonWithParts(path);
    } catch (const cannons::CannonFileError& e) {
        game.HideLoadingNotice();
        game.rt.dialogs.messageBox(std::string(e.what()) + "\r" + ui::translated(kCannonKept));
        return;
    } catch (...) {
        game.HideLoadingNotice();
        throw;
    }
    take(cannon);
    game.HideLoadingNotice();
}
