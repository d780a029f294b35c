// The game reads PNG files with libpng itself rather than through Qt. Every kind of PNG must
// come out as Qt's own reader gives it, pixel for pixel, texts included, and a damaged or
// oversized file must be refused with a reason, never half read.
#include "ui/pictures/png_read.h"

#include <QByteArray>
#include <QImage>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// PNG files made byte by byte, so the cases reach what Qt's writer never writes: 2-bit
// palettes, grey with a transparent colour, 16-bit grey and alpha, Adam7 interlacing.
std::uint32_t crc32Of(const std::string& bytes) {
    // Builds once the 256-entry lookup table for the CRC-32 every PNG chunk ends with; the loop
    // below folds each byte in, starting from all ones and inverting at the end as that CRC
    // requires.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xffffffffu;
    for (unsigned char b : bytes)
        c = table[(c ^ b) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

// Writes v big-endian, the byte order of every length and number in a PNG.
std::string be32(std::uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// Lays a chunk out as length, type, data, then the CRC over type and data only, so a flipped byte
// in either fails the check.
std::string chunk(const std::string& type, const std::string& data) {
    return be32(std::uint32_t(data.size())) + type + data + be32(crc32Of(type + data));
}

// zlib's stream, as qCompress makes it after its own four-byte length.
std::string deflated(const std::string& raw) {
    const QByteArray packed = qCompress(QByteArray(raw.data(), qsizetype(raw.size())));
    return std::string(packed.constData() + 4, std::size_t(packed.size() - 4));
}

constexpr const char* kSignature = "\x89PNG\r\n\x1a\n";

// Describes one test picture; the setters return the spec so cases can chain them, as in
// PngSpec(11, 6, 2, 3).palette(4).
struct PngSpec {
    PngSpec(int w, int h, int bits, int type)
        : width(w), height(h), depth(bits), colourType(type) {}
    PngSpec& interlace() {
        interlaced = true;
        return *this;
    }
    PngSpec& palette(int entries) {
        paletteSize = entries;
        return *this;
    }
    PngSpec& transparency(std::string chunkData) {
        trns = std::move(chunkData);
        return *this;
    }

    int width;
    int height;
    int depth;
    int colourType; // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
    bool interlaced = false;
    std::string trns;    // the tRNS chunk's data, if any
    int paletteSize = 0; // entries in PLTE
    std::string texts;   // whole text chunks, placed before the pixels
};

// Grey (0) and palette (3) fall to the default of one sample per pixel.
int channelsOf(int colourType) {
    switch (colourType) {
    case 2:
        return 3;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 1;
    }
}

// A sample for every pixel and channel, reaching the depth's extremes and much between.
unsigned sampleAt(const PngSpec& s, int x, int y, int c) {
    // Palette pixels take indices (3x + 5y) mod the palette size, so every index lies in the
    // table: with 7 entries, pixel (1, 0) gets 3.
    if (s.colourType == 3)
        return unsigned(x * 3 + y * 5) % unsigned(s.paletteSize);
    // Other types spread a product of x, y and channel over 0 to 2^depth − 1, which is 65535 at
    // depth 16; the product wraps in 32 bits before the remainder is taken.
    const unsigned top = (1u << s.depth) - 1;
    return (unsigned(x) * 37u + unsigned(y) * 91u + unsigned(c) * 53u) * 2654435761u % (top + 1);
}

// The rows of one image (or one interlace pass) of `w` × `h` pixels taken every `dx`, `dy`
// from (`x0`, `y0`), each behind filter byte 0.
std::string rowsOf(const PngSpec& s, int x0, int y0, int dx, int dy) {
    // Counts the pixels this pass takes in each direction, rounding up: width 13 from x0 = 4 every
    // 8 gives (13 − 4 + 7) / 8 = 2, pixels 4 and 12. A pass that reaches no pixel adds no rows,
    // not even a filter byte.
    const int w = (s.width - x0 + dx - 1) / dx;
    const int h = (s.height - y0 + dy - 1) / dy;
    if (w <= 0 || h <= 0)
        return {};
    const int channels = channelsOf(s.colourType);
    std::string out;
    for (int j = 0; j < h; ++j) {
        out += '\0';
        std::string row;
        int bits = 0;
        unsigned pending = 0;
        for (int i = 0; i < w; ++i)
            for (int c = 0; c < channels; ++c) {
                const unsigned v = sampleAt(s, x0 + i * dx, y0 + j * dy, c);
                // Sixteen-bit samples go high byte first; depths under eight pack samples from the
                // high bits down, and the packed bits always reach exactly 8 because those depths
                // come only with one channel here.
                if (s.depth == 16) {
                    row += char(v >> 8);
                    row += char(v);
                } else if (s.depth == 8) {
                    row += char(v);
                } else {
                    pending = pending << s.depth | v;
                    bits += s.depth;
                    if (bits == 8) {
                        row += char(pending);
                        pending = 0;
                        bits = 0;
                    }
                }
            }
        // A row whose bits do not fill its last byte is padded at the low end: 13 pixels at 1 bit
        // leave 5 bits, shifted up by 3.
        if (bits > 0)
            row += char(pending << (8 - bits));
        out += row;
    }
    return out;
}

std::string rawPixels(const PngSpec& s) {
    if (!s.interlaced)
        return rowsOf(s, 0, 0, 1, 1);
    // Adam7's seven passes as x0, y0, dx, dy, each pass's rows following the last in one stream;
    // in a 3 × 2 picture, the passes starting at x 4 or y 4 are empty.
    static constexpr int kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                          {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::string out;
    for (const auto& p : kPasses)
        out += rowsOf(s, p[0], p[1], p[2], p[3]);
    return out;
}

std::string header(std::uint32_t width, std::uint32_t height, int depth, int colourType,
                   bool interlaced) {
    // IHDR holds width, height, depth and colour type, then compression and filter methods, both
    // 0, and the interlace flag.
    return chunk("IHDR", be32(width) + be32(height) + char(depth) + char(colourType) + '\0' + '\0' +
                             char(interlaced ? 1 : 0));
}

std::string pngFile(const PngSpec& s) {
    std::string out =
        std::string(kSignature) + header(s.width, s.height, s.depth, s.colourType, s.interlaced);
    // Palette entries are made from their index, each value cut to a byte; tRNS, when given,
    // follows PLTE and comes before IDAT, as PNG requires.
    if (s.colourType == 3) {
        std::string palette;
        for (int i = 0; i < s.paletteSize; ++i)
            palette += {char(i * 40), char(255 - i * 20), char(i * 90 + 7)};
        out += chunk("PLTE", palette);
    }
    if (!s.trns.empty())
        out += chunk("tRNS", s.trns);
    // Text chunks go between the header chunks and the pixels, and the whole pixel stream goes
    // into a single IDAT.
    out += s.texts;
    out += chunk("IDAT", deflated(rawPixels(s)));
    return out + chunk("IEND", "");
}

QImage byQt(const std::string& bytes) {
    return QImage::fromData(QByteArray(bytes.data(), qsizetype(bytes.size())), "PNG");
}

// The largest difference in any channel of any pixel, both premultiplied as the screen paints.
int largestDifference(const QImage& a, const QImage& b) {
    // 256 is above any possible channel difference, so pictures of different sizes fail every
    // bound.
    if (a.size() != b.size())
        return 256;
    // Premultiplying makes fully transparent pixels equal whatever colour they carry.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int largest = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            for (int shift : {0, 8, 16, 24})
                largest =
                    std::max(largest, std::abs(int(p >> shift & 0xff) - int(q >> shift & 0xff)));
        }
    return largest;
}

struct Kind {
    const char* what;
    PngSpec spec;
    QImage::Format format; // the form the reader gives it in
};

TEST(PngRead, EveryKindOfPngReadsAsQtReadsIt) {
    // Alpha for the first four palette entries; entries past them stay opaque.
    const std::string paletteAlpha{char(0), char(128), char(255), char(30)};
    const std::string greyKey{char(0), char(3)}; // grey 3 is transparent
    // Six zero bytes: the RGB colour 0, 0, 0 is transparent.
    const std::string rgbKey{char(0), char(0), char(0), char(0), char(0), char(0)};
    const std::vector<Kind> kinds = {
        {"1-bit palette", PngSpec(13, 7, 1, 3).palette(2), QImage::Format_Indexed8},
        {"2-bit palette, part transparent",
         PngSpec(11, 6, 2, 3).palette(4).transparency(paletteAlpha), QImage::Format_Indexed8},
        {"4-bit palette, interlaced", PngSpec(17, 9, 4, 3).palette(16).interlace(),
         QImage::Format_Indexed8},
        {"8-bit palette", PngSpec(32, 32, 8, 3).palette(200).transparency(paletteAlpha),
         QImage::Format_Indexed8},
        {"1-bit grey", PngSpec(9, 5, 1, 0), QImage::Format_Grayscale8},
        {"4-bit grey", PngSpec(9, 5, 4, 0), QImage::Format_Grayscale8},
        {"8-bit grey, interlaced", PngSpec(10, 11, 8, 0).interlace(), QImage::Format_Grayscale8},
        {"16-bit grey", PngSpec(7, 3, 16, 0), QImage::Format_Grayscale8},
        {"2-bit grey with a transparent grey", PngSpec(9, 5, 2, 0).transparency(greyKey),
         QImage::Format_ARGB32},
        {"8-bit grey and alpha", PngSpec(6, 6, 8, 4), QImage::Format_ARGB32},
        {"16-bit grey and alpha", PngSpec(6, 6, 16, 4), QImage::Format_ARGB32},
        {"8-bit RGB", PngSpec(5, 4, 8, 2), QImage::Format_RGB32},
        {"16-bit RGB", PngSpec(5, 4, 16, 2), QImage::Format_RGB32},
        {"8-bit RGB with a transparent colour", PngSpec(5, 4, 8, 2).transparency(rgbKey),
         QImage::Format_ARGB32},
        {"8-bit RGBA", PngSpec(8, 3, 8, 6), QImage::Format_ARGB32},
        {"8-bit RGBA, interlaced, smaller than one block", PngSpec(3, 2, 8, 6).interlace(),
         QImage::Format_ARGB32},
        {"16-bit RGBA, interlaced", PngSpec(9, 10, 16, 6).interlace(), QImage::Format_ARGB32},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.what);
        const std::string bytes = pngFile(k.spec);
        // 1024 is the largest side allowed, above every case here.
        const ui::PngRead ours = ui::readPng(bytes, 1024);
        const QImage qt = byQt(bytes);
        ASSERT_FALSE(qt.isNull()) << "the case itself is no PNG";
        ASSERT_FALSE(ours.image.isNull()) << ours.problem;
        EXPECT_EQ(ours.image.format(), k.format);
        EXPECT_EQ(ours.size, QSize(k.spec.width, k.spec.height));
        // Sixteen bits come down to eight rounded; Qt rounds the same, give or take one.
        EXPECT_LE(largestDifference(ours.image, qt), k.spec.depth == 16 ? 1 : 0);
        if (k.spec.interlaced) { // the same pixels as the file laid out row by row
            // sampleAt depends only on position, so the non-interlaced copy carries the same
            // pixels in row order.
            PngSpec plain = k.spec;
            plain.interlaced = false;
            EXPECT_EQ(largestDifference(ours.image, ui::readPng(pngFile(plain), 1024).image), 0);
        }
    }
}

TEST(PngRead, APaletteIndexPastTheTableIsTheFirstColourAsInQt) {
    // This file is replaced below; setting paletteSize to 7 only widens the indices the pixel rows
    // use, while the PLTE written lists three colours.
    PngSpec s = PngSpec(8, 4, 8, 3).palette(3);
    std::string bytes = pngFile(s);
    s.paletteSize = 7; // the pixels use indices up to 6, the file lists three colours
    const std::string pixels = chunk("IDAT", deflated(rawPixels(s)));
    bytes = std::string(kSignature) + header(8, 4, 8, 3, false) +
            chunk("PLTE", std::string("\x10\x20\x30\x40\x50\x60\x70\x80\x90", 9)) + pixels +
            chunk("IEND", "");
    const ui::PngRead ours = ui::readPng(bytes, 1024);
    ASSERT_FALSE(ours.image.isNull()) << ours.problem;
    EXPECT_EQ(largestDifference(ours.image, byQt(bytes)), 0);
    // Pixel (1, 0) has index (3 · 1 + 5 · 0) mod 7 = 3, past the three-entry table, so it takes
    // the first entry, bytes 10, 20, 30 in hex, as opaque ARGB.
    EXPECT_EQ(ours.image.pixel(1, 0), 0xff102030u); // index 3 of three colours
}

std::string textChunk(const std::string& key, const std::string& text) {
    // tEXt is a keyword, a zero byte, then Latin-1 text, which is why caf\xe9 reads as café.
    return chunk("tEXt", key + '\0' + text);
}
std::string compressedTextChunk(const std::string& key, const std::string& text) {
    // zTXt puts compression method 0 after the keyword's zero byte, then the deflated text.
    return chunk("zTXt", key + '\0' + '\0' + deflated(text));
}
std::string internationalTextChunk(const std::string& key, const std::string& utf8) {
    // iTXt takes a keyword, flag 0 for uncompressed, method 0, language tag ru, an empty
    // translated keyword, then UTF-8 text.
    return chunk("iTXt", key + '\0' + '\0' + '\0' + "ru" + '\0' + '\0' + utf8);
}

TEST(PngRead, TextsComeWithThePictureAsQtGivesThem) {
    PngSpec s(4, 4, 8, 0);
    s.texts = textChunk("Plain", "caf\xe9") + compressedTextChunk("Packed", "1 2 3\n4 5 6") +
              internationalTextChunk("Russian", "Дроммели");
    // The file's last 12 bytes are the empty IEND chunk (length, type, CRC), so inserting before
    // them lands after IDAT.
    std::string bytes = pngFile(s);
    // A text after the pixels is read too.
    bytes.insert(bytes.size() - 12, textChunk("After", "the pixels"));
    const ui::PngRead ours = ui::readPng(bytes, 1024);
    ASSERT_FALSE(ours.image.isNull()) << ours.problem;
    const QImage qt = byQt(bytes);
    const std::vector<std::pair<QString, QString>> expected = {
        {"Plain", QString::fromUtf8("café")},
        {"Packed", "1 2 3\n4 5 6"},
        {"Russian", QString::fromUtf8("Дроммели")},
        {"After", "the pixels"},
    };
    for (const auto& [key, text] : expected) {
        EXPECT_EQ(ours.image.text(key), text) << key.toStdString();
        EXPECT_EQ(qt.text(key), text) << key.toStdString() << " (as Qt reads it)";
    }
}

TEST(PngRead, ATextThatInflatesPastAMegabyteIsDroppedAndThePictureStillReads) {
    PngSpec s(4, 4, 8, 0);
    // Three mebibytes of one letter deflate to a few kilobytes, so the file stays small while its
    // text would inflate past the limit.
    s.texts = compressedTextChunk("Bomb", std::string(3 << 20, 'a')) + textChunk("Kept", "yes");
    const std::string bytes = pngFile(s);
    // With the file itself this small, only the text's inflated size can be what gets it dropped.
    ASSERT_LT(bytes.size(), 20000u);
    const ui::PngRead ours = ui::readPng(bytes, 1024);
    ASSERT_FALSE(ours.image.isNull()) << ours.problem;
    EXPECT_TRUE(ours.image.text("Bomb").isEmpty());
    EXPECT_EQ(ours.image.text("Kept"), "yes");
}

TEST(PngRead, APictureLargerThanAllowedIsRefusedBeforeItsPixels) {
    struct Case {
        const char* what;
        std::uint32_t width, height;
        int maxSide;
        QSize claimed;
    };
    // 0xffffffff exceeds PNG's limit of 2^31 − 1 and is expected back clamped to that limit; every
    // file ends after IHDR, so the refusal must come before any pixel is read.
    for (const Case& c :
         {Case{"too wide", 2000, 10, 1024, {2000, 10}}, Case{"too tall", 10, 257, 256, {10, 257}},
          Case{"the most PNG allows", 0x7fffffff, 1, 1024, {0x7fffffff, 1}},
          Case{"more than PNG allows", 0xffffffff, 1, 1024, {0x7fffffff, 1}}}) {
        SCOPED_TRACE(c.what);
        // No pixel data at all: only the header may be read.
        const std::string bytes = std::string(kSignature) + header(c.width, c.height, 8, 6, false);
        const ui::PngRead ours = ui::readPng(bytes, c.maxSide);
        EXPECT_TRUE(ours.image.isNull());
        EXPECT_TRUE(ours.tooLarge);
        EXPECT_EQ(ours.size, c.claimed);
    }
    // A side equal to the limit reads, so the bound is inclusive.
    const ui::PngRead exactly = ui::readPng(pngFile(PngSpec(256, 1, 8, 0)), 256);
    EXPECT_FALSE(exactly.image.isNull()) << exactly.problem;
    EXPECT_FALSE(exactly.tooLarge);
}

TEST(PngRead, ADamagedFileIsRefusedWithAReason) {
    const std::string good = pngFile(PngSpec(12, 9, 8, 6));
    // Offset of the IDAT chunk's length field, four bytes before its type.
    const std::size_t idat = good.find("IDAT") - 4;
    std::string badHeaderCrc = good;
    // Byte 29 is the first of IHDR's CRC: 8 signature bytes, then 4 for the length, 4 for the type
    // and 13 for the data.
    badHeaderCrc[29] = char(badHeaderCrc[29] ^ 1);
    std::string badPixelsCrc = good;
    // The file ends with the 12-byte IEND chunk, so size − 13 is the last byte of IDAT's CRC.
    badPixelsCrc[good.size() - 13] = char(badPixelsCrc[good.size() - 13] ^ 1);
    const std::string noPixels =
        std::string(kSignature) + header(12, 9, 8, 6, false) + chunk("IEND", "");
    const std::string tooFewPixels = std::string(kSignature) + header(12, 9, 8, 6, false) +
                                     chunk("IDAT", deflated(std::string(50, '\0'))) +
                                     chunk("IEND", "");
    const std::string garbledPixels = std::string(kSignature) + header(12, 9, 8, 6, false) +
                                      chunk("IDAT", "not a zlib stream") + chunk("IEND", "");
    // What a fuzzer made of the caption sheet: libpng would ask for the memory claimed.
    std::string longText = pngFile(PngSpec(12, 9, 8, 6));
    // Offset 33 is just past IHDR (8 + 25 bytes); the inserted zTXt claims far more bytes than the
    // file holds.
    longText.insert(33, be32(1728053711) + "zTXt" + "Index" + '\0' + '\0' + "x");
    // And one where the file ends with that chunk's length and type: no room even for its CRC.
    const std::string lastText =
        good.substr(0, good.find("IDAT") - 4) + be32(956120040) + "zTXt" + "In";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"no bytes", ""},
        {"not a PNG", "GIF89a and so on"},
        {"the signature alone", kSignature},
        {"cut in the header", good.substr(0, 20)},
        {"cut in the pixels", good.substr(0, idat + 30)},
        {"cut before the end chunk", good.substr(0, good.size() - 12)},
        {"a damaged header", badHeaderCrc},
        {"damaged pixels", badPixelsCrc},
        {"no width", pngFile(PngSpec(0, 9, 8, 6))},
        {"a depth PNG has not", std::string(kSignature) + header(4, 4, 3, 0, false)},
        {"a palette picture without a palette",
         std::string(kSignature) + header(4, 4, 8, 3, false) +
             chunk("IDAT", deflated(std::string(20, '\0'))) + chunk("IEND", "")},
        {"no pixels", noPixels},
        {"too few pixels", tooFewPixels},
        {"pixels that do not inflate", garbledPixels},
        {"a text claiming 1.7 GB", longText},
        {"a text claiming 900 MB at the very end", lastText},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        const ui::PngRead ours = ui::readPng(bytes, 1024);
        EXPECT_TRUE(ours.image.isNull());
        const std::string name = what;
        // rfind at 0 tests for the prefix, so both text cases and the cut, which ends 22 bytes
        // into IDAT's data, must all give this one message.
        if (name.rfind("a text claiming", 0) == 0 || name == "cut in the pixels") {
            EXPECT_EQ(ours.problem, "a chunk runs past the end of the file");
        }
        EXPECT_FALSE(ours.tooLarge);
        // Every refusal must carry a reason, and none of these counts as a size refusal.
        EXPECT_FALSE(ours.problem.empty());
        // Qt's reader, on the same library, takes none of them either.
        EXPECT_TRUE(byQt(bytes).isNull());
    }
    // The untouched file reads, so each refusal above comes from its own change alone.
    EXPECT_FALSE(ui::readPng(good, 1024).image.isNull());
}

} // namespace
