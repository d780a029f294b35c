// The menu mouse pointer: a classic arrow, black rim, white body.
#include "art_writer.h"
#include "drawing.h"
#include "pictures.h"
#include "quantise.h"

namespace {

// The arrow's tip is its top-left pixel; it lands on the hot spot.
constexpr int kHotX = 4;
constexpr int kHotY = 6;

QImage pointer() {
    const QImage arrow = pixelMap(
        {
            "B...........", "BB..........", "BWB.........", "BWWB........", "BWWWB.......",
            "BWWWWB......", "BWWWWWB.....", "BWWWWWWB....", "BWWWWWWWB...", "BWWWWWWWWB..",
            "BWWWWWWWWWB.", "BWWWWWWBBBBB", "BWWWBWWB....", "BWWBBWWB....", "BWB..BWWB...",
            "BB...BWWB...", "B.....BWWB..", "......BWWB..", ".......BWWB.", ".......BWWB.",
            "........BB..",
        },
        {{'B', qRgb(0, 0, 0)}, {'W', qRgb(255, 255, 255)}});
    QImage image = clearCanvas(32, 32);
    QPainter p(&image);
    p.drawImage(kHotX, kHotY, arrow);
    p.end();
    // Fixed order: clear, black, white.
    return toIndexed(settleAlpha(image, Edge::Cut),
                     {qRgba(0, 0, 0, 0), qRgb(0, 0, 0), qRgb(255, 255, 255)}, Dither::None);
}

} // namespace

void writePointer(ArtWriter& out) {
    out.png(QStringLiteral("pointer.png"), pointer(), QSize(32, 32), 3);
}
