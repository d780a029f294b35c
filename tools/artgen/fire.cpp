// Explosion frames, smoke, and the small hit sparks of the guns. All drawn for
// the black battle field, so soft edges fade into black.
#include "art_writer.h"
#include "drawing.h"
#include "pictures.h"
#include "quantise.h"

#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// This count sets the length of both tables in moment(), and writeFire loops over exactly this
// many frames.
constexpr int kExplosionFrames = 16;

// Colour of burning gas by temperature: 0 cold smoke, 1 white-hot.
QColor fireColour(double t) {
    struct Stop {
        double at;
        QColor colour;
    };
    static const std::array<Stop, 7> ramp{{
        {0.00, QColor(120, 106, 96)},
        {0.15, QColor(130, 86, 52)},
        {0.30, QColor(160, 62, 18)},
        {0.48, QColor(225, 96, 20)},
        {0.66, QColor(255, 165, 40)},
        {0.84, QColor(255, 228, 110)},
        {1.00, QColor(255, 255, 225)},
    }};
    t = std::clamp(t, 0.0, 1.0);
    // Finds the first stop at or above t and blends it with the stop before. For example, t = 0.4
    // lies between 0.30 and 0.48, giving a blend factor of 0.1 / 0.18 ≈ 0.56 between dark red and
    // orange.
    for (std::size_t i = 1; i < ramp.size(); ++i)
        if (t <= ramp[i].at)
            return mix(ramp[i - 1].colour, ramp[i].colour,
                       (t - ramp[i - 1].at) / (ramp[i].at - ramp[i - 1].at));
    return ramp.back().colour;
}

// How one frame of the explosion looks.
struct Moment {
    double radius;  // of the ball, px
    double heat;    // 1 fresh fire .. 0 cold smoke
    double density; // 1 solid .. 0 gone
    double rise;    // smoke drifts upwards, px
};

// frame must be between 0 and kExplosionFrames - 1, because it indexes the tables. The radius
// grows from 2.5 at frame 0 to 14.5 at frame 6, then by 0.2 per frame to 16.3 at frame 15. The
// smoke starts rising after frame 8, reaching 4.2 px by frame 15.
Moment moment(int frame) {
    const double grow = std::min(1.0, frame / 6.0);
    Moment m;
    m.radius = 2.5 + 12.0 * std::pow(grow, 0.75) + std::max(0, frame - 6) * 0.2;
    static const std::array<double, kExplosionFrames> heat{
        1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 0.86, 0.72, 0.55, 0.40, 0.27, 0.15, 0.06, 0.0, 0.0};
    static const std::array<double, kExplosionFrames> density{
        1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 0.95, 0.88, 0.8, 0.68, 0.5, 0.32};
    m.heat = heat[std::size_t(frame)];
    m.density = density[std::size_t(frame)];
    m.rise = std::max(0, frame - 8) * 0.6;
    return m;
}

QImage explosionFrame(int frame) {
    const Moment m = moment(frame);
    // Straight-alpha pixels; every one is written below, so the image needs no fill.
    QImage image(32, 32, QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const double dx = px - 16, dy = py - (16 - m.rise);
            // Billowing edge: the same noise field drifts up a little each frame.
            const double billow = valueNoise(px / 5.0, py / 5.0 + frame * 0.35, 7);
            const double detail = valueNoise(px / 2.5, py / 2.5 + frame * 0.5, 11);
            // The noise moves the edge between 0.8 and 1.1 times the radius, which gives the
            // billowing outline.
            const double edge = m.radius * (0.8 + 0.3 * billow);
            const double q = std::hypot(dx, dy) / edge;
            if (q >= 1.0) {
                image.setPixel(x, y, qRgba(0, 0, 0, 0));
                continue;
            }
            // At the centre of a fresh ball (q = 0, heat 1) core is 1.18, which fireColour clamps
            // to white-hot; at the edge it is 0.23, and detail shifts both by up to ±0.14.
            const double core = m.heat * (1.18 - 0.95 * q) + (detail - 0.5) * 0.28 * m.heat;
            QColor c = fireColour(core);
            if (m.heat < 0.5) // cold smoke: lighter on top, darker in holes
                c = c.lighter(int(88 + 40 * detail - 20 * dy / m.radius));
            // Opacity falls off over the outer 30% of the ball.
            double alpha = 1.0 - smoothstep(0.7, 1.0, q);
            // Thinning smoke tears into wisps and pales before it goes.
            if (m.density < 1.0) {
                const double thin = 1.0 - m.density;
                // At density 0.5, a pixel keeps at most 75% of its alpha and fades out wherever
                // the mixed noise drops below 0.7, vanishing below 0.5, so lower density clears
                // more of the ball.
                alpha *= (0.5 + 0.5 * m.density) *
                         smoothstep(thin, thin + 0.2, detail * 0.5 + billow * 0.5);
            }
            c.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
            image.setPixel(x, y, c.rgba());
        }
    }
    return quantiseSprite(image, 256, Edge::OverBlack);
}

