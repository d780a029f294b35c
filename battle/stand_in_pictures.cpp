/*
 * Gives each picture slot of a newly made BattlePictures its own standInPicture at a fixed size,
 * and hands the whole set to the caller as sole owner.
 */
#include "battle/stand_in_pictures.h"

std::unique_ptr<battle::BattlePictures> standInPictures() {
    auto p = std::make_unique<battle::BattlePictures>();
    // Each element of an array gets a call of its own.
    for (ui::Picture& frame : p->imgExpl)
        frame = standInPicture(32, 32);
    p->imgSpwSmk = standInPicture(32, 32);
    p->imgShG = standInPicture(9, 10);
    p->imgDrb = standInPicture(12, 12);
    for (ui::Picture* icon : {&p->wpnMG, &p->wpnHMG, &p->wpnLas, &p->wpnShG})
        *icon = standInPicture(24, 19);
    for (ui::Picture* icon : {&p->ptrMSH, &p->ptrLas, &p->ptrShG, &p->cross})
        *icon = standInPicture(20, 20);
    for (ui::Picture& bonus : p->bon)
        bonus = standInPicture(12, 12);
    for (ui::Picture* icon :
         {&p->arm[0], &p->arm[1], &p->cannonRight, &p->cannonLeft, &p->shipRight, &p->shipLeft})
        *icon = standInPicture(32, 32);
    return p;
}
