#pragma once
// A picture of few colours kept as runs of one colour along each row. The menu backdrops are
// large flat panels: held this way they take a few tens of kilobytes instead of one byte a
// pixel, and a plain background one run a row. Rows are widened to 32-bit colour only where
// and when they are painted, in small strips.
#include <QImage>
#include <QRect>
#include <QRgb>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QPainter;

namespace ui {

class RunLengthImage {
public:
    // The runs of a paletted picture without transparency; none for any other picture, or
    // when its runs would not take less memory than its pixels.
    static std::optional<RunLengthImage> from(const QImage& image);
    // The same from rows of 8-bit indices into `colours`, row y given by `rowOf(y)`, or null
    // for a row the same as the one above; an index past the colours is black.
    static std::optional<RunLengthImage> fromRows(int width, int height, const QList<QRgb>& colours,
                                                  const std::function<const uchar*(int)>& rowOf);
    // A picture of one colour.
    static RunLengthImage filled(QSize size, QRgb colour);

    int width() const { return width_; }
    int height() const { return height_; }
    QRect rect() const { return QRect(0, 0, width_, height_); }
    // Paints the part of the picture within `area` at the same place on `p`.
    void paint(QPainter& p, const QRect& area) const;
    // The whole picture in 32-bit colour.
    QImage toImage() const;
    // Memory held, in bytes.
    std::size_t bytes() const;

private:
    struct Run {
        std::uint16_t length;
        std::uint8_t colour; // index into palette_
    };
    struct Row {
        std::uint32_t first, end; // its runs in runs_
    };
    // Appends the runs of one row of indices; a row like the one before shares its runs.
    void appendRow(const uchar* indices);
    // Writes pixels [x0, x1) of row y to `out`.
    void expandRow(int y, int x0, int x1, QRgb* out) const;
    bool sameAsRowAbove(int y) const {
        return y > 0 && rows_[std::size_t(y)].first == rows_[std::size_t(y) - 1].first;
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<QRgb> palette_;
    std::vector<Row> rows_;
    std::vector<Run> runs_;
};

} // namespace ui
