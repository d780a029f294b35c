// Machines and inventions, for the cannon files.
#include "cannon_models.h"

#include "cannon_parts.h"

#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {

// A glowing spot: white middle, coloured halo fading out.
void paintGlow(QPainter& p, QPointF centre, double radius, const QColor& colour) {
    // The gradient radius equals the drawn ellipse's radius, so the last stop lands exactly on the
    // edge; ending on the same colour with alpha zero lets the halo vanish there instead of ending
    // on a visible rim.
    QRadialGradient g(centre, radius);
    g.setColorAt(0.0, QColor(255, 255, 255));
    g.setColorAt(0.35, colour.lighter(130));
    g.setColorAt(0.7, colour);
    QColor clear = colour;
    clear.setAlpha(0);
    g.setColorAt(1.0, clear);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
}

// Builds a five-pointed star from ten points that alternate between the full radius and 0.42 of
// it. The angle starts at -π/2, which points straight up because y grows downwards, and steps π/5
// (36°). So i = 0 is the top tip at centre + (0, -radius), and i = 1 is an inner corner at -54°.
void paintStar(QPainter& p, QPointF centre, double radius, const QColor& colour) {
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 == 0 ? radius : radius * 0.42;
        const QPointF pt = centre + QPointF(std::cos(a), std::sin(a)) * r;
        // Only the first point opens the subpath; every later one extends it.
        i == 0 ? star.moveTo(pt) : star.lineTo(pt);
    }
    star.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(star);
}

} // namespace

// Painting order sets what covers what: tracks, hull, gun, turret, then the marks on top.
void paintTank(QPainter& p) {
    const QColor green(85, 115, 60), track(50, 50, 45);
    // Tracks with road wheels.
    p.setPen(QPen(QColor(20, 20, 18), 0.7));
    p.setBrush(track);
    // The track runs y 22 to 30.5; a corner radius of 4.2, about half its 8.5 height, makes both
    // ends fully round.
    p.drawRoundedRect(QRectF(0.8, 22, 30, 8.5), 4.2, 4.2);
    // Five wheels 5.2 apart, centred on y 26.2, close to the track's middle (22 + 4.25).
    for (double x : {5.0, 10.2, 15.4, 20.6, 25.8})
        paintRoadWheel(p, QPointF(x, 26.2), 2.9, green.lighter(110));
    // Sloped hull.
    QPainterPath hull;
    // The hull's bottom edge at y 23 overlaps the track's top at 22, so no gap shows between them.
    hull.moveTo(1, 23);
    hull.lineTo(4, 18.5);
    hull.lineTo(24, 18.5);
    hull.lineTo(31, 23);
    hull.closeSubpath();
    p.setPen(outline(green));
    // The shade is given the hull's own top and bottom, so the bright band falls on the hull and
    // not above it.
    p.setBrush(roundShade(green, 18.5, 23));
    p.drawPath(hull);
    // Long gun out of the mantlet, then the turret.
    paintTube(p, 19, 31.8, 16, 1.2, 1.1, green);
    // A thicker, darker sleeve over the last 2.3 px forms the muzzle end.
    paintTube(p, 29.5, 31.8, 16, 1.6, 1.6, green.darker(130));
    QPainterPath turret;
    turret.moveTo(6, 19);
    turret.lineTo(8, 11);
    turret.lineTo(18, 10.5);
    turret.lineTo(22, 14);
    turret.lineTo(22, 19);
    turret.closeSubpath();
    p.setPen(outline(green));
    p.setBrush(roundShade(green, 10.5, 19));
    p.drawPath(turret);
    p.setBrush(roundShade(green, 13, 19));
    // The mantlet block spans y 13.5 to 18.5 across the bore line, covering the point where the
    // gun meets the turret.
    p.drawRoundedRect(QRectF(20, 13.5, 3.5, 5), 1, 1);
    // Hatch and the red star.
    p.setBrush(green.darker(140));
    p.drawEllipse(QRectF(10, 9, 5, 2.4));
    paintStar(p, QPointF(13, 15), 2.8, QColor(220, 30, 30));
}

