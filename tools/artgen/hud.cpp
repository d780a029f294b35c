// Weapon and ammunition icons of the battle panel. Small enough that shapes are
// laid on whole pixels; gradients give the metal its roundness.
#include "art_writer.h"
#include "drawing.h"
#include "pictures.h"
#include "quantise.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace {

// Shared metals and wood; each icon derives lighter and darker tones from these with
// QColor::lighter and darker.
const QColor kSteel(150, 156, 168);
const QColor kGunmetal(104, 110, 124);
const QColor kWood(150, 92, 44);

// A bar lit from above: rounded look across its height.
void bar(QPainter& p, const QRectF& r, const QColor& base) {
    // The gradient runs from the rectangle's top edge to its bottom edge, so the shading follows
    // each bar's own height wherever it sits.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, base.lighter(160));
    g.setColorAt(0.4, base);
    g.setColorAt(1.0, base.darker(220));
    p.fillRect(r, g);
}

// A cylinder standing upright: lit from the left.
QLinearGradient upright(const QRectF& r, const QColor& base) {
    // Only the rectangle's left and right x matter here, because the gradient runs from topLeft to
    // topRight. A caller may pass a rectangle whose height or y differs from the filled area, and
    // the shading stays the same.
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0.0, base.darker(160));
    g.setColorAt(0.3, base.lighter(170));
    g.setColorAt(0.6, base);
    g.setColorAt(1.0, base.darker(240));
    return g;
}

void woodStock(QPainter& p, std::initializer_list<QPointF> corners) {
    QPainterPath stock;
    stock.addPolygon(QPolygonF(corners));
    stock.closeSubpath();
    // The wood gradient uses fixed canvas rows 6 to 15 instead of the polygon's bounds, so every
    // stock gets the same shading at the same heights.
    QLinearGradient g(0, 6, 0, 15);
    g.setColorAt(0.0, kWood.lighter(140));
    g.setColorAt(1.0, kWood.darker(180));
    // Drawing with NoPen leaves the pen off for whatever this painter draws next, until the caller
    // sets another.
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(stock);
}

QImage finishIcon(const QImage& painted) {
    // Each icon keeps up to 255 opaque colours plus the clear entry. Pixels that are at least half
    // opaque keep their own colour.
    return quantiseSprite(painted, 256, Edge::Cut);
}

// Light machine gun: stock, receiver, perforated barrel jacket.
QImage machineGun() {
    QImage image = clearCanvas(24, 19);
    QPainter p(&image);
    // Antialiasing is still at its default of off here, so this polygon and the bars that follow
    // fill whole pixels.
    woodStock(p, {{0, 7}, {5, 7}, {5, 11}, {1, 13}, {0, 13}});
    bar(p, QRectF(13, 8, 11, 2), kSteel);   // barrel
    // Later fills cover earlier ones: the jacket hides the barrel from x 13 to 19, so only the
    // muzzle from 19 to 24 stays visible.
    bar(p, QRectF(10, 6, 9, 5), kGunmetal); // jacket
    // The loop gives four holes, at x 11, 13, 15 and 17, all on row 8 inside the jacket.
    for (int x = 11; x < 19; x += 2)        // cooling holes
        p.fillRect(QRectF(x, 8, 1, 1), QColor(20, 20, 24));
    // The receiver is drawn after the jacket and overlaps its left column at x 10.
    bar(p, QRectF(4, 6, 7, 6), kGunmetal.darker(120)); // receiver
    p.fillRect(QRectF(7, 4, 3, 2), kGunmetal);         // sight
    p.fillRect(QRectF(22, 6, 1, 2), kSteel);           // front sight
    bar(p, QRectF(9, 12, 3, 4), QColor(110, 120, 60)); // magazine
    QPainterPath grip;
    grip.addPolygon(QPolygonF({{5, 12}, {8, 12}, {7, 17}, {4, 17}}));
    // Antialiasing is switched on only now, so the slanted grip gets soft edges while the bars
    // above stay pixel-sharp.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillPath(grip, QColor(60, 52, 44));
    p.end();
    return finishIcon(image);
}

