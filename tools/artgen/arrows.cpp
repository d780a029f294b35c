// The bonus delay arrows of the options screen: two small raised keys, 10 x 16 pixels, with a
// black arrow pointing up or down. Every pixel is placed by hand.
#include "art_writer.h"
#include "drawing.h"
#include "pictures.h"
#include "quantise.h"

namespace {

const Legend kLegend{{'w', qRgb(255, 255, 255)},
                     {'g', qRgb(192, 192, 192)},
                     {'d', qRgb(128, 128, 128)},
                     {'k', qRgb(0, 0, 0)}};

QImage upArrow() {
    return pixelMap({"wwwwwwwwwk", "wgggggggdk", "wgggggggdk", "wgggggggdk", "wgggkgggdk",
                     "wggkkkggdk", "wgkkkkkgdk", "wkkkkkkkdk", "wggkkkggdk", "wggkkkggdk",
                     "wggkkkggdk", "wggkkkggdk", "wgggggggdk", "wgggggggdk", "wddddddddk",
                     "kkkkkkkkkk"},
                    kLegend);
}

QImage downArrow() {
    return pixelMap({"wwwwwwwwwk", "wgggggggdk", "wgggggggdk", "wggkkkggdk", "wggkkkggdk",
                     "wggkkkggdk", "wggkkkggdk", "wkkkkkkkdk", "wgkkkkkgdk", "wggkkkggdk",
                     "wgggkgggdk", "wgggggggdk", "wgggggggdk", "wgggggggdk", "wddddddddk",
                     "kkkkkkkkkk"},
                    kLegend);
}

} // namespace

void writeArrows(ArtWriter& out) {
    const QSize size(10, 16);
    out.png(QStringLiteral("arrow_up.png"), quantiseSprite(upArrow(), 16, Edge::Cut), size, 16);
    out.png(QStringLiteral("arrow_down.png"), quantiseSprite(downArrow(), 16, Edge::Cut), size, 16);
}
