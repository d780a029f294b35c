// Pictures held as runs of one colour must paint exactly the pixels of the picture they came
// from, whatever part of them a repaint asks for.
#include "ui/pictures/picture_data.h"
#include "ui/pictures/run_length_image.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <random>

namespace {

// Panels, bands and single odd pixels, as the menu backdrops have them.
QImage panelPicture(int w, int h) {
    QImage image(w, h, QImage::Format_Indexed8);
    image.setColorTable(
        {qRgb(40, 40, 40), qRgb(200, 30, 30), qRgb(128, 128, 128), qRgb(255, 255, 255)});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uchar c = 0;
            if (y > h / 4 && y < h / 3)
                c = 1; // a band across
            else if (x > w / 5 && x < 4 * w / 5 && y > h / 2)
                c = 2; // a panel
            if ((x * 7 + y * 13) % 97 == 0)
                c = 3; // lone pixels
            image.scanLine(y)[x] = c;
        }
    return image;
}

// Rows repeated in groups, and groups that differ only in colour: rows held once for many.
QImage bandPicture(int w, int h, int rowsPerBand) {
    QImage image(w, h, QImage::Format_Indexed8);
    image.setColorTable(
        {qRgb(40, 40, 40), qRgb(200, 30, 30), qRgb(128, 128, 128), qRgb(255, 255, 255)});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.scanLine(y)[x] =
                uchar(x >= 50 && x < 90 ? (y * 3 / (7 * rowsPerBand)) % 4 : (y / rowsPerBand) % 4);
    return image;
}

QImage painted(const ui::RunLengthImage& runs, const QRect& area) {
    QImage target(runs.width() + 20, runs.height() + 20, QImage::Format_RGB32);
    target.fill(qRgb(1, 2, 3));
    QPainter p(&target);
    runs.paint(p, area);
    return target;
}

TEST(RunLengthImage, PaintsThePixelsOfThePictureInAnyArea) {
    for (const QImage& picture : {panelPicture(300, 240), bandPicture(300, 240, 3)}) {
        const QImage expected = picture.convertToFormat(QImage::Format_RGB32);
        const auto runs = ui::RunLengthImage::from(picture);
        ASSERT_TRUE(runs.has_value());
        EXPECT_EQ(runs->toImage(), expected);

        const struct {
            const char* what;
            QRect area;
        } cases[] = {
            {"the whole picture", QRect(0, 0, 300, 240)},
            {"one pixel", QRect(137, 70, 1, 1)},
            {"inside one run", QRect(100, 200, 3, 2)},
            {"across many runs and strips", QRect(13, 5, 271, 230)},
            {"the last column", QRect(299, 0, 1, 240)},
            {"partly outside", QRect(250, 200, 100, 100)},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            const QImage shown = painted(*runs, c.area);
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x) {
                    const bool inside = c.area.contains(x, y) && picture.rect().contains(x, y);
                    const QRgb want = inside ? expected.pixel(x, y) : qRgb(1, 2, 3);
                    ASSERT_EQ(shown.pixel(x, y), want) << "at " << x << ", " << y;
                }
        }
    }
}

TEST(RunLengthImage, TakesOnlyFlatPalettedPicturesAndHoldsThemSmall) {
    const auto panels = ui::RunLengthImage::from(panelPicture(800, 600));
    ASSERT_TRUE(panels.has_value());
    EXPECT_LT(panels->bytes(), 800u * 600u / 4) << "a quarter of one byte a pixel at most";
    const auto bands = ui::RunLengthImage::from(bandPicture(800, 600, 30));
    ASSERT_TRUE(bands.has_value());
    EXPECT_LT(bands->bytes(), 800u * 600u / 60) << "a repeated row is held once";

    QImage noise(200, 200, QImage::Format_Indexed8);
    noise.setColorCount(256);
    std::mt19937 draws(7);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.scanLine(y)[x] = uchar(draws());
    EXPECT_FALSE(ui::RunLengthImage::from(noise).has_value()) << "runs would be larger";

    QImage seeThrough = panelPicture(100, 100);
    seeThrough.setColor(0, qRgba(40, 40, 40, 0));
    EXPECT_FALSE(ui::RunLengthImage::from(seeThrough).has_value());
    EXPECT_FALSE(
        ui::RunLengthImage::from(panelPicture(100, 100).convertToFormat(QImage::Format_RGB32))
            .has_value());
    EXPECT_FALSE(ui::RunLengthImage::from(QImage()).has_value());
}

TEST(RunLengthImage, EdgeCasesOfTheRows) {
    // A row longer than one run can be.
    QImage wide(70000, 1, QImage::Format_Indexed8);
    wide.setColorTable({qRgb(0, 0, 0), qRgb(0, 200, 0)});
    wide.fill(1);
    const auto runs = ui::RunLengthImage::from(wide);
    ASSERT_TRUE(runs.has_value());
    EXPECT_EQ(runs->toImage(), wide.convertToFormat(QImage::Format_RGB32));

    // An index past the colour table is black, not memory read past the table.
    QImage shortTable(300, 300, QImage::Format_Indexed8);
    shortTable.setColorTable({qRgb(9, 9, 9)});
    shortTable.fill(200);
    const auto beyond = ui::RunLengthImage::from(shortTable);
    ASSERT_TRUE(beyond.has_value());
    EXPECT_EQ(beyond->toImage().pixel(5, 5), qRgb(0, 0, 0));

    const ui::RunLengthImage plain = ui::RunLengthImage::filled(QSize(794, 575), qRgb(0, 0, 0));
    QImage black(794, 575, QImage::Format_RGB32);
    black.fill(qRgb(0, 0, 0));
    EXPECT_EQ(plain.toImage(), black);
    EXPECT_LT(plain.bytes(), 10000u);
    EXPECT_TRUE(ui::RunLengthImage::filled(QSize(0, 0), qRgb(1, 1, 1)).toImage().isNull());
}

// The game's pictures: a large flat paletted one is held as runs, everything else as pixels
// ready to paint, and either way its pixels and size read the same.
TEST(RunLengthImage, PicturesChooseTheirForm) {
    const QImage backdrop = panelPicture(794, 575);
    const ui::Picture large = ui::pictureFromImage(backdrop);
    ASSERT_NE(ui::runsOf(large), nullptr);
    EXPECT_EQ(large.widthPx(), 794);
    EXPECT_EQ(large.heightPx(), 575);
    EXPECT_EQ(ui::imageOf(large), backdrop.convertToFormat(QImage::Format_RGB32));

    const ui::Picture small = ui::pictureFromImage(panelPicture(32, 32));
    EXPECT_EQ(ui::runsOf(small), nullptr);
    EXPECT_EQ(ui::imageOf(small).format(), QImage::Format_RGB32);
    EXPECT_TRUE(ui::imageOf(ui::Picture()).isNull());
}

} // namespace
