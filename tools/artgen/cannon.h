#pragma once
// The field cannon, shared by the battle sprites, the window icon and the title screen.
#include <QColor>
#include <QPainter>

struct CannonLook {
    QColor metal; // barrel tint, the player's colour
    QColor wood;  // wheel and trail
};

// Paints a cannon facing right into the box (0,0)-(32,32) of the painter's
// coordinates, bore axis at y 16, muzzle touching x 32.
void paintCannon(QPainter& p, const CannonLook& look);

// The game's icon, a cannon firing: the cannon shrunk to the left, the flash at its muzzle,
// in the box (0,0)-(32,32). The window icon and the desktop's icon set are drawn from it.
void paintGameIcon(QPainter& p);
