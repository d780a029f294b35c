// Guns of old, for the cannon files.
#include "cannon_models.h"

#include "cannon_parts.h"

#include <QPainterPath>

void paintEdinorog(QPainter& p) {
    const QColor bronze(205, 150, 60), wood(140, 90, 45), iron(60, 55, 50);
    // Trail down to the ground behind the wheel.
    QPainterPath trail;
    trail.moveTo(12, 18);
    trail.lineTo(16, 21);
    trail.lineTo(3, 31);
    trail.lineTo(0.5, 28.5);
    trail.closeSubpath();
    p.setPen(outline(wood));
    p.setBrush(wood);
    p.drawPath(trail);
    // Tapered barrel with a conical chamber at the back and a swelling at the muzzle.
    paintTube(p, 6, 28, 16, 5.2, 3.2, bronze);
    paintTube(p, 27.5, 31.8, 16, 4.2, 4.2, bronze);
    p.setPen(outline(bronze));
    p.setBrush(roundShade(bronze, 13, 19));
    p.drawEllipse(QPointF(4.2, 16), 2.6, 3.0);
    paintBand(p, 10, 16, 5.0, bronze.darker(130));
    paintBand(p, 19, 16, 4.2, bronze.darker(130));
    // The "dolphins": handles on top of the barrel.
    p.setPen(QPen(bronze.darker(180), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(13, 8.2, 5, 5), 0, 180 * 16);
    paintWheel(p, QPointF(12.5, 23.5), 7.8, wood, iron, 10);
}

void paintTsarCannon(QPainter& p) {
    const QColor patina(110, 135, 100), gold(230, 185, 70), iron(35, 35, 40);
    // Carriage: a heavy cast block under the barrel.
    QPainterPath carriage;
    carriage.moveTo(1, 20);
    carriage.lineTo(20, 20);
    carriage.lineTo(17, 27);
    carriage.lineTo(3, 27);
    carriage.closeSubpath();
    p.setPen(outline(patina));
    p.setBrush(patina.darker(160));
    p.drawPath(carriage);
    // The enormous barrel with its flared muzzle.
    paintTube(p, 2, 27, 15.5, 6.6, 6.2, patina);
    QPainterPath muzzle;
    muzzle.moveTo(25, 8.8);
    muzzle.quadTo(29, 9, 31.8, 6.8);
    muzzle.lineTo(31.8, 24.2);
    muzzle.quadTo(29, 22, 25, 22.2);
    muzzle.closeSubpath();
    p.setPen(outline(patina));
    p.setBrush(roundShade(patina, 7, 24));
    p.drawPath(muzzle);
    for (double x : {6.0, 13.0, 20.0})
        paintBand(p, x, 15.5, 6.5, gold, 1.4);
    paintBand(p, 30.8, 15.5, 8.4, gold, 1.4);
    // Ornament: a gold rosette on the barrel.
    p.setPen(Qt::NoPen);
    p.setBrush(gold.lighter(115));
    p.drawEllipse(QPointF(16.5, 14), 1.4, 1.4);
    // Ornate wheels and a pile of cannonballs.
    paintWheel(p, QPointF(9, 26), 5.5, patina.darker(130), gold.darker(150), 8);
    paintWheel(p, QPointF(17, 27), 4.5, patina.darker(130), gold.darker(150), 8);
    for (QPointF ball : {QPointF(24.5, 29.4), QPointF(29.3, 29.4), QPointF(26.9, 26.0)}) {
        QRadialGradient g(ball - QPointF(0.8, 0.8), 2.4);
        g.setColorAt(0, QColor(140, 140, 150));
        g.setColorAt(1, iron);
        p.setPen(QPen(QColor(10, 10, 10), 0.5));
        p.setBrush(g);
        p.drawEllipse(ball, 2.3, 2.3);
    }
}

void paintBombard(QPainter& p) {
    const QColor rust(160, 95, 55), iron(80, 62, 52), wood(185, 135, 80);
    // The log bed with two stakes holding the gun.
    p.setPen(outline(wood));
    p.setBrush(roundShade(wood, 21, 27));
    p.drawRoundedRect(QRectF(1, 21.5, 29, 5.5), 2.5, 2.5);
    p.setBrush(wood.darker(130));
    p.drawRect(QRectF(4, 20, 2, 11));
    p.drawRect(QRectF(24, 20, 2, 11));
    // Narrow powder chamber behind, then a wide barrel of hooped staves.
    paintTube(p, 1, 9, 16, 3.4, 3.4, iron);
    paintTube(p, 8, 31.8, 16, 5.6, 6.2, rust);
    for (double x = 9.5; x < 31; x += 3.2)
        paintBand(p, x, 16, 5.9 + (x - 8) * 0.025, iron, 1.3);
    paintBand(p, 31.0, 16, 6.6, iron, 1.6);
    // Rope lashing over the stakes.
    p.setPen(QPen(QColor(220, 200, 150), 0.9));
    p.drawLine(QPointF(4.5, 21), QPointF(6.5, 11));
    p.drawLine(QPointF(24.5, 21), QPointF(26.5, 10.5));
}

void paintCarronade(QPainter& p) {
    const QColor iron(70, 72, 84), red(185, 45, 40), truck(90, 60, 40);
    // Stepped red sea carriage on four small trucks.
    QPainterPath carriage;
    carriage.moveTo(3, 27);
    carriage.lineTo(3, 22);
    carriage.lineTo(9, 22);
    carriage.lineTo(9, 19);
    carriage.lineTo(27, 19);
    carriage.lineTo(27, 27);
    carriage.closeSubpath();
    p.setPen(outline(red));
    p.setBrush(roundShade(red, 19, 27));
    p.drawPath(carriage);
    for (double x : {7.0, 23.0}) {
        p.setPen(outline(truck));
        p.setBrush(truck);
        p.drawEllipse(QPointF(x, 28), 3.2, 3.2);
        p.setBrush(truck.lighter(150));
        p.drawEllipse(QPointF(x, 28), 1.0, 1.0);
    }
    // Short fat barrel with a wide round breech and a flared mouth.
    paintTube(p, 7, 29, 15, 5.2, 4.0, iron);
    paintTube(p, 28, 31.8, 15, 5.0, 5.4, iron);
    p.setPen(outline(iron));
    p.setBrush(roundShade(iron, 9, 21));
    p.drawEllipse(QPointF(7.5, 15), 4.6, 5.4);
    p.setBrush(roundShade(iron, 12.5, 17.5));
    p.drawEllipse(QPointF(2.6, 15), 2.2, 2.2);
    paintBand(p, 18, 15, 4.6, iron.lighter(130));
    // A coil of rope on the carriage.
    p.setPen(QPen(QColor(215, 190, 130), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(14.5, 22.5), 3, 1.6);
}

void paintGatling(QPainter& p) {
    const QColor steel(160, 170, 190), brass(215, 175, 70), wood(120, 80, 45);
    // Tripod.
    p.setPen(QPen(wood, 1.6));
    p.drawLine(QPointF(11, 21), QPointF(3, 31));
    p.drawLine(QPointF(11, 21), QPointF(19, 31));
    p.setPen(QPen(wood.darker(130), 1.4));
    p.drawLine(QPointF(11, 21), QPointF(11, 31));
    // Six barrels in a bundle: three show.
    for (double y : {12.6, 16.0, 19.4})
        paintTube(p, 12, 31.5, y, 1.4, 1.3, steel);
    for (double x : {17.0, 29.5})
        paintBand(p, x, 16, 5.4, brass, 1.6);
    // Brass breech housing with the magazine on top and the crank.
    p.setPen(outline(brass));
    p.setBrush(roundShade(brass, 10, 22));
    p.drawRoundedRect(QRectF(4, 10, 9, 12), 2, 2);
    p.setBrush(roundShade(steel, 3, 10));
    p.drawRect(QRectF(7, 3.5, 4, 6.5));
    p.setPen(QPen(steel.darker(200), 1.2));
    p.drawLine(QPointF(8.5, 16), QPointF(2.5, 18.5));
    p.setBrush(wood);
    p.drawEllipse(QPointF(2.2, 19), 1.3, 1.3);
    p.setBrush(brass.lighter(130));
    p.drawEllipse(QPointF(8.5, 16), 1.6, 1.6);
}

void paintMaxim(QPainter& p) {
    const QColor green(75, 100, 55), steel(100, 105, 110), shield(95, 115, 70);
    // Small wheeled carriage.
    p.setPen(QPen(steel.darker(150), 1.6));
    p.drawLine(QPointF(8, 21), QPointF(10, 26));
    p.drawLine(QPointF(10, 26), QPointF(1, 26));
    paintRoadWheel(p, QPointF(11, 26.5), 4.3, steel);
    // Water jacket with ribs, the barrel and its muzzle cone.
    paintTube(p, 26, 31.8, 16, 1.2, 1.2, steel);
    p.setPen(outline(steel));
    p.setBrush(roundShade(steel, 14, 18));
    QPainterPath cone;
    cone.moveTo(29, 14.5);
    cone.lineTo(31.8, 13.5);
    cone.lineTo(31.8, 18.5);
    cone.lineTo(29, 17.5);
    cone.closeSubpath();
    p.drawPath(cone);
    paintTube(p, 10, 27, 16, 4.2, 4.2, green);
    p.setPen(QPen(green.darker(170), 0.8));
    for (double x = 12.5; x < 26; x += 2.2)
        p.drawLine(QPointF(x, 12.3), QPointF(x, 19.7));
    // Receiver and spade grips.
    p.setPen(outline(steel));
    p.setBrush(roundShade(steel, 11, 21));
    p.drawRect(QRectF(3, 11.5, 8, 9));
    p.setPen(QPen(steel.darker(150), 1.3));
    p.drawLine(QPointF(3, 13), QPointF(0.8, 13));
    p.drawLine(QPointF(3, 19), QPointF(0.8, 19));
    // Shield plate across the gun, seen edge-on, with a rounded top.
    QPainterPath plate;
    plate.moveTo(14, 25);
    plate.lineTo(14, 7);
    plate.quadTo(15.5, 4.5, 17.5, 5.5);
    plate.lineTo(17.5, 24);
    plate.closeSubpath();
    p.setPen(outline(shield));
    QLinearGradient g(14, 0, 17.5, 0);
    g.setColorAt(0, shield.lighter(140));
    g.setColorAt(1, shield.darker(150));
    p.setBrush(g);
    p.drawPath(plate);
}

void paintAntiTankGun(QPainter& p) {
    // Winter white-wash over grey steel.
    const QColor white(215, 220, 220), grey(120, 125, 130);
    // Long split trail.
    p.setPen(outline(grey));
    p.setBrush(roundShade(grey, 20, 29));
    QPainterPath trail;
    trail.moveTo(11, 20);
    trail.lineTo(14, 22.5);
    trail.lineTo(2, 30.5);
    trail.lineTo(0.5, 28.5);
    trail.closeSubpath();
    p.drawPath(trail);
    // Long thin barrel with its recoil cylinder and muzzle brake.
    paintTube(p, 8, 22, 18.8, 1.3, 1.3, grey);
    paintTube(p, 4, 30, 16, 2.0, 1.4, white);
    paintTube(p, 28.5, 31.8, 16, 2.6, 2.6, grey);
    paintBand(p, 30.2, 16, 2.6, grey.darker(160), 0.8);
    // Breech block behind the shield.
    p.setPen(outline(grey));
    p.setBrush(roundShade(grey, 13, 19));
    p.drawRect(QRectF(3, 13, 6, 6));
    // Sloped shield with the wavy top edge of these guns.
    QPainterPath shield;
    shield.moveTo(11, 24);
    shield.lineTo(14, 6);
    shield.quadTo(15.5, 4.5, 17, 6);
    shield.quadTo(18.5, 4.8, 19.5, 6.5);
    shield.lineTo(16.5, 23);
    shield.closeSubpath();
    QLinearGradient g(11, 0, 19.5, 0);
    g.setColorAt(0, white.lighter(110));
    g.setColorAt(1, white.darker(150));
    p.setPen(outline(white));
    p.setBrush(g);
    p.drawPath(shield);
    paintRoadWheel(p, QPointF(14.5, 25.5), 5.2, grey);
}
