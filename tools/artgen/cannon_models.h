#pragma once
// The cannons shipped in Images/: each painter draws one cannon facing right in the box
// (0,0)-(32,32) with its bore on y 16, where its shots leave, and its muzzle at the right edge.
#include <QPainter>

// Guns of old: cast, forged and the first machine guns.
void paintEdinorog(QPainter& p);
void paintTsarCannon(QPainter& p);
void paintBombard(QPainter& p);
void paintCarronade(QPainter& p);
void paintGatling(QPainter& p);
void paintMaxim(QPainter& p);
void paintAntiTankGun(QPainter& p);

// Machines and inventions.
void paintTank(QPainter& p);
void paintKatyusha(QPainter& p);
void paintSamovar(QPainter& p);
void paintHyperboloid(QPainter& p);
void paintRailgun(QPainter& p);
void paintBlaster(QPainter& p);
void paintBumblebee(QPainter& p);
