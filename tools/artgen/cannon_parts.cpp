/*
 * Shared drawing pieces the cannon pictures are built from. roundShade makes a vertical gradient
 * for any y range; paintTube and paintBand pass it their own extent so that the bright band
 * follows each part, and outline derives a pen by darkening the fill. Every helper sets its own
 * pen and brush on the painter and leaves them set, so callers set theirs again before drawing
 * anything of their own.
 */
#include "cannon_parts.h"

#include <QPainterPath>
#include <cmath>

QLinearGradient roundShade(const QColor& base, double top, double bottom) {
    // The gradient runs only along y from top to bottom, so it shades the same at every x.
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0.0, base.darker(200));
    g.setColorAt(0.2, base.lighter(170));
    g.setColorAt(0.45, base);
    g.setColorAt(1.0, base.darker(300));
    return g;
}

QPen outline(const QColor& fill, double width) {
    return QPen(fill.darker(280), width);
}

void paintTube(QPainter& p, double x0, double x1, double y, double r0, double r1,
               const QColor& metal) {
    QPainterPath tube;
    tube.moveTo(x0, y - r0);
    tube.lineTo(x1, y - r1);
    tube.lineTo(x1, y + r1);
    tube.lineTo(x0, y + r0);
    tube.closeSubpath();
    // The shade spans the thicker end, so a tapering tube still fits inside the gradient's range.
    const double r = std::max(r0, r1);
    p.setPen(outline(metal));
    p.setBrush(roundShade(metal, y - r, y + r));
    p.drawPath(tube);
}

void paintBand(QPainter& p, double x, double y, double r, const QColor& metal, double width) {
    p.setPen(Qt::NoPen);
    p.setBrush(roundShade(metal, y - r, y + r));
    p.drawRect(QRectF(x - width / 2, y - r, width, 2 * r));
}

void paintWheel(QPainter& p, QPointF hub, double radius, const QColor& wood, const QColor& iron,
                int spokes) {
    p.setPen(QPen(wood.darker(150), 1.0));
    for (int i = 0; i < spokes; ++i) {
        // A quarter-step offset keeps spokes off the axes; with 6 spokes they lie 60° apart,
        // starting at 15°.
        const double a = i * 2 * M_PI / spokes + M_PI / spokes / 2;
        // Spokes stop 1 px short of the radius, under the rims drawn next.
        p.drawLine(hub, hub + QPointF(std::cos(a), std::sin(a)) * (radius - 1));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(wood.lighter(125), 1.8));
    p.drawEllipse(hub, radius - 1.2, radius - 1.2);
    p.setPen(QPen(iron, 0.9));
    p.drawEllipse(hub, radius - 0.2, radius - 0.2);
    p.setPen(outline(iron, 0.5));
    p.setBrush(iron.lighter(140));
    // The hub grows with the wheel, at 0.22 of the radius plus 0.6 px.
    p.drawEllipse(hub, radius * 0.22 + 0.6, radius * 0.22 + 0.6);
}

void paintRoadWheel(QPainter& p, QPointF hub, double radius, const QColor& disc) {
    p.setPen(QPen(QColor(20, 20, 20), 0.6));
    p.setBrush(QColor(45, 45, 45));
    p.drawEllipse(hub, radius, radius);
    // Moving the gradient centre up and to the left lights the disc from that side.
    QRadialGradient g(hub - QPointF(radius * 0.3, radius * 0.3), radius);
    g.setColorAt(0, disc.lighter(160));
    g.setColorAt(1, disc.darker(160));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(hub, radius * 0.62, radius * 0.62);
    p.setBrush(disc.darker(250));
    p.drawEllipse(hub, radius * 0.18, radius * 0.18);
}