void paintKatyusha(QPainter& p) {
    const QColor olive(105, 112, 62), rocket(165, 165, 150), tip(210, 45, 35);
    // Truck: chassis, cab at the front, three wheels.
    p.setPen(outline(olive));
    p.setBrush(roundShade(olive, 22, 26));
    // The chassis is 3.5 px tall from y 22; the cab sits on it and the wheels hang below it.
    p.drawRect(QRectF(1, 22, 30.5, 3.5));
    QPainterPath cab;
    cab.moveTo(21, 22);
    cab.lineTo(21, 17.5);
    cab.lineTo(27, 17.5);
    cab.lineTo(30, 20.5);
    cab.lineTo(31.5, 22);
    cab.closeSubpath();
    p.setBrush(roundShade(olive, 17.5, 22));
    p.drawPath(cab);
    p.setBrush(QColor(170, 210, 230));
    // The light-blue square is the cab window.
    p.drawRect(QRectF(25.5, 18.5, 2, 2));
    // Wheel centres at y 27.5 with radius 3.4 reach down to y 30.9, still inside the 32 px box.
    for (double x : {6.0, 11.5, 26.5})
        paintRoadWheel(p, QPointF(x, 27.5), 3.4, olive);
    // Launch frame and four rockets on their rails, the middle one on the bore line.
    p.setPen(QPen(olive.darker(170), 1.2));
    p.drawLine(QPointF(4, 22), QPointF(6, 7.5));
    p.drawLine(QPointF(17, 22), QPointF(17, 7.5));
    // The rails are 3.3 px apart, and the last one, y 16.0, lies on the bore line. Each rocket
    // body ends at x 24.5, and its nose starts at 24.2, so the two overlap with no seam.
    for (double y : {9.4, 12.7, 16.0}) {
        paintTube(p, 2.5, 24.5, y, 1.4, 1.4, rocket);
        QPainterPath nose;
        // The warhead keeps a half-height of 1.5 at its base, narrows to 1.3 at x 27.5, and then
        // curves to a 0.6 half-height tip at the box edge, mirrored about y.
        nose.moveTo(24.2, y - 1.5);
        nose.lineTo(27.5, y - 1.3);
        nose.quadTo(30.5, y - 1.0, 31.8, y - 0.6);
        nose.lineTo(31.8, y + 0.6);
        nose.quadTo(30.5, y + 1.0, 27.5, y + 1.3);
        nose.lineTo(24.2, y + 1.5);
        nose.closeSubpath();
        p.setPen(outline(tip, 0.5));
        p.setBrush(roundShade(tip, y - 1.5, y + 1.5));
        p.drawPath(nose);
    }
    p.setPen(QPen(olive.darker(140), 1.0));
    // The bar across the rails at y 18.2 is drawn last so that it lies over the rockets.
    p.drawLine(QPointF(2, 18.2), QPointF(20, 18.2));
}

