// Paletted BMP backdrops are read straight into runs of colour. Whatever that reader takes must
// show the very pixels Qt's decoder gives; whatever it leaves (another kind of BMP, a damaged
// one) must still reach the general decoder and come out as it did before.
#include "ui/files/file_read.h"
#include "ui/pictures/bmp_runs.h"
#include "ui/pictures/picture_data.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Largest side that Picture::fromBytes is allowed in the round trips below. Wider test files are
// checked only against the run reader.
constexpr int kMaxSide = 4096;
// Taken from ui::kRunLengthFromPixels, so these tests pass the run reader the same threshold.
constexpr long long kMinPixels = ui::kRunLengthFromPixels;

// What a BMP file holds; `index(x, y)` gives each pixel's colour index, top row first.
struct BmpSpec {
    int width = 0;
    int height = 0;
    // bits is 4 or 8. Any other value is written as packed 4-bit pixels.
    int bits = 4;
    // Length of the colour table written. It may be shorter than the indices that index returns,
    // as in the short-table case.
    int colours = 16;
    // For 4-bit files the value must stay below 16, since even columns shift it into the high
    // nibble without a mask.
    std::function<int(int, int)> index;
};

// Appends value little-endian, low byte first, as BMP header fields are stored. For example,
// put(out, 40, 4) appends 28 00 00 00.
void put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(char((value >> (8 * i)) & 0xff));
}

std::string bmpFile(const BmpSpec& spec) {
    // Rows are padded to whole four-byte words. 301 pixels at 4 bits are 1204 bits; (1204 + 31) /
    // 32 gives 38 words, so each row takes 152 bytes.
    const std::uint32_t stride = (std::uint32_t(spec.width) * spec.bits + 31) / 32 * 4;
    // The pixels follow the 14-byte file header, the 40-byte info header and four bytes per
    // colour. With 16 colours they start at byte 118.
    const std::uint32_t pixelsAt = 14 + 40 + 4 * std::uint32_t(spec.colours);
    std::string out = "BM";
    put(out, pixelsAt + stride * std::uint32_t(spec.height), 4);
    put(out, 0, 4);
    // Offsets that withField patches in the cases below: 10 is the pixel offset, 14 the header
    // size, 18 the width, 22 the height, 26 the planes and 46 the colour count.
    put(out, pixelsAt, 4);
    put(out, 40, 4);
    put(out, std::uint32_t(spec.width), 4);
    put(out, std::uint32_t(spec.height), 4);
    put(out, 1, 2);
    put(out, std::uint32_t(spec.bits), 2);
    put(out, 0, 4); // uncompressed
    put(out, stride * std::uint32_t(spec.height), 4);
    // 2835 pixels per metre, about 72 dpi, on both axes.
    put(out, 2835, 4);
    put(out, 2835, 4);
    put(out, std::uint32_t(spec.colours), 4);
    put(out, 0, 4);
    for (int i = 0; i < spec.colours; ++i) // blue, green, red, unused: a spread of colours
        put(out, std::uint32_t(i * 0x0b3d71 + 0x102030) & 0xffffff, 4);
    // A positive height means bottom-up storage, so the last picture row is written first.
    for (int y = spec.height - 1; y >= 0; --y) {
        // Zero-filled, so that the padding and the low nibble of each 4-bit pair start clear
        // before the |= below.
        std::string row(stride, '\0');
        for (int x = 0; x < spec.width; ++x) {
            const int index = spec.index(x, y);
            if (spec.bits == 8)
                row[std::size_t(x)] = char(index);
            else
                row[std::size_t(x / 2)] |= char(x % 2 == 0 ? index << 4 : index & 0x0f);
        }
        out += row;
    }
    return out;
}

// Panels, a band, a frame and lone pixels: runs of every length, rows repeated and not.
int panels(int x, int y, int colours) {
    // A sparse diagonal scatter of lone pixels that breaks up otherwise long runs.
    if ((x * 7 + y * 13) % 211 == 0)
        return (x + y) % colours;
    // Rows 41 to 59 form one band. The % colours here and below keeps every index inside small
    // tables, such as the five-colour case.
    if (y > 40 && y < 60)
        return 1 % colours;
    if (x > 20 && x < 200 && y > 100 && y < 200)
        return (x / 9) % colours; // stripes nine wide, the same on every row
    // Column 3 and row 3 form a one-pixel frame line.
    if (x == 3 || y == 3)
        return 2 % colours;
    return 0;
}

// Returns a copy of bytes with size bytes at offset at overwritten little-endian. at + size must
// lie inside bytes.
std::string withField(std::string bytes, std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes[at + std::size_t(i)] = char((value >> (8 * i)) & 0xff);
    return bytes;
}

