#pragma once
// A plain grey picture of a given size, for code that needs pictures' sizes and identities but
// not their pixels (a game without a screen).
#include "ui/model/picture.h"

// A picture of its own (pictures compare by identity) with the given size in pixels.
ui::Picture standInPicture(int widthPx, int heightPx);
