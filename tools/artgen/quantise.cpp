/*
 * Turns painted ARGB pictures into indexed images in three steps. settleAlpha makes every pixel
 * fully clear or fully opaque. medianCut picks a palette from the opaque pixels. toIndexed maps
 * each pixel to an entry, optionally spreading the rounding error with serpentine Floyd-Steinberg
 * diffusion. quantiseSprite runs the three in that order and puts a clear entry first in the
 * palette.
 */
#include "quantise.h"

#include "drawing.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace {

constexpr QRgb kClear = 0x00000000;

// Squared distance with the eye's rough channel weights.
int distance(int r1, int g1, int b1, QRgb c) {
    const int dr = r1 - qRed(c), dg = g1 - qGreen(c), db = b1 - qBlue(c);
    // The weights make green mismatches cost most. A red difference of 10 scores 300, a green one
    // 400 and a blue one 200.
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

// Entries with alpha 0 are skipped, and the result is -1 when no entry is opaque. On equal
// distances the lower index wins, because only a strictly smaller distance replaces the best.
int nearestOpaque(int r, int g, int b, const QList<QRgb>& palette) {
    int best = -1;
    int bestDistance = 0;
    for (int i = 0; i < palette.size(); ++i) {
        if (qAlpha(palette[i]) == 0)
            continue;
        const int d = distance(r, g, b, palette[i]);
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// One distinct opaque colour and the number of pixels that have it.
struct Tally {
    QRgb colour;
    std::int64_t count;
};

int channel(QRgb c, int axis) {
    return axis == 0 ? qRed(c) : axis == 1 ? qGreen(c) : qBlue(c);
}

struct Box {
    std::vector<Tally> colours;

    std::int64_t weight() const {
        std::int64_t w = 0;
        for (const Tally& t : colours)
            w += t.count;
        return w;
    }
    // Widest channel and its extent.
    std::pair<int, int> widest() const {
        // bestRange starts at -1, so a box whose colours share every channel still reports axis 0
        // with range 0. On equal ranges, red wins over green and green over blue.
        int bestAxis = 0, bestRange = -1;
        for (int axis = 0; axis < 3; ++axis) {
            int lo = 255, hi = 0;
            for (const Tally& t : colours) {
                lo = std::min(lo, channel(t.colour, axis));
                hi = std::max(hi, channel(t.colour, axis));
            }
            if (hi - lo > bestRange) {
                bestAxis = axis;
                bestRange = hi - lo;
            }
        }
        return {bestAxis, bestRange};
    }
    // Split priority: wide boxes holding many pixels go first.
    std::int64_t priority() const {
        // A box with one colour cannot be split. The -1 puts it below every splittable box, whose
        // priority is at least zero.
        if (colours.size() < 2)
            return -1;
        const std::int64_t range = widest().second;
        // A box with range 100 and weight 10 scores 100000, while one with range 20 and weight 200
        // scores 80000, so the wider box splits first.
        return range * range * weight();
    }
    QRgb average() const {
        std::int64_t r = 0, g = 0, b = 0, w = weight();
        for (const Tally& t : colours) {
            r += qRed(t.colour) * t.count;
            g += qGreen(t.colour) * t.count;
            b += qBlue(t.colour) * t.count;
        }
        // Adding w / 2 rounds to the nearest value. For example, a red sum of 301 over 2 pixels
        // gives 151.
        return qRgb(int((r + w / 2) / w), int((g + w / 2) / w), int((b + w / 2) / w));
    }
};

} // namespace

QImage settleAlpha(const QImage& argb, Edge edge) {
    QImage out = straightAlpha(argb);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = line[x];
            const int a = qAlpha(c);
            if (edge == Edge::Cut) {
                // With Cut, alpha 128 or more becomes opaque with its own colour. With OverBlack,
                // a pixel is blended onto black: red 200 at alpha 128 gives (25600 + 127) / 255 =
                // 100, and alpha below 24 becomes clear.
                line[x] = a >= 128 ? (c | 0xff000000) : kClear;
            } else if (a < 24) {
                line[x] = kClear;
            } else {
                line[x] = qRgb((qRed(c) * a + 127) / 255, (qGreen(c) * a + 127) / 255,
                               (qBlue(c) * a + 127) / 255);
            }
        }
    }
    return out;
}

