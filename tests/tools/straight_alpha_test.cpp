/*
 * Checks straightAlpha on single pixels. A premultiplied ARGB32 pixel goes in and a straight
 * ARGB32 pixel comes out, each channel scaled by 255 over alpha with exact halves rounded up. A
 * picture that is already straight must come back unchanged.
 */
#include "tools/artgen/drawing.h"

#include <gtest/gtest.h>

namespace {

// In Format_ARGB32_Premultiplied, setPixel stores the value as given, with its channels already
// multiplied by alpha.
QImage onePremultipliedPixel(QRgb premultiplied) {
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    image.setPixel(0, 0, premultiplied);
    return image;
}

// Halves are where processors' reciprocal estimates disagree; the generators' output must not.
TEST(StraightAlpha, RoundsHalvesUpOnEveryMachine) {
    struct Case {
        QRgb premultiplied;
        QRgb straight;
    };
    const Case cases[] = {
        {qRgba(6, 3, 1, 6), qRgba(255, 128, 43, 6)},      // 3 × 255 / 6 = 127.5
        {qRgba(1, 3, 1, 10), qRgba(26, 77, 26, 10)},      // 25.5 and 76.5
        {qRgba(0, 1, 0, 2), qRgba(0, 128, 0, 2)},         // 127.5
        {qRgba(38, 70, 32, 204), qRgba(48, 88, 40, 204)}, // 47.5
        {qRgba(10, 20, 30, 255), qRgba(10, 20, 30, 255)}, // opaque stays as it is
        {qRgba(0, 0, 0, 0), qRgba(0, 0, 0, 0)},           // clear has no colour
    };
    for (const Case& c : cases) {
        const QImage straight = straightAlpha(onePremultipliedPixel(c.premultiplied));
        // Every case must come out in straight format, the opaque and clear ones included.
        EXPECT_EQ(straight.format(), QImage::Format_ARGB32);
        EXPECT_EQ(straight.pixel(0, 0), c.straight) << std::hex << c.premultiplied;
    }
}

// Compared whole, so both the format and every pixel must be returned as they were.
TEST(StraightAlpha, LeavesStraightPicturesAlone) {
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 128, 43, 6));
    image.setPixel(1, 0, qRgba(7, 8, 9, 255));
    EXPECT_EQ(straightAlpha(image), image);
}

} // namespace