void paintSamovar(QPainter& p) {
    const QColor brass(230, 175, 55), black(40, 30, 25);
    // Smoke from the chimney.
    p.setPen(Qt::NoPen);
    // The puffs use alpha 200, so whatever lies under them shows through slightly.
    p.setBrush(QColor(190, 190, 200, 200));
    p.drawEllipse(QPointF(17.5, 2.6), 2.4, 1.8);
    p.drawEllipse(QPointF(20.5, 1.6), 1.6, 1.3);
    // Stand, belly, neck, lid and chimney.
    QPainterPath body;
    body.moveTo(9, 8.5);
    body.lineTo(19, 8.5);
    // The control points at x 23.5 bulge the belly outwards between y 8.5 and 24; the left curve
    // at x 4.5 mirrors it.
    body.cubicTo(23.5, 12, 23.5, 21, 18.5, 24);
    body.lineTo(9.5, 24);
    body.cubicTo(4.5, 21, 4.5, 12, 9, 8.5);
    body.closeSubpath();
    // The gradient runs across the width (x 4 to 23) rather than down it, so the brass reads as a
    // lit cylinder. The same brush is reused for the stand, the lid and the chimney.
    QLinearGradient shine(4, 0, 23, 0);
    shine.setColorAt(0.0, brass.darker(200));
    shine.setColorAt(0.3, brass.lighter(150));
    shine.setColorAt(0.5, brass);
    shine.setColorAt(1.0, brass.darker(250));
    p.setPen(outline(brass));
    p.setBrush(shine);
    p.drawPath(body);
    QPainterPath stand;
    stand.moveTo(11, 24);
    stand.lineTo(17, 24);
    stand.lineTo(18, 27);
    stand.lineTo(21, 30.5);
    stand.lineTo(7, 30.5);
    stand.lineTo(10, 27);
    stand.closeSubpath();
    p.setBrush(shine);
    p.drawPath(stand);
    p.drawRect(QRectF(10.5, 6.2, 7, 2.3));
    p.drawRect(QRectF(13, 3.5, 2, 2.8));
    // Medals on the belly.
    for (double x : {11.0, 14.0, 17.0}) {
        // The pen is reset on each pass because the loop body changes the brush alongside it.
        p.setPen(outline(brass, 0.4));
        p.setBrush(brass.lighter(165));
        p.drawEllipse(QPointF(x, 12.5), 1.1, 1.1);
    }
    // Black handles.
    p.setPen(QPen(black, 1.4));
    p.setBrush(Qt::NoBrush);
    // drawArc takes angles in sixteenths of a degree, counted anticlockwise. The left handle runs
    // from 90° round to 240°, covering the left side. The right one starts at -60° and sweeps up
    // to 90°, covering the right side.
    p.drawArc(QRectF(3, 9.5, 5, 5), 90 * 16, 150 * 16);
    p.drawArc(QRectF(20, 9.5, 5, 5), -60 * 16, 150 * 16);
    // The tap is the barrel, with its little key on top.
    paintTube(p, 21, 31.8, 16, 1.8, 1.3, brass);
    paintTube(p, 29.8, 31.8, 16.6, 2.0, 2.2, brass);
    p.setPen(QPen(black, 1.3));
    // The key is a T shape: a stem from y 14.5 up to 12, with a 3 px crossbar at its top.
    p.drawLine(QPointF(26, 14.5), QPointF(26, 12));
    p.drawLine(QPointF(24.5, 12), QPointF(27.5, 12));
}

void paintHyperboloid(QPainter& p) {
    const QColor silver(200, 205, 220), truss(120, 125, 140), cyan(40, 230, 255);
    // Lattice tower carrying the apparatus.
    p.setPen(QPen(truss, 1.0));
    // The two legs lean inwards from x 8 and 18 at the ground to x 11 and 15 at y 19.
    p.drawLine(QPointF(8, 31), QPointF(11, 19));
    p.drawLine(QPointF(18, 31), QPointF(15, 19));
    // Braces sit at y 21, 24.2, 27.4 and 30.6. Each runs diagonally from the left side, one step
    // lower, to the right side. The inset narrows them towards the top; at y 21 the inset is (31 -
    // 21) × 0.25 = 2.5, so that brace goes from (10.5, 24.2) to (15.5, 21).
    for (double y = 21; y < 31; y += 3.2) {
        const double inset = (31 - y) * 0.25;
        p.drawLine(QPointF(8 + inset, y + 3.2), QPointF(18 - inset, y));
    }
    p.drawLine(QPointF(6, 31), QPointF(20, 31));
    // The parabolic mirror at the back, its cup towards the muzzle.
    QPainterPath mirror;
    // A crescent: the outer curve is pulled left by its control point at x 1, the inner one only
    // to x 4.5, and the two meet 1.5 px apart at each end.
    mirror.moveTo(10, 5);
    mirror.quadTo(1, 16, 10, 27);
    mirror.lineTo(11.5, 26);
    mirror.quadTo(4.5, 16, 11.5, 6);
    mirror.closeSubpath();
    QLinearGradient g(2, 0, 12, 0);
    g.setColorAt(0, silver.darker(180));
    g.setColorAt(1, silver.lighter(120));
    p.setPen(outline(silver));
    p.setBrush(g);
    p.drawPath(mirror);
    // Barrel with cooling rings and the glowing lens.
    paintTube(p, 9, 29, 16, 2.6, 2.1, silver);
    for (double x : {14.0, 18.0, 22.0})
        paintBand(p, x, 16, 3.3, truss, 1.3);
    paintGlow(p, QPointF(29.8, 16), 3.3, cyan);
    // The smaller glow at x 9.5 marks the barrel's rear end inside the mirror.
    paintGlow(p, QPointF(9.5, 16), 1.8, cyan);
}

