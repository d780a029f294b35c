/*
 * Image and maths helpers shared by the picture generators. clearCanvas and pixelMap make starting
 * images: pixelMap checks every row against the first row's width and every character against the
 * legend, and stops the run on a mismatch. straightAlpha turns premultiplied pixels into straight
 * alpha with integer rounding. mix, smoothstep and valueNoise supply colour blending and a seeded,
 * repeating noise field built from a hashed lattice.
 */
#include "drawing.h"

#include <algorithm>
#include <cmath>

QImage clearCanvas(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage pixelMap(std::initializer_list<std::string_view> rows, const Legend& legend) {
    const int height = int(rows.size());
    // The first row sets the width; an empty list gives a 0 × 0 image.
    const int width = height ? int(rows.begin()->size()) : 0;
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    int y = 0;
    for (std::string_view row : rows) {
        if (int(row.size()) != width)
            qFatal("pixel map row %d is %d wide, expected %d", y, int(row.size()), width);
        for (int x = 0; x < width; ++x) {
            const char key = row[std::size_t(x)];
            if (key == '.')
                continue;
            // A linear search of the legend; if a key appears twice, the first entry wins.
            const auto entry = std::find_if(legend.begin(), legend.end(),
                                            [key](const auto& e) { return e.first == key; });
            if (entry == legend.end())
                qFatal("pixel map uses '%c' which has no colour", key);
            image.setPixel(x, y, entry->second);
        }
        ++y;
    }
    return image;
}

QImage straightAlpha(const QImage& image) {
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        return image.convertToFormat(QImage::Format_ARGB32); // no division: exact everywhere
    QImage out(image.size(), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = from[x];
            const int a = qAlpha(c);
            // Rounds half up: for v = 64 and a = 128, (16320 + 64) / 128 = 128. A fully clear
            // pixel becomes black, and the min caps any channel that exceeds its alpha.
            const auto widen = [a](int v) { return a ? std::min(255, (v * 255 + a / 2) / a) : 0; };
            to[x] = qRgba(widen(qRed(c)), widen(qGreen(c)), widen(qBlue(c)), a);
        }
    }
    return out;
}

QImage mirrored(const QImage& image) {
    return image.mirrored(true, false);
}

QColor mix(const QColor& a, const QColor& b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

double smoothstep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

namespace {

double lattice(int ix, int iy, std::uint32_t seed) {
    // Masking with 15 makes the lattice repeat every 16 cells, so noise tiles in both directions.
    std::uint32_t h =
        std::uint32_t(ix & 15) * 73856093u ^ std::uint32_t(iy & 15) * 19349663u ^ seed * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The low 16 bits of the hash are scaled to a value in [0, 1].
    return (h & 0xffff) / 65535.0;
}

} // namespace

double valueNoise(double x, double y, std::uint32_t seed) {
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    // Easing the fractions with smoothstep removes the creases that plain bilinear blending leaves
    // at cell borders.
    const double tx = smoothstep(0, 1, x - fx), ty = smoothstep(0, 1, y - fy);
    const double top = lattice(ix, iy, seed) * (1 - tx) + lattice(ix + 1, iy, seed) * tx;
    const double bottom = lattice(ix, iy + 1, seed) * (1 - tx) + lattice(ix + 1, iy + 1, seed) * tx;
    return top * (1 - ty) + bottom * ty;
}
