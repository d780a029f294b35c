// The players' cannons and the game's window icon.
#include "cannon.h"

#include "art_writer.h"
#include "drawing.h"
#include "pictures.h"
#include "quantise.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {

// Rounded metal shading across the bore: dark rim, bright band high up.
QLinearGradient barrelShade(const QColor& metal, double top, double bottom) {
    // Vertical gradient over the barrel's height: dark rim, highlight 22% down, then darker still
    // at the bottom. For a barrel from y 11 to 21 the highlight falls at y 13.2.
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0.0, metal.darker(220));
    g.setColorAt(0.22, metal.lighter(175));
    g.setColorAt(0.45, metal);
    g.setColorAt(1.0, metal.darker(320));
    return g;
}

void paintTrail(QPainter& p, const QColor& wood) {
    QPainterPath trail;
    trail.moveTo(15, 19);
    trail.lineTo(17, 22);
    trail.lineTo(3, 31);
    trail.lineTo(0.5, 29);
    trail.closeSubpath();
    p.setPen(QPen(wood.darker(200), 0.8));
    p.setBrush(wood);
    p.drawPath(trail);
}

void paintBarrel(QPainter& p, const QColor& metal) {
    QPainterPath barrel;
    barrel.moveTo(5, 11);
    barrel.lineTo(27, 12.5);
    barrel.lineTo(27, 11.5); // muzzle swell
    barrel.lineTo(32, 11.5);
    barrel.lineTo(32, 20.5);
    barrel.lineTo(27, 20.5);
    barrel.lineTo(27, 19.5);
    barrel.lineTo(5, 21);
    barrel.quadTo(2.5, 16, 5, 11);
    barrel.closeSubpath();
    p.setPen(QPen(metal.darker(260), 0.7));
    p.setBrush(barrelShade(metal, 11, 21));
    p.drawPath(barrel);

    // Cascabel knob and reinforcing bands.
    p.setBrush(barrelShade(metal, 13.5, 18.5));
    p.drawEllipse(QPointF(2.6, 16), 2.1, 2.3);
    p.setPen(QPen(metal.darker(240), 1.0));
    p.drawLine(QPointF(9.5, 11.5), QPointF(9.5, 20.5));
    p.drawLine(QPointF(19.5, 12.3), QPointF(19.5, 19.7));
}

void paintWheel(QPainter& p, const QColor& wood, const QColor& metal) {
    const QPointF hub(12, 24);
    p.setPen(QPen(wood.darker(170), 1.0));
    for (int i = 0; i < 8; ++i) {
        // Eight spokes 45° apart, turned 22.5° so none lies flat.
        const double a = i * M_PI / 4 + M_PI / 8;
        p.drawLine(hub, hub + QPointF(std::cos(a), std::sin(a)) * 6.0);
    }
    // Without clearing the brush, the rim ellipses would fill over the spokes.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(wood.lighter(130), 2.0));
    p.drawEllipse(hub, 6.4, 6.4);
    p.setPen(QPen(wood.darker(230), 0.7));
    p.drawEllipse(hub, 7.6, 7.6);
    p.setPen(Qt::NoPen);
    p.setBrush(metal.lighter(120));
    p.drawEllipse(hub, 1.8, 1.8);
}

// Star-shaped muzzle flash with a hot white middle.
void paintFlash(QPainter& p, QPointF centre, double radius) {
    QPainterPath star;
    const int points = 8;
    // Sixteen vertices alternate between the full radius and 0.45 of it. With radius 5.8 the inner
    // points sit 2.61 from the centre.
    for (int i = 0; i < points * 2; ++i) {
        const double a = i * M_PI / points;
        const double r = i % 2 == 0 ? radius : radius * 0.45;
        const QPointF pt = centre + QPointF(std::cos(a), std::sin(a)) * r;
        i == 0 ? star.moveTo(pt) : star.lineTo(pt);
    }
    star.closeSubpath();
    QRadialGradient g(centre, radius);
    g.setColorAt(0.0, QColor(255, 255, 230));
    g.setColorAt(0.35, QColor(255, 230, 80));
    g.setColorAt(1.0, QColor(240, 110, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(star);
}

// Both players share the wood colour and differ only in barrel metal.
const CannonLook kPlayer1{QColor(96, 176, 80), QColor(150, 96, 48)};
const CannonLook kPlayer2{QColor(210, 76, 60), QColor(150, 96, 48)};

QImage cannonSprite(const CannonLook& look) {
    // Returned anti-aliased and unquantised; writeCannons quantises it with Edge::OverBlack.
    QImage image = clearCanvas(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    paintCannon(p, look);
    p.end();
    return image;
}

QImage windowIcon() {
    QImage image = clearCanvas(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    paintGameIcon(p);
    p.end();
    // The icon is settled with Edge::Cut, unlike the battle sprites.
    return quantiseSprite(image, 256, Edge::Cut);
}

} // namespace

// Drawn in this order, the wheel covers the barrel and the barrel covers the trail.
void paintCannon(QPainter& p, const CannonLook& look) {
    paintTrail(p, look.wood);
    paintBarrel(p, look.metal);
    paintWheel(p, look.wood, look.metal);
}

void paintGameIcon(QPainter& p) {
    // save/restore limits the shrink to the cannon, so the flash is placed in unscaled
    // coordinates. A point maps to (0.8x, 0.8y + 5), so the muzzle (32, 16) lands at (25.6, 17.8),
    // just under the flash centre.
    p.save();
    p.translate(0, 5);
    p.scale(0.8, 0.8);
    paintCannon(p, kPlayer1);
    p.restore();
    paintFlash(p, QPointF(26.5, 17.8), 5.8);
}

void writeCannons(ArtWriter& out) {
    const QSize size(32, 32);
    // Player 2 is player 1's drawing turned round, lit from the other side.
    out.png(QStringLiteral("kavPly1.png"),
            quantiseSprite(cannonSprite(kPlayer1), 256, Edge::OverBlack), size, 256);
    // Mirrored after painting with player 2's colours, then quantised like player 1's.
    out.png(QStringLiteral("kavPly2.png"),
            quantiseSprite(mirrored(cannonSprite(kPlayer2)), 256, Edge::OverBlack), size, 256);
    out.png(QStringLiteral("icon.png"), windowIcon(), size, 256);
}
