/*
 * Stores an 8-bit indexed picture as runs of one palette index and turns them back into 32-bit
 * pixels only for the area asked for. rowStart_ holds the index of each row's first run plus one
 * closing entry, so row y owns runs rowStart_[y] up to rowStart_[y+1]. expandRow is the one
 * decoder that paint and toImage share. from refuses any picture whose runs would take at least as
 * much memory as its pixels.
 */
#include "ui/run_length_image.h"

#include <QPainter>

#include <algorithm>
#include <limits>

namespace ui {

namespace {

// A run length is kept in 16 bits, so a longer stretch of one colour becomes several runs.
constexpr int kLongestRun = std::numeric_limits<std::uint16_t>::max();

} // namespace

std::optional<RunLengthImage> RunLengthImage::from(const QImage& image) {
    if (image.format() != QImage::Format_Indexed8 || image.hasAlphaChannel() || image.isNull())
        return std::nullopt;
    RunLengthImage out;
    out.width_ = image.width();
    out.height_ = image.height();
    // The palette always has 256 entries, so any byte in the picture indexes it without a bounds
    // check.
    out.palette_.assign(256, 0xff000000u); // an index past the colour table is black
    const QList<QRgb> table = image.colorTable();
    for (int i = 0; i < std::min<int>(256, int(table.size())); ++i)
        out.palette_[std::size_t(i)] = 0xff000000u | table[i];
    const std::size_t pixelBytes = std::size_t(out.width_) * std::size_t(out.height_);
    out.rowStart_.reserve(std::size_t(out.height_) + 1);
    for (int y = 0; y < out.height_; ++y) {
        out.rowStart_.push_back(std::uint32_t(out.runs_.size()));
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < out.width_;) {
            int length = 1;
            // A run stops at the row's end, at a different index, or at kLongestRun.
            while (x + length < out.width_ && row[x + length] == row[x] && length < kLongestRun)
                ++length;
            out.runs_.push_back(Run{std::uint16_t(length), row[x]});
            x += length;
        }
        // Checked after each row so a busy picture is given up early: a 100x100 picture is refused
        // once the runs reach 10000 bytes.
        if (out.bytes() >= pixelBytes)
            return std::nullopt; // too busy a picture: its pixels are the smaller form
    }
    out.rowStart_.push_back(std::uint32_t(out.runs_.size()));
    out.runs_.shrink_to_fit();
    return out;
}

// A width of 70000 gives each row two runs, 65535 and 4465. A zero or negative size leaves only
// the closing rowStart_ entry.
RunLengthImage RunLengthImage::filled(QSize size, QRgb colour) {
    RunLengthImage out;
    out.width_ = std::max(0, size.width());
    out.height_ = std::max(0, size.height());
    out.palette_.assign(1, 0xff000000u | colour);
    for (int y = 0; y < out.height_; ++y) {
        out.rowStart_.push_back(std::uint32_t(out.runs_.size()));
        for (int x = 0; x < out.width_; x += kLongestRun)
            out.runs_.push_back(Run{std::uint16_t(std::min(kLongestRun, out.width_ - x)), 0});
    }
    out.rowStart_.push_back(std::uint32_t(out.runs_.size()));
    return out;
}

void RunLengthImage::expandRow(int y, int x0, int x1, QRgb* out) const {
    const Run* run = runs_.data() + rowStart_[std::size_t(y)];
    const Run* const end = runs_.data() + rowStart_[std::size_t(y) + 1];
    int x = 0;
    // Skips whole runs that end at or before x0. Output is written from out[0], which stands for
    // pixel x0.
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
    // A width of 200 gives 81 rows per strip; a width above 16384 gives one.
    const int rows = std::max(1, kStripPixels / shown.width());
    QImage strip(shown.width(), std::min(rows, shown.height()), QImage::Format_RGB32);
    if (strip.isNull())
        return;
    for (int y = shown.top(); y <= shown.bottom(); y += rows) {
        const int n = std::min(rows, shown.bottom() + 1 - y);
        for (int i = 0; i < n; ++i)
            expandRow(y + i, shown.left(), shown.right() + 1,
                      reinterpret_cast<QRgb*>(strip.scanLine(i)));
        // The last strip may be shorter, so only its first n rows are drawn.
        p.drawImage(QPoint(shown.left(), y), strip, QRect(0, 0, shown.width(), n));
    }
}

QImage RunLengthImage::toImage() const {
    QImage image(width_, height_, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    for (int y = 0; y < height_; ++y)
        expandRow(y, 0, width_, reinterpret_cast<QRgb*>(image.scanLine(y)));
    return image;
}

// Counts the vectors' used sizes, not their reserved capacity.
std::size_t RunLengthImage::bytes() const {
    return sizeof(*this) + palette_.size() * sizeof(QRgb) +
           rowStart_.size() * sizeof(std::uint32_t) + runs_.size() * sizeof(Run);
}

} // namespace ui
