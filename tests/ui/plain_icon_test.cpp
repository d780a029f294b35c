// Window icons of one picture: what the window system is offered at each size.
#include "ui/pictures/plain_icon.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPixmap>

namespace {

// A 32 × 32 picture with a red top-left quarter, a blue bottom-right one and the other two
// transparent, so corner colours show how it was scaled.
QImage quarters() {
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.fillRect(0, 0, 16, 16, Qt::red);
    p.fillRect(16, 16, 16, 16, Qt::blue);
    return image;
}

TEST(PlainIcon, OffersThePictureAtItsOwnSizeOnly) {
    const QIcon icon = ui::plainIcon(quarters());
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
    EXPECT_EQ(icon.pixmap(QSize(32, 32)).toImage(), quarters());
}

TEST(PlainIcon, ScalesDownButNeverUp) {
    const QIcon icon = ui::plainIcon(quarters());
    struct Case {
        QSize asked, given;
    };
    // Each case keeps the picture square and fits it to the smaller side asked without passing 32:
    // 16 × 64 gives 16 × 16, 48 × 20 gives 20 × 20, and 64 × 64 stays 32 × 32.
    for (const Case& c : {Case{{16, 16}, {16, 16}}, Case{{64, 64}, {32, 32}},
                          Case{{16, 64}, {16, 16}}, Case{{48, 20}, {20, 20}}}) {
        const QImage shown = icon.pixmap(c.asked).toImage();
        EXPECT_EQ(shown.size(), c.given) << c.asked.width() << "x" << c.asked.height();
        EXPECT_EQ(icon.actualSize(c.asked), c.given);
        // The corners keep their colours at every size.
        EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::red));
        EXPECT_EQ(shown.pixelColor(shown.width() - 1, shown.height() - 1), QColor(Qt::blue));
        // The top-right corner lies in a transparent quarter.
        EXPECT_EQ(shown.pixelColor(shown.width() - 1, 0).alpha(), 0);
    }
}

TEST(PlainIcon, PaintsCentredInItsBox) {
    const QIcon icon = ui::plainIcon(quarters());
    QImage canvas(64, 40, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter p(&canvas);
    // The 64 × 40 box centres the 32 × 32 picture at ((64 − 32) / 2, (40 − 32) / 2) = (16, 4), so
    // its far corner is at (47, 35).
    icon.paint(&p, canvas.rect());
    p.end();
    EXPECT_EQ(canvas.pixelColor(16, 4), QColor(Qt::red)); // the 32 x 32 picture at (16, 4)
    EXPECT_EQ(canvas.pixelColor(47, 35), QColor(Qt::blue));
    EXPECT_EQ(canvas.pixelColor(15, 4), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(48, 35), QColor(Qt::white));
}

TEST(PlainIcon, NoPictureNoIcon) {
    EXPECT_TRUE(ui::plainIcon(QImage()).isNull());
}

} // namespace
