// Captions drawn ahead: the sheet gives the same pixels the button draws live, and a damaged
// sheet leaves the buttons drawing their captions live.
#include "ui/headless/fakes.h"
#include "ui/model/geometry.h"
#include "ui/qt/caption_art.h"
#include "ui/qt/round_button_widget.h"
#include "ui/system/fonts.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string sourceFile(const std::string& relative) {
    const char* dir = std::getenv("DROMMEL_SOURCE_DIR");
    return std::string(dir ? dir : ".") + "/" + relative;
}

// Copies exactly a.size() bytes, so zero bytes inside the PNG data are kept.
std::string bytesOf(const QByteArray& a) {
    return std::string(a.constData(), std::size_t(a.size()));
}

// A PNG whose caption list is `index` (no list at all when null).
std::string sheetFile(const QImage& image, const char* index) {
    // The caption list travels as a PNG text entry under this key. Setting it on the copy leaves
    // the caller's image without it.
    QImage copy = image;
    if (index)
        copy.setText(QStringLiteral("Drommel captions"), QString::fromUtf8(index));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Written as PNG, which stores the image's text entries in the file.
    QImageWriter(&buffer, "png").write(copy);
    return bytesOf(bytes);
}

// A plain light-grey picture, 8 bits a pixel. The damaged cases vary only the list, the picture's
// size or the bytes.
QImage graySheet(int w, int h) {
    QImage image(w, h, QImage::Format_Grayscale8);
    image.fill(200);
    return image;
}

class CaptionArtTest : public ::testing::Test {
protected:
    // Installed once, before any test in the suite paints, so every painting here sees the same
    // fonts.
    static void SetUpTestSuite() { ui::installFontSubstitutes(); }

    // The button as the screen shows it, with or without a sheet.
    QImage paint(const QString& caption, QSize size, const ui::CaptionSheet* sheet) {
        auto controls = std::make_unique<ui::Controls>();
        // The rectangle is given in twips, the pixel size times kTwipsPerPixel. The widget should
        // therefore come out exactly size pixels large, as the EXPECT below checks.
        const ui::TwipRect rect{0, 0, double(size.width() * ui::kTwipsPerPixel),
                                double(size.height() * ui::kTwipsPerPixel)};
        ui::RoundButton model(*controls, "cmd", rect, caption.toStdString());
        QWidget host;
        host.resize(400, 200);
        // Parented to host, which deletes it when host goes out of scope. A null sheet means the
        // caption is drawn live.
        auto* widget = new ui::RoundButtonWidget(model, keys, &host, sheet);
        EXPECT_EQ(widget->size(), size);
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white); // the corners outside the button's ellipse are not painted
        widget->render(&image);
        // Done while the model still exists. On return, host is destroyed first, deleting the
        // widget, and then the model and its controls.
        widget->detach();
        return image;
    }

    // Shared by every button that the fixture paints.
    FakeKeys keys;
};

// How many pixels differ, for a readable failure (0 when the two are the same picture).
int differingPixels(const QImage& a, const QImage& b) {
    // Returns −1 when the sizes differ, so pictures of different sizes never read as equal.
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// Counts the pixels with a grey level under 40, which the tests below read as caption ink.
int darkPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 40;
    return n;
}

// Where two letters' edges share a pixel too, as in "Создать игру" and "Pro".
TEST_F(CaptionArtTest, TheShippedSheetsGiveThePixelsOfEveryCaptionDrawnLive) {
    // For both sheets, every listed caption at its listed size is painted from the sheet and
    // painted live, and the two paintings must match to the pixel.
    for (const char* file : {"assets/captions.png", "assets/captions_en.png"}) {
        const ui::CaptionSheet sheet = ui::CaptionSheet::fromFile(sourceFile(file));
        ASSERT_FALSE(sheet.isEmpty()) << file;
        for (const auto& [caption, size] : sheet.captions()) {
            SCOPED_TRACE(std::string(file) + ": " + caption.toStdString() + " on " +
                         std::to_string(size.width()) + " x " + std::to_string(size.height()));
            ASSERT_TRUE(sheet.find(caption, size));
            const QImage ahead = paint(caption, size, &sheet);
            const QImage live = paint(caption, size, nullptr);
            EXPECT_GT(darkPixels(ahead), 20); // the caption is there at all
            EXPECT_EQ(differingPixels(ahead, live), 0);
        }
    }
}

TEST_F(CaptionArtTest, ASheetDrawnHereHoldsItsCaptionsAndNoOthers) {
    const QSize menuButton(105, 41), small(81, 33);
    // The sheet is made by draw and read back from its bytes, so draw's output is checked through
    // fromBytes.
    const ui::CaptionSheet sheet = ui::CaptionSheet::fromBytes(
        bytesOf(ui::CaptionSheet::draw({{QStringLiteral("Старт"), menuButton},
                                        {QStringLiteral("Выход из игры"), small},
                                        {QStringLiteral(" "), small}})));
    EXPECT_EQ(sheet.size(), 2u); // a blank caption has nothing to draw ahead
    EXPECT_TRUE(sheet.find(QStringLiteral("Старт"), menuButton));
    // A caption is found only at its exact text and size; another size or a prefix of the caption
    // misses.
    EXPECT_FALSE(sheet.find(QStringLiteral("Старт"), small));
    EXPECT_FALSE(sheet.find(QStringLiteral("Стар"), menuButton));
    EXPECT_EQ(differingPixels(paint(QStringLiteral("Старт"), menuButton, &sheet),
                              paint(QStringLiteral("Старт"), menuButton, nullptr)),
              0);
    // Overflowing the band evenly on both sides, as live, and kept inside the button.
    EXPECT_EQ(differingPixels(paint(QStringLiteral("Выход из игры"), small, &sheet),
                              paint(QStringLiteral("Выход из игры"), small, nullptr)),
              0);
    // One the sheet lacks is drawn live.
    EXPECT_EQ(differingPixels(paint(QStringLiteral("Назад"), menuButton, &sheet),
                              paint(QStringLiteral("Назад"), menuButton, nullptr)),
              0);
}