// Heavy machine gun: a bundle of barrels held by two clamps.
QImage heavyMachineGun() {
    QImage image = clearCanvas(24, 19);
    QPainter p(&image);
    // Three barrels, each two rows tall, sit at y 5, 8 and 11 with one empty row between them.
    for (int y : {5, 8, 11})
        bar(p, QRectF(11, y, 13, 2), kSteel);
    // The clamps are drawn after the barrels, so they cross over them.
    bar(p, QRectF(14, 4, 2, 10), kGunmetal);
    bar(p, QRectF(20, 4, 2, 10), kGunmetal);
    bar(p, QRectF(0, 6, 3, 6), QColor(70, 70, 76)); // motor
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath housing;
    // A rounded shape at a half-pixel offset needs a path and antialiasing, so the housing repeats
    // bar's gradient stops by hand instead of calling bar, which only fills rectangles.
    housing.addRoundedRect(QRectF(2.5, 3, 9, 12), 2, 2);
    QLinearGradient shade(0, 3, 0, 15);
    shade.setColorAt(0.0, kGunmetal.lighter(160));
    shade.setColorAt(0.4, kGunmetal);
    shade.setColorAt(1.0, kGunmetal.darker(220));
    p.fillPath(housing, shade);
    p.setPen(QPen(kSteel.lighter(110), 1.2));
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree, counted from three o'clock: 0 to 180 degrees is
    // the upper half of the ellipse.
    p.drawArc(QRectF(4, 0.6, 6, 5), 0, 180 * 16); // carrying handle
    p.fillRect(QRectF(5, 15, 2, 3), QColor(60, 52, 44));
    p.fillRect(QRectF(8, 15, 2, 3), QColor(60, 52, 44));
    p.end();
    return finishIcon(image);
}

// Laser gun: smooth blue body, glowing cells and a cyan lens.
QImage laserGun() {
    QImage image = clearCanvas(24, 19);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor body(96, 120, 170);
    QPainterPath shell;
    shell.moveTo(1, 7);
    shell.quadTo(1, 4.5, 4, 4.5);
    shell.lineTo(15, 4.5);
    shell.lineTo(18, 7);
    shell.lineTo(18, 12);
    shell.lineTo(4, 12.5);
    shell.quadTo(1, 12.5, 1, 10);
    shell.closeSubpath();
    QLinearGradient shade(0, 4.5, 0, 12.5);
    shade.setColorAt(0.0, body.lighter(170));
    shade.setColorAt(0.45, body);
    shade.setColorAt(1.0, body.darker(230));
    p.fillPath(shell, shade);
    p.fillRect(QRectF(8, 2, 6, 3), body.darker(150)); // top fin
    QPainterPath grip;
    grip.addPolygon(QPolygonF({{5, 12}, {9, 12}, {8, 17}, {4, 17}}));
    p.fillPath(grip, QColor(50, 56, 70));
    // Antialiasing is turned off again so the emitter, lens and cells land on whole pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    bar(p, QRectF(18, 7, 4, 4), QColor(150, 160, 180));     // emitter
    p.fillRect(QRectF(22, 7, 2, 4), QColor(120, 255, 255)); // lens
    // A brighter one-pixel column inside the lens at x 22, rows 8 and 9.
    p.fillRect(QRectF(22, 8, 1, 2), QColor(230, 255, 255));
    // Each cell is two pixels wide and three tall, with a one-pixel highlight at its top-left
    // corner.
    for (int x : {5, 9, 13}) { // energy cells
        p.fillRect(QRectF(x, 7, 2, 3), QColor(0, 200, 230));
        p.fillRect(QRectF(x, 7, 1, 1), QColor(200, 255, 255));
    }
    p.end();
    return finishIcon(image);
}

// Double-barrelled shotgun with a wooden stock and fore-end.
QImage shotgun() {
    QImage image = clearCanvas(24, 19);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The corner at 6.5 is fractional, so the stock is the one part drawn with antialiasing.
    woodStock(p, {{0, 9}, {7, 6.5}, {7, 11}, {2, 15}, {0, 15}});
    p.setRenderHint(QPainter::Antialiasing, false);
    bar(p, QRectF(9, 6, 15, 2), kSteel);
    // The lower barrel is slightly darker, so the two barrels read apart.
    bar(p, QRectF(9, 8, 15, 2), kSteel.darker(115));
    bar(p, QRectF(6, 6, 4, 5), kGunmetal); // receiver
    bar(p, QRectF(12, 10, 7, 2), kWood);   // fore-end
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kGunmetal, 1.0));
    // A start of 180 degrees with a span of 180 draws the lower half of the ellipse.
    p.drawArc(QRectF(6.5, 9.5, 3, 3.5), 180 * 16, 180 * 16); // trigger guard
    p.end();
    return finishIcon(image);
}

