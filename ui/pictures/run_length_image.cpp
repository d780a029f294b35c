/*
 * Builds, paints and widens RunLengthImage. fromRows turns each row of 8-bit indices into runs
 * through appendRow, which finds run ends with sameIndexFrom and lets a row equal to the one above
 * share its Row entry. It gives up once the runs take as many bytes as the pixels would. paint and
 * toImage widen rows through expandRow, or copy the widened row above when sameAsRowAbove finds a
 * shared entry.
 */
#include "ui/pictures/run_length_image.h"

#include <QPainter>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace ui {

namespace {

// Run lengths are 16-bit, so longer runs are split: 70000 equal pixels become runs of 65535 and
// 4465.
constexpr int kLongestRun = std::numeric_limits<std::uint16_t>::max();

// How many pixels from x on have the index of pixel x, looking eight at a time: a backdrop's
// rows are mostly long runs, and finding their ends is most of the cost of reading one.
int sameIndexFrom(const uchar* row, int x, int width) {
    const uchar index = row[x];
    // The index repeated in all eight bytes, so eight pixels are compared with one XOR.
    const std::uint64_t repeated = 0x0101010101010101ull * index;
    int end = x + 1;
    for (; end + 8 <= width; end += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, row + end, sizeof eight);
        if (const std::uint64_t differ = eight ^ repeated) {
            // The first differing pixel is the lowest nonzero byte on little-endian: differ
            // 0x0000000000FF0000 has 16 trailing zero bits, so 2 pixels match.
            const int same = std::endian::native == std::endian::little
                                 ? std::countr_zero(differ) / 8
                                 : std::countl_zero(differ) / 8;
            return end + same - x;
        }
    }
    // The last fewer than eight pixels are compared one at a time.
    while (end < width && row[end] == index)
        ++end;
    return end - x;
}

} // namespace

std::optional<RunLengthImage> RunLengthImage::from(const QImage& image) {
    if (image.format() != QImage::Format_Indexed8 || image.hasAlphaChannel() || image.isNull())
        return std::nullopt;
    return fromRows(image.width(), image.height(), image.colorTable(),
                    [&image](int y) { return image.constScanLine(y); });
}

std::optional<RunLengthImage>
RunLengthImage::fromRows(int width, int height, const QList<QRgb>& colours,
                         const std::function<const uchar*(int)>& rowOf) {
    if (width <= 0 || height <= 0)
        return std::nullopt;
    RunLengthImage out;
    out.width_ = width;
    out.height_ = height;
    // A full 256-entry palette lets any 8-bit index be looked up in expandRow; every colour is
    // made opaque.
    out.palette_.assign(256, 0xff000000u); // an index past the colour table is black
    for (int i = 0; i < std::min<int>(256, int(colours.size())); ++i)
        out.palette_[std::size_t(i)] = 0xff000000u | colours[i];
    const std::size_t pixelBytes = std::size_t(width) * std::size_t(height);
    out.rows_.reserve(std::size_t(height));
    for (int y = 0; y < height; ++y) {
        // A null row repeats the Row above, sharing its runs.
        if (const uchar* row = rowOf(y))
            out.appendRow(row);
        else if (y > 0)
            out.rows_.push_back(out.rows_.back());
        else
            return std::nullopt; // no row above to repeat
        // Checked after every row, so a busy picture is given up early.
        if (out.bytes() >= pixelBytes)
            return std::nullopt; // too busy a picture: its pixels are the smaller form
    }
    out.runs_.shrink_to_fit();
    return out;
}

