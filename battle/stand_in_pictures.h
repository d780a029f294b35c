#pragma once
// The battle's pictures without its artwork files: each one distinct (pictures compare by
// identity), at the sizes the artwork has, so that a battle without a screen (the tests, the
// simulator) behaves as it does with the files in assets/.
#include "battle/battle_screen.h"
#include "ui/headless/stand_in_picture.h"

#include <memory>

std::unique_ptr<battle::BattlePictures> standInPictures();
