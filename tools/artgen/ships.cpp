// The small arrow-shaped ship that crosses the battle field, and the battle
// window's icon made from it.
#include "art_writer.h"
#include "drawing.h"
#include "pictures.h"
#include "quantise.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// Facing right, nose at (30, 16).
void paintShip(QPainter& p) {
    // Antialiasing stays on for the whole ship, so its slanted edges come out semi-transparent
    // until quantiseSprite settles them.
    p.setRenderHint(QPainter::Antialiasing, true);

    // Engine glow out of the tail notch.
    QPainterPath flame;
    flame.moveTo(13, 13.5);
    flame.lineTo(2, 16);
    flame.lineTo(13, 18.5);
    flame.closeSubpath();
    QLinearGradient fire(2, 0, 13, 0);
    // The flame fades to alpha 0 at its far point, so once the edges are settled its tail thins
    // out instead of ending in a hard edge.
    fire.setColorAt(0.0, QColor(200, 40, 0, 0));
    fire.setColorAt(0.4, QColor(255, 120, 20));
    fire.setColorAt(1.0, QColor(255, 240, 150));
    p.setPen(Qt::NoPen);
    p.setBrush(fire);
    p.drawPath(flame);

    QPainterPath hull;
    // The nose sits at 30.5, so the antialiased tip ends within the 32-pixel canvas.
    hull.moveTo(30.5, 16);
    hull.lineTo(6, 4);
    // The inward point at (12, 16) forms the tail notch. The hull covers the flame's base there,
    // so the glow seems to come out of the notch.
    hull.lineTo(12, 16);
    hull.lineTo(6, 28);
    hull.closeSubpath();
    QLinearGradient metal(0, 4, 0, 28);
    metal.setColorAt(0.0, QColor(230, 236, 250));
    metal.setColorAt(0.5, QColor(150, 164, 196));
    metal.setColorAt(1.0, QColor(70, 80, 120));
    p.setPen(QPen(QColor(40, 50, 90), 0.8));
    p.setBrush(metal);
    p.drawPath(hull);

    // Raised spine from tail to nose.
    QPainterPath spine;
    spine.moveTo(29, 16);
    spine.lineTo(13, 13);
    spine.lineTo(11.5, 16);
    spine.lineTo(13, 19);
    spine.closeSubpath();
    QLinearGradient spineShade(0, 13, 0, 19);
    spineShade.setColorAt(0.0, QColor(255, 255, 255));
    spineShade.setColorAt(1.0, QColor(110, 120, 160));
    p.setPen(QPen(QColor(50, 60, 100), 0.6));
    p.setBrush(spineShade);
    p.drawPath(spine);

    // The gradient is centred up and to the left of the ellipse's centre at (20, 16), which puts
    // the canopy's highlight toward its upper-left.
    QRadialGradient glass(QPointF(19.5, 15), 3.5);
    glass.setColorAt(0.0, QColor(220, 255, 255));
    glass.setColorAt(0.5, QColor(40, 200, 240));
    glass.setColorAt(1.0, QColor(0, 80, 150));
    p.setPen(QPen(QColor(0, 40, 80), 0.6));
    p.setBrush(glass);
    p.drawEllipse(QPointF(20, 16), 3.6, 1.9);

    // Red wing tips, so the ship reads against the cannons' colours.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 40, 30));
    QPainterPath tips;
    tips.moveTo(6, 4);
    tips.lineTo(10.5, 6.3);
    tips.lineTo(8, 8);
    tips.closeSubpath();
    // Both tips are subpaths of one path, so a single drawPath fills them.
    tips.moveTo(6, 28);
    tips.lineTo(10.5, 25.7);
    tips.lineTo(8, 24);
    tips.closeSubpath();
    p.drawPath(tips);
}

QImage shipPainting() {
    QImage image = clearCanvas(32, 32);
    QPainter p(&image);
    paintShip(p);
    p.end();
    return image;
}

} // namespace

void writeShips(ArtWriter& out) {
    const QSize size(32, 32);
    // The 16-colour battle sprite settles its edges over black. PL.png gets this right-facing
    // image and PR.png its mirror.
    const QImage right = quantiseSprite(shipPainting(), 16, Edge::OverBlack);
    out.png(QStringLiteral("PL.png"), right, size, 16);
    out.png(QStringLiteral("PR.png"), mirrored(right), size, 16);
    // The window icon is painted again and settled with Cut into up to 256 colours. The painting
    // is fixed, so the second call gives the same picture.
    out.png(QStringLiteral("battle_icon.png"), quantiseSprite(shipPainting(), 256, Edge::Cut), size,
            256);
}