void paintRailgun(QPainter& p) {
    const QColor steel(65, 70, 95), copper(215, 120, 60), arc(90, 200, 255);
    // Swivel mount and base plate.
    p.setPen(outline(steel));
    p.setBrush(roundShade(steel, 22, 28));
    // The mount block (y 22 to 28) reaches into the base plate, which starts at 27.5.
    p.drawRect(QRectF(5, 22, 5, 6));
    p.drawRoundedRect(QRectF(1, 27.5, 14, 3), 1, 1);
    // Two rails with the arc crackling between them.
    for (double y : {12.5, 19.5}) {
        p.setPen(outline(steel));
        p.setBrush(roundShade(steel, y - 1.6, y + 1.6));
        p.drawRect(QRectF(9, y - 1.6, 22.8, 3.2));
        p.setPen(QPen(copper, 0.8));
        p.drawLine(QPointF(9, y), QPointF(31.8, y));
    }
    QPainterPath spark;
    spark.moveTo(11, 16);
    // Ten segments, each 2.05 wide, run from x 11 to 31.5. Odd steps go up by 1.6 and even steps
    // go down by 1.6, and every third point is halved. So i = 1 gives y 14.4, i = 2 gives 17.6,
    // and i = 3 gives 15.2.
    for (int i = 1; i <= 10; ++i)
        spark.lineTo(11 + i * 2.05, 16 + (i % 2 ? -1.6 : 1.6) * (i % 3 ? 1.0 : 0.5));
    // No brush, so the open zigzag is stroked only and not filled as a polygon.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(arc, 1.3));
    p.drawPath(spark);
    // Stroking the same path again, thinner and nearly white, gives the wide blue arc a hot core.
    p.setPen(QPen(QColor(230, 250, 255), 0.5));
    p.drawPath(spark);
    // Copper coils around the rails.
    for (double x : {14.0, 20.0, 26.0}) {
        p.setPen(outline(copper, 0.5));
        p.setBrush(roundShade(copper, 10, 22));
        // The coils span y 10 to 22 and wrap both rails. Drawn after the spark, they cut it at x
        // 14, 20 and 26.
        p.drawRect(QRectF(x - 0.9, 10, 1.8, 12));
    }
    // The slug leaving between the rails.
    paintGlow(p, QPointF(30, 16), 2.6, arc);

    // Capacitor bank with its charge lights.
    p.setPen(outline(steel));
    p.setBrush(roundShade(steel.lighter(130), 8, 24));
    // The bank is drawn last, so it covers the rails' rear ends at x 9 and the top of the mount.
    p.drawRoundedRect(QRectF(1.5, 8, 9.5, 15), 2, 2);
    for (double y : {11.0, 15.0, 19.0}) {
        p.setPen(Qt::NoPen);
        p.setBrush(arc);
        p.drawRect(QRectF(4, y, 4.5, 1.6));
    }
}