// Cartridge standing up: brass case, copper bullet.
QImage bullet() {
    QImage image = clearCanvas(20, 20);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Both the tip and the case take their gradient from this rectangle, so their lighting lines
    // up across the join at y 9.
    const QRectF body(7, 1, 6, 18);
    QPainterPath tip;
    tip.moveTo(7, 9);
    tip.cubicTo(7, 4, 9, 1.5, 10, 1);
    tip.cubicTo(11, 1.5, 13, 4, 13, 9);
    tip.closeSubpath();
    p.fillPath(tip, upright(body, QColor(200, 110, 60)));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRectF(7, 9, 6, 8), upright(body, QColor(210, 170, 60)));
    // The rim is one pixel wider on each side than the case and gets its own gradient span.
    p.fillRect(QRectF(6, 17, 8, 2), upright(QRectF(6, 17, 8, 2), QColor(180, 140, 50)));
    p.fillRect(QRectF(7, 16, 6, 1), QColor(120, 90, 30)); // extractor groove
    p.end();
    return finishIcon(image);
}

// Power cell: a battery with a lightning mark.
QImage powerCell() {
    QImage image = clearCanvas(20, 20);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF body(4.5, 4, 11, 15);
    QPainterPath can;
    can.addRoundedRect(body, 2, 2);
    p.fillPath(can, upright(body, QColor(40, 150, 210)));
    // The gradient rectangle starts at y 1 while the fill starts at 1.5. This makes no difference,
    // because upright only reads x.
    p.fillRect(QRectF(8, 1.5, 4, 3), upright(QRectF(8, 1, 4, 3), QColor(190, 196, 206)));
    QPainterPath bolt;
    bolt.addPolygon(QPolygonF(
        {{11.5, 5.5}, {7, 12}, {10, 12}, {8.5, 17.5}, {13, 10.5}, {10, 10.5}, {11.5, 5.5}}));
    p.setPen(QPen(QColor(120, 80, 0), 0.7));
    p.setBrush(QColor(255, 230, 40));
    p.drawPath(bolt);
    p.end();
    return finishIcon(image);
}

// Shotgun shell: red paper tube on a brass head.
QImage shell() {
    QImage image = clearCanvas(20, 20);
    QPainter p(&image);
    const QRectF tube(6, 1, 8, 13);
    p.fillRect(tube, upright(tube, QColor(210, 30, 30)));
    p.fillRect(QRectF(6, 1, 8, 1), QColor(120, 10, 10)); // crimped top
    p.fillRect(QRectF(9, 1, 2, 2), QColor(90, 0, 0));
    const QRectF head(6, 14, 8, 4);
    p.fillRect(head, upright(head, QColor(215, 175, 70)));
    // Here the fill is 1.5 tall and the gradient rectangle 2; only the shared x range of 5 to 15
    // affects the shading.
    p.fillRect(QRectF(5, 18, 10, 1.5), upright(QRectF(5, 18, 10, 2), QColor(190, 150, 60)));
    p.end();
    return finishIcon(image);
}

// Health: a red cross on a white tile.
QImage healthCross() {
    QImage image = clearCanvas(20, 20);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(1, 1, 18, 18), 3.5, 3.5);
    QLinearGradient light(0, 1, 0, 19);
    light.setColorAt(0.0, QColor(255, 255, 255));
    light.setColorAt(1.0, QColor(200, 200, 206));
    // drawPath strokes the tile's rim with this pen and fills its inside with the light gradient.
    p.setPen(QPen(QColor(140, 140, 150), 1.0));
    p.setBrush(light);
    p.drawPath(tile);
    p.setRenderHint(QPainter::Antialiasing, false);
    QLinearGradient red(0, 3, 0, 17);
    red.setColorAt(0.0, QColor(255, 60, 50));
    red.setColorAt(1.0, QColor(170, 0, 0));
    // The two bars overlap in the square from 7 to 13. Both use the same gradient in canvas
    // coordinates, so the overlap shows no seam. Each bar is centred on x 10 and y 10.
    p.fillRect(QRectF(7, 3, 6, 14), red);
    p.fillRect(QRectF(3, 7, 14, 6), red);
    p.end();
    return finishIcon(image);
}

} // namespace

void writeHud(ArtWriter& out) {
    // These sizes match the canvases painted above: 24 by 19 for weapons and 20 by 20 for the
    // ammunition and health icons. The 256 matches the count used in finishIcon.
    const QSize weapon(24, 19), ammo(20, 20);
    out.png(QStringLiteral("wpnMG.png"), machineGun(), weapon, 256);
    out.png(QStringLiteral("wpnHMG.png"), heavyMachineGun(), weapon, 256);
    out.png(QStringLiteral("wpnLas.png"), laserGun(), weapon, 256);
    out.png(QStringLiteral("wpnShG.png"), shotgun(), weapon, 256);
    out.png(QStringLiteral("ptrMSH.png"), bullet(), ammo, 256);
    out.png(QStringLiteral("ptrLas.png"), powerCell(), ammo, 256);
    out.png(QStringLiteral("ptrShG.png"), shell(), ammo, 256);
    out.png(QStringLiteral("cross.png"), healthCross(), ammo, 256);
}
