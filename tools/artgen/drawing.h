#pragma once
// Small drawing helpers shared by the picture families.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

// A clear ARGB canvas with antialiasing ready to paint on.
QImage clearCanvas(int width, int height);

// Builds a picture from rows of characters: each character names a colour in the
// legend, '.' is clear. At a dozen pixels every pixel is placed by hand.
// Rows of unequal length or unknown characters are a drawing mistake and stop the run.
using Legend = std::vector<std::pair<char, QRgb>>;
QImage pixelMap(std::initializer_list<std::string_view> rows, const Legend& legend);

// The picture with straight (not premultiplied) alpha, rounded half up in plain integer
// arithmetic. Qt's own conversion takes a SIMD path chosen by the processor, and its rounding of
// halves differs between processors, so the committed files would depend on the machine.
QImage straightAlpha(const QImage& image);

// Mirror image left to right (keeps palette and format).
QImage mirrored(const QImage& image);

QColor mix(const QColor& a, const QColor& b, double t);
double smoothstep(double edge0, double edge1, double x);

// xorshift32: fixed seeds, identical sequences on every machine.
class Rng {
  public:
    explicit Rng(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    double unit() { return next() / 4294967296.0; } // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }

  private:
    std::uint32_t state_;
};

// Smooth value noise in [0, 1] on a unit lattice that repeats every 16 cells;
// the seed picks the field.
double valueNoise(double x, double y, std::uint32_t seed);