QList<QRgb> medianCut(const QImage& settled, int maxColours) {
    std::map<QRgb, std::int64_t> counts; // ordered, so ties break the same way every run
    for (int y = 0; y < settled.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(settled.constScanLine(y));
        for (int x = 0; x < settled.width(); ++x)
            if (qAlpha(line[x]) != 0)
                ++counts[line[x] | 0xff000000];
    }
    QList<QRgb> palette;
    // When the picture already fits, its colours are kept exactly, in ascending QRgb order as the
    // map yields them.
    if (int(counts.size()) <= maxColours) {
        for (const auto& [colour, count] : counts)
            palette.append(colour);
        return palette;
    }
    std::vector<Box> boxes(1);
    for (const auto& [colour, count] : counts)
        boxes[0].colours.push_back({colour, count});
    while (int(boxes.size()) < maxColours) {
        auto target = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
            return a.priority() < b.priority();
        });
        // Stops early once no box holds two or more colours, so the palette can come out shorter
        // than maxColours.
        if (target->priority() < 0)
            break;
        const int axis = target->widest().first;
        std::vector<Tally>& cs = target->colours;
        // The sort is stable, so colours with equal values on this axis keep their map order, and
        // the split is the same every run.
        std::stable_sort(cs.begin(), cs.end(), [axis](const Tally& a, const Tally& b) {
            return channel(a.colour, axis) < channel(b.colour, axis);
        });
        const std::int64_t half = target->weight() / 2;
        std::size_t cut = 1;
        // The cut always leaves at least one colour on each side. With counts 5, 1, 1, 1 the
        // weight is 8 and half is 4. The first count of 5 already reaches half, so the cut stays
        // at 1, giving {5} and {1, 1, 1}.
        for (std::int64_t seen = cs[0].count; cut < cs.size() - 1 && seen < half; ++cut)
            seen += cs[cut].count;
        Box upper{std::vector<Tally>(cs.begin() + std::ptrdiff_t(cut), cs.end())};
        cs.resize(cut);
        boxes.push_back(std::move(upper));
    }
    for (const Box& box : boxes)
        palette.append(box.average());
    // Sorting by QRgb value fixes the palette order regardless of the order in which boxes were
    // split.
    std::sort(palette.begin(), palette.end());
    return palette;
}

QImage toIndexed(const QImage& settled, const QList<QRgb>& palette, Dither dither) {
    const int w = settled.width(), h = settled.height();
    QImage out(w, h, QImage::Format_Indexed8);
    out.setColorTable(palette);
    // When the palette has no clear entry, indexOf gives -1 and clear pixels fall back to index 0.
    const auto clearIndex = palette.indexOf(kClear);

    // Error carried to this row and the next, in 1/16 steps, per channel.
    std::vector<std::array<int, 3>> here(std::size_t(w) + 2), next(std::size_t(w) + 2);
    for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(settled.constScanLine(y));
        uchar* dst = out.scanLine(y);
        // When diffusing, even rows run left to right and odd rows right to left. Without
        // dithering no error is carried, so the direction does not matter.
        const bool leftToRight = dither == Dither::None || y % 2 == 0;
        const int step = leftToRight ? 1 : -1;
        // next is cleared before each row. After the swap at the end of the row, here holds
        // exactly what the previous row passed down.
        std::fill(next.begin(), next.end(), std::array<int, 3>{0, 0, 0});
        for (int i = 0; i < w; ++i) {
            const int x = leftToRight ? i : w - 1 - i;
            const QRgb c = src[x];
            if (qAlpha(c) == 0) {
                // Clear pixels neither take carried error nor pass any on.
                dst[x] = uchar(std::max<qsizetype>(clearIndex, 0));
                continue;
            }
            const std::array<int, 3>& carried = here[std::size_t(x) + 1];
            // Errors are stored multiplied by the weights 7, 3, 5 and 1, which add up to 16.
            // Dividing by 16 turns the sum back into whole channel units.
            const int r = std::clamp(qRed(c) + carried[0] / 16, 0, 255);
            const int g = std::clamp(qGreen(c) + carried[1] / 16, 0, 255);
            const int b = std::clamp(qBlue(c) + carried[2] / 16, 0, 255);
            const int index = nearestOpaque(r, g, b, palette);
            dst[x] = uchar(index);
            if (dither == Dither::None)
                continue;
            const QRgb got = palette[index];
            const std::array<int, 3> err{r - qRed(got), g - qGreen(got), b - qBlue(got)};
            // ahead and behind are the padded slots of the neighbours in and against the scan
            // direction, so the weights follow the serpentine order.
            const std::size_t ahead = std::size_t(x + 1 + step);
            const std::size_t behind = std::size_t(x + 1 - step);
            for (int k = 0; k < 3; ++k) {
                here[ahead][k] += err[k] * 7;
                next[behind][k] += err[k] * 3;
                next[std::size_t(x) + 1][k] += err[k] * 5;
                next[ahead][k] += err[k] * 1;
            }
        }
        std::swap(here, next);
    }
    return out;
}

QImage quantiseSprite(const QImage& argb, int maxColours, Edge edge, Dither dither) {
    const QImage settled = settleAlpha(argb, edge);
    QList<QRgb> palette{kClear};
    // The clear entry takes one slot, so a request of 16 leaves room for 15 opaque colours after
    // index 0.
    palette.append(medianCut(settled, maxColours - 1));
    return toIndexed(settled, palette, dither);
}