// The pixels the general decoder gives, as the game held them before this reader existed.
QImage decodedByQt(const std::string& bytes) {
    // An empty or unreadable input gives a null image here, which the damaged-file table counts as
    // Qt not reading it.
    const QImage image =
        QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()), "BMP");
    // Passed through pictureFromImage and imageOf, so the expected image is in the same form as
    // shownByPicture's result.
    return ui::imageOf(ui::pictureFromImage(image));
}

QImage shownByPicture(const std::string& bytes) {
    // The full fromBytes path, whichever reader it picks, with sides capped at kMaxSide.
    return ui::imageOf(ui::Picture::fromBytes(bytes, kMaxSide));
}

// An 8-bit run-length compressed BMP: each row two runs, 200 pixels of colour 1 and the rest
// of colour 2.
std::string rle8File(int width, int height) {
    // Each row is two encoded runs as (count, index) pairs, 200 of index 1 and then width − 200 of
    // index 2, followed by 0 0 to end the line. width − 200 must fit in a byte, so width can be
    // 201 to 455; 320 gives 120.
    std::string rows;
    for (int y = 0; y < height; ++y) {
        rows += std::string{char(200), char(1), char(width - 200), char(2), 0, 0};
    }
    // 0 1 ends the bitmap.
    rows += std::string{0, 1};
    // A full 256-entry table puts the pixels at 14 + 40 + 1024 = 1078.
    const std::uint32_t pixelsAt = 14 + 40 + 4 * 256;
    std::string out = "BM";
    put(out, pixelsAt + std::uint32_t(rows.size()), 4);
    put(out, 0, 4);
    put(out, pixelsAt, 4);
    for (std::uint32_t field : {40u, std::uint32_t(width), std::uint32_t(height)})
        put(out, field, 4);
    put(out, 1, 2);
    put(out, 8, 2);
    put(out, 1, 4); // RLE8
    put(out, std::uint32_t(rows.size()), 4);
    for (std::uint32_t field : {2835u, 2835u, 256u, 0u})
        put(out, field, 4);
    for (int i = 0; i < 256; ++i)
        put(out, std::uint32_t(i * 0x010203), 4);
    return out + rows;
}

// A 24-bit BMP as Qt writes one.
std::string trueColourFile(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    // Red follows x, so neighbouring pixels in a row always differ and the row holds no runs.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, 90));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes.toStdString();
}

std::string sourceFile(const std::string& relative) {
    // DROMMEL_SOURCE_DIR names the source tree. When it is unset, paths are taken from the working
    // directory.
    const char* dir = std::getenv("DROMMEL_SOURCE_DIR");
    return std::string(dir ? dir : ".") + "/" + relative;
}

TEST(BmpRuns, TheShippedBackdropsReadAsQtReadsThem) {
    for (const char* name :
         {"backdrop_start.bmp", "backdrop_about.bmp", "backdrop_mode.bmp", "backdrop_level.bmp",
          "backdrop_options.bmp", "backdrop_network.bmp"}) {
        SCOPED_TRACE(name);
        const ui::FileRead file = ui::readRegularFile(sourceFile(std::string("assets/") + name),
                                                      ui::kMaxPictureFileBytes);
        ASSERT_TRUE(file.bytes.has_value());
        // 800 is the widest side allowed. Every backdrop must take the run path; a refusal fails
        // the test here.
        const auto runs = ui::runsFromPalettedBmp(*file.bytes, 800, kMinPixels);
        ASSERT_TRUE(runs.has_value()) << "the backdrop went the slow way";
        const QImage qt = QImage::fromData(reinterpret_cast<const uchar*>(file.bytes->data()),
                                           int(file.bytes->size()), "BMP");
        ASSERT_EQ(qt.size(), QSize(800, 600));
        // Qt's image is converted to RGB32 so that the two are compared as the same kind of image.
        EXPECT_EQ(runs->toImage(), qt.convertToFormat(QImage::Format_RGB32));
        // Two bits a pixel over 800 × 600 = 480000 pixels is 120000 bytes.
        EXPECT_LT(runs->bytes(), 800u * 600u / 4) << "held in under two bits a pixel";
        // Reading from the file must also end up holding runs rather than a decoded image.
        EXPECT_NE(ui::runsOf(ui::Picture::fromFile(sourceFile(std::string("assets/") + name), 800)),
                  nullptr);
    }
}