void RunLengthImage::appendRow(const uchar* indices) {
    const auto first = std::uint32_t(runs_.size());
    for (int x = 0; x < width_;) {
        const int length = std::min(sameIndexFrom(indices, x, width_), kLongestRun);
        runs_.push_back(Run{std::uint16_t(length), indices[x]});
        x += length;
    }
    Row row{first, std::uint32_t(runs_.size())};
    // Flat panels repeat a row many times over: such a row keeps only the runs of the first.
    if (!rows_.empty()) {
        const Row above = rows_.back();
        const auto sameRun = [](const Run& a, const Run& b) {
            return a.length == b.length && a.colour == b.colour;
        };
        // Runs are compared by length and colour.
        if (std::equal(runs_.begin() + above.first, runs_.begin() + above.end,
                       runs_.begin() + row.first, runs_.begin() + row.end, sameRun)) {
            // The runs just appended are dropped and the row takes the range above; sameAsRowAbove
            // detects this by an equal first.
            runs_.resize(first);
            row = above;
        }
    }
    rows_.push_back(row);
}

RunLengthImage RunLengthImage::filled(QSize size, QRgb colour) {
    RunLengthImage out;
    out.width_ = std::max(0, size.width());
    out.height_ = std::max(0, size.height());
    out.palette_.assign(1, 0xff000000u | colour);
    // One-colour runs split at kLongestRun, with every row sharing the same range; a zero width
    // leaves each row empty.
    for (int x = 0; x < out.width_; x += kLongestRun)
        out.runs_.push_back(Run{std::uint16_t(std::min(kLongestRun, out.width_ - x)), 0});
    out.rows_.assign(std::size_t(out.height_), Row{0, std::uint32_t(out.runs_.size())});
    return out;
}

void RunLengthImage::expandRow(int y, int x0, int x1, QRgb* out) const {
    const Run* run = runs_.data() + rows_[std::size_t(y)].first;
    const Run* const end = runs_.data() + rows_[std::size_t(y)].end;
    int x = 0;
    // Skips the runs that end at or before x0; `out` is indexed from x0.
    for (; run != end && x + run->length <= x0; ++run)
        x += run->length;
    for (; run != end && x < x1; ++run) {
        const int from = std::max(x, x0), to = std::min(x + int(run->length), x1);
        std::fill(out + (from - x0), out + (to - x0), palette_[run->colour]);
        x += run->length;
    }
}

void RunLengthImage::paint(QPainter& p, const QRect& area) const {
    const QRect shown = area & rect();
    if (shown.isEmpty())
        return;
    // Strips of at most 64 KB: small enough to stay in the allocator's reuse and for Qt to
    // draw on this thread.
    constexpr int kStripPixels = 1 << 14;
    // Rows per strip are at least one: a width of 800 gives 20 rows, a strip of 64000 bytes.
    const int rows = std::max(1, kStripPixels / shown.width());
    QImage strip(shown.width(), std::min(rows, shown.height()), QImage::Format_RGB32);
    if (strip.isNull())
        return;
    for (int y = shown.top(); y <= shown.bottom(); y += rows) {
        const int n = std::min(rows, shown.bottom() + 1 - y);
        for (int i = 0; i < n; ++i) {
            auto* line = reinterpret_cast<QRgb*>(strip.scanLine(i));
            // Only a row inside this strip can be copied, hence i > 0.
            if (i > 0 && sameAsRowAbove(y + i))
                std::memcpy(line, strip.constScanLine(i - 1), std::size_t(shown.width()) * 4);
            else
                expandRow(y + i, shown.left(), shown.right() + 1, line);
        }
        // The last strip may be shorter than the others, so only its first n rows are drawn.
        p.drawImage(QPoint(shown.left(), y), strip, QRect(0, 0, shown.width(), n));
    }
}

QImage RunLengthImage::toImage() const {
    QImage image(width_, height_, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    for (int y = 0; y < height_; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (sameAsRowAbove(y))
            std::memcpy(line, image.constScanLine(y - 1), std::size_t(width_) * 4);
        else
            expandRow(y, 0, width_, line);
    }
    return image;
}

// Counts the vectors' elements, not their spare capacity.
std::size_t RunLengthImage::bytes() const {
    return sizeof(*this) + palette_.size() * sizeof(QRgb) + rows_.size() * sizeof(Row) +
           runs_.size() * sizeof(Run);
}

} // namespace ui