void paintBlaster(QPainter& p) {
    const QColor purple(150, 70, 210), pink(255, 110, 220);
    // Hover jet under the body.
    QRadialGradient jet(QPointF(11, 28), 4.5);
    jet.setColorAt(0, QColor(255, 240, 160));
    jet.setColorAt(0.5, QColor(255, 150, 60));
    jet.setColorAt(1, QColor(255, 80, 40, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(jet);
    p.drawEllipse(QPointF(11, 28), 4.5, 3.5);
    // Fins.
    p.setPen(outline(purple));
    p.setBrush(purple.darker(140));
    QPainterPath fins;
    // Two triangles in one path, mirror images about the bore line y 16: y 12 pairs with 20, 5
    // with 27, and 12.5 with 19.5.
    fins.moveTo(7, 12);
    fins.lineTo(1, 5);
    fins.lineTo(4, 12.5);
    fins.closeSubpath();
    fins.moveTo(7, 20);
    fins.lineTo(1, 27);
    fins.lineTo(4, 19.5);
    fins.closeSubpath();
    p.drawPath(fins);
    // Tapered barrel with glowing rings, ending in a fork round the charge.
    paintTube(p, 14, 27, 16, 3.2, 2.2, purple);
    for (double x : {18.5, 23.0}) {
        p.setPen(Qt::NoPen);
        p.setBrush(pink);
        p.drawRect(QRectF(x - 0.6, 13.3, 1.2, 5.4));
    }
    // For y 12.8, the prong's base is at 16 + (-3.2 × 0.45) = 14.56, its tip at (31.8, 12.8), and
    // its back corner at (29, 11.6). The y 19.2 prong is its mirror image.
    for (double y : {12.8, 19.2}) {
        QPainterPath prong;
        prong.moveTo(26, 16 + (y - 16) * 0.45);
        prong.lineTo(31.8, y);
        prong.lineTo(29, y + (y < 16 ? -1.2 : 1.2));
        prong.closeSubpath();
        p.setPen(outline(purple, 0.5));
        p.setBrush(purple.lighter(130));
        p.drawPath(prong);
    }
    // Rounded body with its window.
    QRadialGradient body(QPointF(9, 13), 9);
    body.setColorAt(0, purple.lighter(170));
    body.setColorAt(0.6, purple);
    body.setColorAt(1, purple.darker(220));
    p.setPen(outline(purple));
    p.setBrush(body);
    // The body is painted after the fins and barrel, so it covers their roots.
    p.drawEllipse(QPointF(10, 16), 8, 7);
    QRadialGradient glass(QPointF(10, 13.5), 3);
    glass.setColorAt(0, QColor(230, 255, 255));
    glass.setColorAt(1, QColor(40, 150, 200));
    p.setBrush(glass);
    p.drawEllipse(QPointF(11, 14), 3.2, 2.3);
    // The glow sits between the two prong tips, at the muzzle.
    paintGlow(p, QPointF(29.5, 16), 2.8, pink);
}

void paintBumblebee(QPainter& p) {
    const QColor yellow(245, 200, 30), black(30, 30, 30), red(220, 50, 30);
    // Tripod.
    p.setPen(QPen(black.lighter(200), 1.3));
    // Three legs meet at (16, 20) under the tube.
    p.drawLine(QPointF(16, 20), QPointF(7, 31));
    p.drawLine(QPointF(16, 20), QPointF(25, 31));
    p.drawLine(QPointF(16, 20), QPointF(16, 31));
    // Rocket nose out of the front.
    QPainterPath nose;
    // The nose narrows from a half-height of 2.4 at x 28 to 0.8 at the box edge, centred on the
    // bore line.
    nose.moveTo(28, 13.6);
    nose.lineTo(31.8, 15.2);
    nose.lineTo(31.8, 16.8);
    nose.lineTo(28, 18.4);
    nose.closeSubpath();
    p.setPen(outline(red, 0.5));
    p.setBrush(roundShade(red, 13.6, 18.4));
    p.drawPath(nose);
    // Striped launch tube with a flared back end.
    paintTube(p, 5, 28.5, 16, 3.6, 3.6, yellow);
    // The rear piece flares from 4.8 at x 1 to the tube's own 3.6 at x 6, overlapping the tube by
    // 1 px.
    paintTube(p, 1, 6, 16, 4.8, 3.6, yellow.darker(115));
    // Stripes start at x 8, 12, 16, 20 and 24, five in all, each 2 wide. Their height of 12.4 to
    // 19.6 matches the tube's 3.6 half-thickness.
    for (double x = 8; x < 28; x += 4) {
        p.setPen(Qt::NoPen);
        p.setBrush(roundShade(black.lighter(150), 12.4, 19.6));
        p.drawRect(QRectF(x, 12.4, 2, 7.2));
    }
    paintBand(p, 28.2, 16, 3.9, black.lighter(150), 1.0);
    // Sight on top and the grip below.
    p.setPen(outline(black.lighter(300)));
    p.setBrush(black.lighter(180));
    p.drawRect(QRectF(13, 8.5, 5, 3.4));
    p.setBrush(QColor(120, 220, 120));
    p.drawRect(QRectF(17.2, 9.3, 1.2, 1.8));
    p.setBrush(black.lighter(220));
    // The grip hangs below the tube's underside at 19.6.
    p.drawRect(QRectF(18.5, 19.5, 2.2, 4.5));
}