TEST(BmpRuns, PalettedPicturesGiveQtsPixels) {
    // The fixed seed gives the same noise on every run.
    std::mt19937 draws(11);
    std::vector<int> noise(300 * 300);
    for (int& n : noise)
        n = int(draws() % 20 == 0 ? draws() % 16 : 0); // busy, but still worth holding as runs
    const struct {
        const char* what;
        BmpSpec spec;
    } cases[] = {
        {"4-bit, odd width (half a byte of padding)",
         {301, 240, 4, 16, [](int x, int y) { return panels(x, y, 16); }}},
        {"8-bit, width not a multiple of four",
         {299, 230, 8, 256, [](int x, int y) { return panels(x, y, 256) * 37 % 256; }}},
        {"8-bit with 200 colours",
         {256, 256, 8, 200, [](int x, int y) { return (x ^ y) % 200 < 3 ? (x + y) % 200 : 7; }}},
        {"4-bit with five colours", {320, 240, 4, 5, [](int x, int y) { return panels(x, y, 5); }}},
        {"indices past a short colour table (black, as the runs always showed them)",
         {300, 300, 4, 2, [](int x, int y) { return panels(x, y, 16); }}},
        {"rows longer than one run can be",
         {70000, 1, 4, 16, [](int x, int) { return x < 69990 ? 3 : 4; }}},
        {"runs of every length at every alignment",
         {256, 300, 8, 256, [](int x, int y) { return (x / (1 + y % 23)) % 5; }}},
        {"noise",
         {300, 300, 4, 16, [&noise](int x, int y) { return noise[std::size_t(y * 300 + x)]; }}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = bmpFile(c.spec);
        // 70000 is the widest side allowed here, so the case with a 70000-pixel row passes the
        // size check.
        const auto runs = ui::runsFromPalettedBmp(bytes, 70000, kMinPixels);
        ASSERT_TRUE(runs.has_value());
        const QImage expected = decodedByQt(bytes);
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(runs->toImage(), expected);
        // Picture::fromBytes caps sides at kMaxSide, so the 70000-wide row is checked only against
        // the runs.
        if (c.spec.width <= kMaxSide) {
            EXPECT_EQ(shownByPicture(bytes), expected);
        }
    }
}

TEST(BmpRuns, OtherAndDamagedFilesGoToTheGeneralDecoder) {
    const std::string good =
        bmpFile({320, 240, 4, 16, [](int x, int y) { return panels(x, y, 16); }});
    std::mt19937 draws(5);
    // Every pixel gets an independent random index, so runs stay too short to be worth holding.
    const std::string busy =
        bmpFile({320, 240, 8, 256, [&draws](int, int) { return int(draws() % 256); }});
    const struct {
        const char* what;
        std::string bytes;
        // Whether Qt's decoder gives a picture for these bytes.
        bool qtReadsIt;
    } cases[] = {
        {"nothing", "", false},
        {"the signature alone", "BM", false},
        {"cut inside the header", good.substr(0, 40), false},
        {"cut inside the pixels", good.substr(0, good.size() - 100), true},
        {"pixels said to start inside the colours", withField(good, 10, 60, 4), true},
        {"pixels said to start past the end", withField(good, 10, 0x7fffffff, 4), true},
        {"pixels said to start too late for all rows", withField(good, 10, 200, 4), true},
        {"compressed (RLE8)", rle8File(320, 240), true},
        {"24 bits a pixel", trueColourFile(320, 240), true},
        {"two planes", withField(good, 26, 2, 2), false},
        {"rows stored top-down", withField(good, 22, std::uint32_t(-240), 4), true},
        {"another header size", withField(good, 14, 108, 4), true},
        {"more colours than four bits hold", withField(good, 46, 17, 4), true},
        {"no width", withField(good, 18, 0, 4), false},
        {"a width that does not fit", withField(good, 18, 0x7fffffff, 4), false},
        {"a negative width", withField(good, 18, std::uint32_t(-320), 4), false},
        {"too small to be worth runs", bmpFile({32, 32, 4, 16, [](int x, int) { return x % 3; }}),
         true},
        {"too busy for runs", busy, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The run reader must refuse every case. The full path must then give exactly what
        // decodedByQt gives, whether or not that is null.
        EXPECT_FALSE(ui::runsFromPalettedBmp(c.bytes, kMaxSide, kMinPixels).has_value());
        const QImage expected = decodedByQt(c.bytes);
        EXPECT_EQ(shownByPicture(c.bytes), expected);
        // Whether Qt reads it is not this reader's business, but the table should say what
        // it covers: a damaged file that Qt still shows is shown the same.
        EXPECT_EQ(!expected.isNull(), c.qtReadsIt);
    }
}

TEST(BmpRuns, APictureLargerThanAllowedIsLeftForTheDecoderToRefuse) {
    // 900 pixels wide, past the 800 limit used below. Each 100-pixel column band takes index x /
    // 100, from 0 to 8.
    const std::string wide = bmpFile({900, 100, 4, 16, [](int x, int) { return x / 100; }});
    EXPECT_FALSE(ui::runsFromPalettedBmp(wide, 800, kMinPixels).has_value());
    // With the same 800 limit, fromBytes gives no picture. A 900 limit lets the same bytes
    // through, so the refusal comes from the width alone.
    EXPECT_TRUE(ui::Picture::fromBytes(wide, 800).isNone());
    EXPECT_FALSE(ui::Picture::fromBytes(wide, 900).isNone());
}

} // namespace