// A round white puff made of overlapping balls, lit from the upper left.
QImage smokePuff() {
    QImage image = clearCanvas(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    struct Ball {
        double x, y, r;
    };
    const Ball balls[] = {
        {11, 19, 7.5}, {21, 19, 7.5}, {16, 12, 8.5}, {16, 21, 8}, {9, 13, 5}, {23, 12, 5.5},
    };
    for (const Ball& b : balls) {
        // The gradient centre is moved up and to the left and its radius is 1.3 times the ball, so
        // each ball is brightest on its upper left and still semi-opaque at its rim.
        QRadialGradient g(QPointF(b.x - b.r * 0.3, b.y - b.r * 0.35), b.r * 1.3);
        g.setColorAt(0.0, QColor(255, 255, 255, 250));
        g.setColorAt(0.55, QColor(230, 230, 234, 230));
        g.setColorAt(0.85, QColor(170, 172, 180, 120));
        g.setColorAt(1.0, QColor(140, 140, 150, 0));
        p.setBrush(g);
        p.drawEllipse(QPointF(b.x, b.y), b.r, b.r);
    }
    // The painter is ended before the image is handed on.
    p.end();
    return quantiseSprite(image, 256, Edge::OverBlack);
}

// Shared colour keys, so the spark and the burst use the same four colours.
constexpr std::pair<char, QRgb> kWhiteHot{'W', qRgb(255, 255, 225)};
constexpr std::pair<char, QRgb> kBright{'Y', qRgb(255, 245, 90)};
constexpr std::pair<char, QRgb> kYellow{'y', qRgb(250, 210, 20)};
constexpr std::pair<char, QRgb> kOrange{'o', qRgb(235, 140, 10)};

// Machine-gun hit: a tiny four-way star.
QImage spark() {
    // The map is 9 wide by 10 tall, matching the QSize(9, 10) given for spark.png in writeFire.
    return quantiseSprite(pixelMap(
                              {
                                  "....o....",
                                  "....y....",
                                  ".o..Y..o.",
                                  "..yYWYy..",
                                  "oyYWWWYyo",
                                  "oyYWWWYyo",
                                  "..yYWYy..",
                                  ".o..Y..o.",
                                  "....y....",
                                  "....o....",
                              },
                              {kWhiteHot, kBright, kYellow, kOrange}),
                          256, Edge::Cut);
}

// Shotgun hit: a wider flash with stray pellets around it.
QImage burst() {
    // The map is 12 by 12, matching the size given for burst.png.
    return quantiseSprite(pixelMap(
                              {
                                  "o....y.....o",
                                  "..o..yy..o..",
                                  "...y.YY.y...",
                                  ".o..yYYy..o.",
                                  "....YWWY....",
                                  "yyyYWWWWYyyy",
                                  "oyyYWWWWYyyo",
                                  "....YWWY....",
                                  ".o..yYYy..o.",
                                  "...y.YY.y...",
                                  "..o..yy..o..",
                                  "o.....y....o",
                              },
                              {kWhiteHot, kBright, kYellow, kOrange}),
                          256, Edge::Cut);
}

} // namespace

void writeFire(ArtWriter& out) {
    const QSize size(32, 32);
    for (int frame = 0; frame < kExplosionFrames; ++frame)
        out.png(QStringLiteral("expl%1.png").arg(frame, 2, 10, QLatin1Char('0')),
                explosionFrame(frame), size, 256);
    out.png(QStringLiteral("smoke.png"), smokePuff(), size, 256);
    out.png(QStringLiteral("spark.png"), spark(), QSize(9, 10), 256);
    out.png(QStringLiteral("burst.png"), burst(), QSize(12, 12), 256);
}