struct Damaged {
    const char* what;
    std::string bytes;
};

TEST_F(CaptionArtTest, ADamagedSheetIsEmptyAndSaysWhy) {
    const QImage sheet = graySheet(40, 20);
    // In the cases below, fields 3 and 4 place the piece on the 40 × 20 sheet, 5 and 6 are its
    // size, and 7 and 8 place it in the 105 × 41 button. An x of 35 plus a width of 10 passes the
    // sheet's 40, and 100 plus 10 passes the button's 105.
    const std::string good = sheetFile(sheet, "105 41 0 0 10 10 5 5 Exit");
    const std::vector<Damaged> cases = {
        {"no bytes", ""},
        {"not a picture", "caption sheet"},
        {"half a sheet", good.substr(0, good.size() / 2)},
        {"a picture with no list", sheetFile(sheet, nullptr)},
        {"too few fields", sheetFile(sheet, "105 41 0 0 10 10 5 Exit")},
        {"a word for a number", sheetFile(sheet, "105 41 0 zero 10 10 5 5 Exit")},
        {"a piece beyond the sheet", sheetFile(sheet, "105 41 35 0 10 10 5 5 Exit")},
        {"a negative piece", sheetFile(sheet, "105 41 0 0 -10 10 5 5 Exit")},
        {"a piece beyond its button", sheetFile(sheet, "105 41 0 0 10 10 100 5 Exit")},
        {"a piece before its button", sheetFile(sheet, "105 41 0 0 10 10 -1 5 Exit")},
        {"a huge button", sheetFile(sheet, "100000 41 0 0 10 10 5 5 Exit")},
        {"a number past int", sheetFile(sheet, "105 41 0 0 10 10 5 99999999999 Exit")},
        {"no caption", sheetFile(sheet, "105 41 0 0 10 10 5 5 ")},
        {"one good line, one bad",
         sheetFile(sheet, "105 41 0 0 10 10 5 5 Exit\n105 41 0 0 10 10 5 Help")},
        {"a huge sheet", sheetFile(graySheet(2000, 1), "105 41 0 0 1 1 5 5 Exit")},
    };
    // Every damaged input must give an empty sheet, with a problem text that contains "not a
    // caption sheet".
    for (const Damaged& c : cases) {
        SCOPED_TRACE(c.what);
        std::string problem;
        const ui::CaptionSheet read = ui::CaptionSheet::fromBytes(c.bytes, &problem);
        EXPECT_TRUE(read.isEmpty());
        EXPECT_NE(problem.find("not a caption sheet"), std::string::npos) << problem;
    }
    std::string problem;
    // The undamaged list reads as exactly one caption with no problem reported.
    const ui::CaptionSheet read = ui::CaptionSheet::fromBytes(good, &problem);
    EXPECT_EQ(read.size(), 1u) << problem;
    EXPECT_TRUE(problem.empty());
    ASSERT_TRUE(read.find(QStringLiteral("Exit"), QSize(105, 41)));
}

TEST_F(CaptionArtTest, WithADamagedOrMissingSheetTheButtonsStillShowTheirCaptions) {
    // TempDir ends with a path separator, so this folder sits directly under it.
    const std::string folder = ::testing::TempDir() + "caption_art_damaged";
    std::filesystem::create_directories(folder);
    // A PNG signature followed by garbage: it starts like a PNG but cannot be read as one.
    std::ofstream(folder + "/captions.png", std::ios::binary) << "\x89PNG\r\n\x1a\n broken";
    const ui::CaptionSheet& damaged = ui::CaptionSheet::forAssets(folder);
    EXPECT_TRUE(damaged.isEmpty());
    // The second call for the same folder must return the very same object, not read the file
    // again.
    EXPECT_EQ(&damaged, &ui::CaptionSheet::forAssets(folder)); // read once per run
    const ui::CaptionSheet missing = ui::CaptionSheet::fromFile(folder + "/none.png");
    EXPECT_TRUE(missing.isEmpty());
    const QSize size(105, 41);
    // Painted with the empty sheet, the caption must be drawn live: dark pixels are present, and
    // the result is identical to the painting with no sheet.
    const QImage drawn = paint(QStringLiteral("Exit"), size, &damaged);
    EXPECT_GT(darkPixels(drawn), 20);
    EXPECT_EQ(differingPixels(drawn, paint(QStringLiteral("Exit"), size, nullptr)), 0);
}

} // namespace
