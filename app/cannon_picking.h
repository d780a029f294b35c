#pragma once
// What every "..." button does: the player picks a cannon file in the chooser and the
// cannon's picture for their edge of the battle goes into the screen's picture box.
#include "cannons/cannon_file.h"
#include "ui/model/controls.h"
#include "ui/model/form.h"
#include "ui/model/texts.h"

#include <functional>

class Game;

// Which of the cannon's two pictures a box takes: the left edge's or the right edge's.
using CannonSide = ui::Picture cannons::CannonInfo::*;

// `box` is looked up after the chooser has been confirmed: the screen may have been left and
// come back meanwhile. When `screen` is no longer loaded, the pick is dropped. A pick asked for
// while another is under way is ignored.
void pickCannon(Game& game, ui::Form& screen, const std::function<ui::PictureBox&()>& box,
                CannonSide side);
// The same pick for any use of the cannon: `take` gets it, pictures decoded and the file's parts
// as stored, once it is loaded.
void pickCannonFile(Game& game, ui::Form& screen,
                    const std::function<void(const cannons::LoadedCannon&)>& take);

// The message when a picked file cannot be loaded; the cannon shown before stays.
inline constexpr const char* kCannonKept = QT_TRANSLATE_NOOP("Drommel", "Остаётся прежняя пушка.");
