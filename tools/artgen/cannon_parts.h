#pragma once
// Pieces the shipped cannons are drawn from: shaded tubes, wheels, tracks. Every cannon faces
// right in the box (0,0)-(32,32) with its bore on y 16, where its shots leave.
#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPointF>

// Rounded metal lit from above: dark rim, bright band high up, dark underside.
QLinearGradient roundShade(const QColor& base, double top, double bottom);

// A horizontal tube from x0 to x1, its half-thickness r0 at x0 and r1 at x1, centred on y.
void paintTube(QPainter& p, double x0, double x1, double y, double r0, double r1,
               const QColor& metal);
// A ring around a tube at x, half-height r.
void paintBand(QPainter& p, double x, double y, double r, const QColor& metal, double width = 1.2);
// A spoked wheel seen from the side.
void paintWheel(QPainter& p, QPointF hub, double radius, const QColor& wood, const QColor& iron,
                int spokes);
// A solid road wheel (rubber tyre, metal disc).
void paintRoadWheel(QPainter& p, QPointF hub, double radius, const QColor& disc);
// Outline pen: a darker shade of the fill.
QPen outline(const QColor& fill, double width = 0.7);
